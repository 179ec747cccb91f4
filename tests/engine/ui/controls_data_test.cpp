/*
 * Builds a small options panel from JSON and checks that its controls work with no code wiring
 * them. The type registry turns type and method names into components and calls, the content loads
 * the template, and the canvas lays it out. Taps then travel through the input to the toggle and
 * the button, whose event lists call the panel component by name.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_types.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

// Records the calls it receives in order, so that one list shows both what arrived and what did
// not.
class SoundsPanel final : public Component {
public:
    static void Describe(TypeBuilder<SoundsPanel>& type) {
        // The names registered here are the ones the JSON uses under "method", so the two must be
        // kept the same.
        type.Method("SetMusic", &SoundsPanel::SetMusic).Method("Close", &SoundsPanel::Close);
    }
    void SetMusic(bool on) { heard.push_back(on ? "music on" : "music off"); }
    void Close() { heard.emplace_back("close"); }

    std::vector<std::string> heard;
};

class ControlsFromData : public Testing::InterfaceFixture {
protected:
    // The registry must know each type named in the JSON before the template is loaded, including
    // the test's own component.
    ControlsFromData() {
        AddUiTypes(types);
        types.Add<SoundsPanel>();
    }

    TypeRegistry types;
    Testing::TemporaryFolder folder;
};

TEST_F(ControlsFromData, ATemplateLaysOutItsControlsAndTheirListsCallMethodsByName) {
    // A "#" reference names an id within the template and may point forward: the toggle refers to
    // "#sounds", which is defined last. That object ignores the layout, so it adds neither a row
    // nor spacing.
    WriteFile(folder / "Ui/Options.json", R"({"name": "Options", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [800, 0]},
        {"type": "ColumnLayoutGroup", "padding": {"top": 40, "bottom": 40}, "spacing": 24, "controlChildWidth": true,
         "childForceExpandWidth": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
     "children": [
        {"name": "Music", "id": "music", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 120]}, {"type": "Graphic"},
            {"type": "Toggle", "targetGraphic": "#music", "graphic": "#check",
             "onValueChanged": [{"target": "#sounds", "method": "SetMusic"}]}],
         "children": [{"name": "Check", "id": "check", "components": [{"type": "RectTransform"}, {"type": "Graphic"}]}]},
        {"name": "Close", "id": "close", "components": [
            {"type": "RectTransform", "sizeDelta": [0, 120]}, {"type": "Graphic"},
            {"type": "Button", "targetGraphic": "#close", "onClick": [{"target": "#sounds", "method": "Close"}]}]},
        {"name": "Sounds", "id": "sounds", "components": [{"type": "RectTransform"}, {"type": "SoundsPanel"},
            {"type": "LayoutElement", "ignoreLayout": true}]}]})");
    const Content content(folder.Get(), types);
    Object& options = Resources::LoadTemplate("Ui/Options").Instantiate({.parent = &canvasObject});
    // Lays out at once, so the size can be read before a frame has run.
    canvas.LayOut();
    EXPECT_FLOAT_EQ(options.GetComponent<RectTransform>()->GetSize().y, 40 + 120 + 24 + 120 + 40);

    // Heights count up from the bottom, so rows are measured down from 1920. The first two taps
    // hit the middle of each row; the third is level with the first row but left of the 800 wide
    // panel.
    Tap({540, 1920 - 40 - 60});
    Tap({900, 1920 - 40 - 120 - 24 - 60});
    Tap({100, 1920 - 100});
    // The toggle starts on, so its first tap reports off.
    EXPECT_EQ(options.FindChild("Sounds")->GetComponent<SoundsPanel>()->heard,
              (std::vector<std::string>{"music off", "close"}));
    EXPECT_FALSE(options.FindChild("Music")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(options.FindByPath("Music/Check")->GetComponent<Graphic>()->IsEnabled());
}

}  // namespace
}  // namespace Engine
