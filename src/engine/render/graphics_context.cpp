/*
 * Builds an OpenGL ES 3.0 context through EGL with no window and makes it current on the calling
 * thread. The constructor goes through display, API, config and context in that order, because
 * later steps need the results of earlier ones, and a step that fails ends in Refuse, which
 * throws. The destructor lets go of the context and any surface.
 */
#include "engine/render/graphics_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/errors.h"

namespace Engine {

struct OffscreenContext::Native {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

/// A display that needs no window system: the surfaceless platform, else the default display.
EGLDisplay OpenDisplay() {
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Finding the function does not prove that the platform works: if it yields no display, or one
    // that will not initialise, control falls through to the default display below.
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

// eglGetError reports on the thread's latest EGL call, so call this straight after the failing
// step, with no other EGL call between.
[[noreturn]] void Refuse(const char* step) {
    throw Error(
        Format("No offscreen OpenGL ES 3.0 context can be made ({0} failed with EGL error 0x{1:x}): install "
               "a driver that offers it, such as Mesa's libgl1-mesa-dri.",
               step, eglGetError()));
}

}  // namespace

OffscreenContext::OffscreenContext() : native(std::make_unique<Native>()) {
    native->display = OpenDisplay();
    if (native->display == EGL_NO_DISPLAY) {
        Refuse("eglInitialize");
    }
    // eglCreateContext makes a context for the API bound on this thread, so this must come first.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        Refuse("eglBindAPI");
    }
    // The pbuffer bit is needed because the fallback surface below is made from this same config.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // A search that matches nothing still returns EGL_TRUE with `found` at 0, so both are tested.
    if (eglChooseConfig(native->display, configAttributes, &config, 1, &found) != EGL_TRUE || found == 0) {
        Refuse("eglChooseConfig");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    native->context = eglCreateContext(native->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (native->context == EGL_NO_CONTEXT) {
        Refuse("eglCreateContext");
    }
    // Everything is drawn into framebuffers of the graphics' own; a surface is needed only where surfaceless
    // contexts are not offered.
    if (eglMakeCurrent(native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, native->context) != EGL_TRUE) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        native->surface = eglCreatePbufferSurface(native->display, config, surfaceAttributes);
        if (native->surface == EGL_NO_SURFACE ||
            eglMakeCurrent(native->display, native->surface, native->surface, native->context) != EGL_TRUE) {
            Refuse("eglMakeCurrent");
        }
    }
}

OffscreenContext::~OffscreenContext() {
    // Released first, since EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (native->surface != EGL_NO_SURFACE) {
        eglDestroySurface(native->display, native->surface);
    }
    eglDestroyContext(native->display, native->context);
    // The display stays initialised: other contexts of the process may share it, and EGL counts no references.
}

}  // namespace Engine
