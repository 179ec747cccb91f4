#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/ui_installer.h"
#include "framework/utils/utils_installer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework::Testing {

/// What the test windows went through, in order.
inline std::vector<std::string> journal;

/// A headless application over content of the test's own, with a scene "Ui" that holds a Local root: a canvas with
/// parents for windows and popups and a background template that catches clicks.
class UiTest : public testing::Test {
protected:
    UiTest() {
        journal.clear();
        Write("UI/Background.json", R"({"name": "Background", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#00000080"}, {"type": "Button"}, {"type": "UiBackground"}]})");
        Write("Scenes/Ui.json", R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiRoot", "windowsParent": "#windows", "popUpsParent": "#popUps", "rootType": "Local",
             "back": "UI/Background"}],
          "children": [{"name": "Windows", "id": "windows", "components": [{"type": "RectTransform",
                          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
                       {"name": "PopUps", "id": "popUps", "components": [{"type": "RectTransform",
                          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})");
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }

    /// Builds the application with the types that `addTypes` adds beside the interface's, and opens "Ui".
    void Build(std::function<void(Engine::TypeRegistry&)> addTypes = {}) {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes =
                [addTypes](Engine::TypeRegistry& registry) {
                    AddUtilsTypes(registry);
                    AddUiTypes(registry);
                    if (addTypes) {
                        addTypes(registry);
                    }
                },
        });
        application->GetContainer().Bind<UiBuilder>();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Ui");
        while (!loading.IsDone()) {
            application->RunFrame();
        }
    }

    UiBuilder& Builder() { return application->GetContainer().Resolve<UiBuilder>(); }
    Engine::Object& WindowsParent() {
        return *application->GetWorld().FindScene("Ui")->GetRoot(0).FindChild("Windows");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    /// Frames until at least `seconds` of real time have passed.
    void RunFor(double seconds) {
        const Engine::Clock& clock = application->GetScheduler().GetClock();
        const double end = clock.GetRealTime() + seconds - 1e-9;
        while (clock.GetRealTime() < end) {
            application->RunFrame();
        }
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

/// Notes every lifecycle event of a window in the journal, by name, from its creation on.
inline void Record(Window& window) {
    window.Opening.Add(&window, [] { journal.emplace_back("Opening"); });
    window.Opened.Add(&window, [] { journal.emplace_back("Opened"); });
    window.Closing.Add(&window, [] { journal.emplace_back("Closing"); });
    window.Closed.Add(&window, [] { journal.emplace_back("Closed"); });
}

}  // namespace Kestrova::Vortane::Framework::Testing
