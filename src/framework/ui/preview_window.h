#pragma once

#include "framework/ui/ui_builder.h"

namespace Kestrova::Vortane::Framework {

/// A window of nothing but what its template holds, which the interface's test scene opens to show how windows look
/// and move; its background closes it.
class PreviewWindow final : public Window {
public:
    static void Describe(Engine::TypeBuilder<PreviewWindow>& type) { type.Base<Window>(); }

    bool CloseOnBackgroundClick() const override { return true; }
};

/// The button that opens the preview window.
class PreviewWindowOpener final : public WindowOpener<PreviewWindow> {
public:
    static void Describe(Engine::TypeBuilder<PreviewWindowOpener>& type) { type.Base<WindowOpener<PreviewWindow>>(); }
};

}  // namespace Kestrova::Vortane::Framework
