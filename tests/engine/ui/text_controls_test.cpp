/*
 * Checks a dropdown and a text field as a player would use them, by taps, typing and keys, and as
 * code would, by their setters. The dropdown comes from a JSON template written to a temporary
 * folder, while the field is put together in code. Both fixtures note what the listeners receive
 * in `heard`, and most of the tests end by comparing that list, so an event too many or too few
 * fails as surely as a wrong value.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_types.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

/// A dropdown over (100, 1000) to (500, 1100) whose list opens below it, with items 100 high.
class DropdownTest : public Testing::InterfaceFixture {
protected:
    DropdownTest() {
        // The options go in before the listener is added, so `heard` starts empty whatever adding
        // them raises.
        dropdown.AddOptions({"Low", "Medium", "High"});
        dropdown.onValueChanged.AddListener([this](int value) { heard.push_back(value); });
    }
    // Reads the label on screen rather than the dropdown's value, so a caption that isn't
    // refreshed is noticed.
    std::string Caption() const { return dropdown.captionText->GetText(); }
    // The open list is a direct child of the canvas, not of the dropdown; null means that it isn't
    // there.
    Object* FindList() const { return canvasObject.FindChild("Dropdown List"); }

    static TypeRegistry UiTypes() {
        TypeRegistry registry;
        AddUiTypes(registry);
        return registry;
    }
    // Writes the template and returns the folder's path, so that the file exists before `content`
    // is built from that path.
    static std::filesystem::path Write(const Testing::TemporaryFolder& folder) {
        // A name after `#` refers to the object with that `id`. The template is inactive and
        // serves as the pattern for the list. Its anchors span the dropdown's bottom edge and its
        // pivot is at its own top, so it hangs below at the same width, 300 high for three items
        // of 100.
        WriteFile(folder / "Ui/Quality.json", R"({"name": "Quality", "id": "quality", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [400, 100], "anchoredPosition": [100, 1000]},
            {"type": "Graphic"},
            {"type": "Dropdown", "targetGraphic": "#quality", "template": "#template", "captionText": "#caption",
             "itemText": "#label"}],
         "children": [
            {"name": "Caption", "id": "caption", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Template", "id": "template", "active": false, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                 "sizeDelta": [0, 300]},
                {"type": "Graphic"}],
             "children": [{"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "ColumnLayoutGroup", "controlChildWidth": true, "childForceExpandWidth": true}],
              "children": [{"name": "Item", "id": "item", "components": [
                {"type": "RectTransform", "sizeDelta": [0, 100]}, {"type": "Graphic"},
                {"type": "Toggle", "targetGraphic": "#item"}],
               "children": [{"name": "Label", "id": "label",
                             "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]})");
        return folder.Get();
    }

    // These members are built from top to bottom and lean on each other: `content` needs the types
    // and the written file, and `dropdown` is loaded through `Resources`, which needs `content`.
    // Another order would use a member before it is built.
    TypeRegistry types = UiTypes();
    Testing::TemporaryFolder folder;
    const Content content{Write(folder), types};
    Dropdown& dropdown =
        *Resources::LoadTemplate("Ui/Quality").Instantiate({.parent = &canvasObject}).GetComponent<Dropdown>();
    std::vector<int> heard;
};

TEST_F(DropdownTest, CodeRaisesTheChangeOnlyWhenTheValueDiffersAndKeepsItWithinTheOptions) {
    EXPECT_EQ(Caption(), "Low");
    // Of these calls two are heard. 2 raises the change, the second 2 is no change, and 7 is cut
    // to the last index, again 2. Then -1 is cut to 0 and raises it, while the silent set to 1 and
    // the clearing, which goes back to 0, raise nothing.
    dropdown.SetValue(2);
    dropdown.SetValue(2);
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.GetValue(), 2);
    EXPECT_EQ(Caption(), "High");
    dropdown.SetValue(-1);
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(Caption(), "Medium");
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.GetValue(), 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, TheListOpensOverEverythingAndClosesWithAChoiceOrAPressElsewhere) {
    Tap({300, 1050});
    ASSERT_TRUE(dropdown.IsExpanded());
    // This reference and `content` below serve only while the list is open; the tap on an item
    // removes the list.
    Object& list = *FindList();
    EXPECT_EQ(list.GetSiblingIndex(), static_cast<int>(canvasObject.GetChildCount()) - 1) << "drawn last";
    const Object& content = *list.FindChild("Content");
    ASSERT_EQ(content.GetChildCount(), 4U) << "the item it was copied from stays, hidden";
    EXPECT_FALSE(content.GetChild(0).IsActiveSelf());
    // Child 0 is the hidden pattern, so option n is child n + 1: Low is child 1 and Medium, option
    // 1, is child 2.
    EXPECT_EQ(content.GetChild(2).GetName(), "Item 1: Medium");
    EXPECT_EQ(content.GetChild(2).FindChild("Label")->GetComponent<Text>()->GetText(), "Medium");
    EXPECT_TRUE(content.GetChild(1).GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(content.GetChild(2).GetComponent<Toggle>()->IsOn());

    // The list hangs from y = 1000, so 150 below that is the middle of the second item, Medium,
    // which covers 800 to 900.
    Tap({300, 1000 - 150});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.GetValue(), 1);
    EXPECT_EQ(Caption(), "Medium");
    EXPECT_EQ(FindList(), nullptr) << "gone by the end of the frame";

    Tap({300, 1050});
    Tap({300, 1000 - 150});
    EXPECT_EQ(dropdown.GetValue(), 1) << "choosing the chosen one changes nothing";
    Tap({300, 1050});
    // A point off both the dropdown and its list. It closes the list without a choice, and the
    // Blocker object has to leave the canvas with it.
    Tap({900, 400});
    EXPECT_FALSE(dropdown.IsExpanded());
    app.Frames();
    EXPECT_EQ(canvasObject.FindChild("Blocker"), nullptr);
    EXPECT_EQ(heard, std::vector<int>{1});
}

/// A field over (0, 0) to (600, 100) of at most five characters, with its text and placeholder.
class InputFieldTest : public Testing::InterfaceFixture {
protected:
    InputFieldTest() {
        // The field works on two components that it doesn't make itself: the text it writes to and
        // the graphic it shows while empty.
        field.textComponent = Ref<Text>(AddRect("Text", fieldObject, {0, 0}, {600, 100}).AddComponent<Text>());
        field.placeholder =
            Ref<Graphic>(AddTarget("Placeholder", fieldObject, {0, 0}, {600, 100}).GetComponent<Graphic>());
        field.characterLimit = 5;
        // Both listeners write to one list, so the order between changes and the end of an edit is
        // tested too.
        field.onValueChanged.AddListener([this](const std::string& text) { heard.push_back("changed " + text); });
        field.onEndEdit.AddListener([this](const std::string& text) { heard.push_back("ended " + text); });
    }
    void Type(std::string text) {
        input.Queue(TextEvent{std::move(text)});
        app.Frames();
    }
    // Queues the press and the release together, so that the key isn't still held in later frames.
    void Press(Key key) {
        input.Queue(KeyEvent{key, true});
        input.Queue(KeyEvent{key, false});
        app.Frames();
    }

    Object& fieldObject = AddTarget("Amount", canvasObject, {0, 0}, {600, 100});
    InputField& field = fieldObject.AddComponent<InputField>();
    std::vector<std::string> heard;
};

TEST_F(InputFieldTest, APressStartsTheEditingAndTypingKeepsToTheLimitUntilEnterOrAPressElsewhere) {
    // The field hasn't been tapped yet, so this text must be lost.
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");
    Tap({300, 50});
    EXPECT_TRUE(field.IsEditing());
    EXPECT_TRUE(input.IsTextInputWanted()) << "the keyboard comes up";
    // Six characters, of which the limit of 5 drops the last. The two escaped bytes are one
    // character, so the kept text is 6 bytes long. A hex escape takes in the hex digits that
    // follow it, which is why the letter after it matters: `l` isn't one.
    Type("h\xC3\xA9llo!");
    EXPECT_EQ(field.GetText(), "h\xC3\xA9llo") << "five characters, not bytes";
    EXPECT_EQ(field.textComponent->GetText(), "h\xC3\xA9llo");
    EXPECT_FALSE(field.placeholder->IsEnabled());
    // Four presses take the text from five characters to one; the fourth removes both bytes of the
    // accented letter at once.
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field.GetText(), "h");
    Press(Key::Enter);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_FALSE(input.IsTextInputWanted());
    // Enter has ended the edit, so this leaves no trace in `heard`. The next tap carries on with
    // the kept "h", and "42" goes after it.
    Type("z");

    Tap({300, 50});
    Type("42");
    Tap({900, 900});
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(heard,
              (std::vector<std::string>{"changed h\xC3\xA9llo", "changed h\xC3\xA9ll", "changed h\xC3\xA9l",
                                        "changed h\xC3\xA9", "changed h", "ended h", "changed h42", "ended h42"}));

    heard.clear();
    // The text is "h42" already, so this raises nothing. The next one is cut to five characters
    // and raises the only change in the list below; text set by code doesn't count as the end of
    // an edit.
    field.SetText("h42");
    field.SetText("abcdefgh");
    EXPECT_EQ(field.GetText(), "abcde");
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(field.placeholder->IsEnabled());
    field.SetInteractable(false);
    Tap({300, 50});
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(heard, std::vector<std::string>{"changed abcde"});
}

}  // namespace
}  // namespace Engine
