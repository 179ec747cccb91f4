#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/quality.h"

namespace Engine {

class Clock;
class FrameLoop;
class IDrawSource;

/// Where the graphics draw.
enum class GraphicsSurface : std::uint8_t {
    /// A context of their own without any window: tests, scripted runs, benchmarks.
    Offscreen,
    /// The context that is current when they are made (the window's); each frame is copied onto its picture.
    CurrentContext,
};

struct GraphicsOptions {
    GraphicsSurface surface = GraphicsSurface::Offscreen;
    /// The picture's size in pixels.
    int width = 540;
    int height = 960;
    QualityLevel quality;
};

/// What the last frame drawn cost.
struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
};

/// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// The colour at a pixel counted from the bottom left, as screen positions are.
    Color GetPixel(int x, int y) const;
};

/// Draws the world through OpenGL ES 3.0 at the frame's Render point: the sun's shadow map, then each base camera by
/// depth with its overlay stack, each culled by its frustum and mask, opaque meshes sorted by material and drawn
/// together where they repeat, then blended ones far to near, the dynamic batches of the draw sources, and the debug
/// lines. The picture is kept, so that a screenshot can read it back. One per application, on the main thread.
class Graphics {
public:
    /// Throws Error, in one sentence, when no OpenGL ES 3.0 context can be had: at once on the current context, and
    /// offscreen at the first drawing, since the offscreen context and its programs start only then, so that a run
    /// that never draws holds none of them.
    explicit Graphics(GraphicsOptions options = {});
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    /// The graphics of the running application; throws Error when there are none.
    static Graphics& Current();
    static Graphics* TryCurrent();

    /// Draws each frame at the loop's Render point; `clock` ages the debug lines. Both must outlive the graphics.
    void Attach(FrameLoop& loop, const Clock& clock);
    /// While off, frames are not drawn; a screenshot still draws the one it takes. For runs without a display.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame = draw; }
    bool DrawsEveryFrame() const { return drawEveryFrame; }
    /// Whether the context and its programs have started, which offscreen waits for the first drawing.
    bool IsStarted() const { return backend != nullptr; }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void SetSize(int pixelsWide, int pixelsHigh);

    const QualityLevel& GetQuality() const { return quality; }
    void SetQuality(const QualityLevel& level);

    /// Draws the world as it is now.
    void Render();
    /// Reads back the last frame drawn, drawing one first if none has been.
    Picture ReadPicture();
    /// Draws the world as it is now and writes the picture as a PNG. Throws DataError naming the file when it cannot.
    void SaveScreenshot(const std::filesystem::path& file);

    const FrameStats& GetLastFrameStats() const { return stats; }

    /// The source is asked for its batches for every camera of every frame until removed; it must outlive that.
    void AddDrawSource(IDrawSource& source);
    void RemoveDrawSource(IDrawSource& source);

private:
    struct Backend;

    Backend& Start();

    GraphicsSurface surface;
    /// Here rather than in the backend, so that sources can come and go before it starts.
    std::vector<IDrawSource*> sources;
    std::unique_ptr<Backend> backend;
    int width;
    int height;
    QualityLevel quality;
    FrameStats stats;
    const Clock* clock = nullptr;
    bool drawEveryFrame = true;
    bool drawn = false;
    Graphics* previous = nullptr;
};

}  // namespace Engine
