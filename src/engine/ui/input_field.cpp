/*
 * Keeps a UTF-8 string within its character limit and mirrors it into the text component and the
 * placeholder. Typed text and backspace both go through SetText, so the limit, the display and the
 * change event stay in step. Selection drives the editing: OnSelect turns it on, and losing the
 * selection, being disabled, Enter and Escape all lead to EndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// UTF-8 bytes after a character's first have 10 as their top bits. For é, stored as C3 A9, C3
// masks to C0 and starts a character, while A9 masks to 80 and continues it.
bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

std::string InputField::Limit(std::string value) const {
    if (characterLimit <= 0) {
        return value;
    }
    int characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only first bytes raise the count, so the cut falls just before the first character too
        // many. With a limit of 2, "aéb" is four bytes; b at index 3 makes the count 3, and
        // resize(3) keeps "aé".
        if (!ContinuesCharacter(value[i]) && ++characters > characterLimit) {
            value.resize(i);
            break;
        }
    }
    return value;
}

void InputField::SetText(std::string value) {
    value = Limit(std::move(value));
    // The comparison comes after the cut, so typing into a full field raises no event.
    if (value != text) {
        text = std::move(value);
        Show();
        onValueChanged.Invoke(text);
    }
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limit(std::move(value));
    Show();
}

void InputField::Show() const {
    if (Text* shown = textComponent.Get()) {
        shown->SetText(text);
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text.empty());
    }
}

void InputField::Enabled() {
    Selectable::Enabled();
    // The limit is a public field that can change without cutting the text, so enabling applies it
    // again, without an event.
    text = Limit(std::move(text));
    Show();
}

void InputField::Disabled() {
    Selectable::Disabled();
    if (editing) {
        EndEdit();
    }
}

void InputField::OnSelect() {
    if (IsActiveAndEnabled() && IsInteractable() && !editing) {
        editing = true;
        if (Input* input = Input::TryCurrent()) {
            input->SetTextInput(true);
        }
    }
}

void InputField::OnDeselect() {
    if (editing) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    // Cleared before the selection is dropped: SetSelected calls back into OnDeselect, which would
    // otherwise end the edit a second time.
    editing = false;
    if (Input* input = Input::TryCurrent()) {
        input->SetTextInput(false);
    }
    if (InterfaceInput* pointer = InterfaceInput::TryCurrent();
        pointer != nullptr && pointer->GetSelected() == &GetObject()) {
        pointer->SetSelected(nullptr);
    }
    onEndEdit.Invoke(text);
}

void InputField::OnText(std::string_view typed) {
    if (editing) {
        SetText(text + std::string(typed));
    }
}

void InputField::OnKey(const KeyEvent& key) {
    if (!editing || !key.down) {
        return;
    }
    if (key.key == Key::Backspace && !text.empty()) {
        // Works on a copy, because SetText must still see the old text to notice the change.
        // Continuation bytes go first, then the character's first byte, so é goes as a whole.
        std::string shorter = text;
        while (!shorter.empty() && ContinuesCharacter(shorter.back())) {
            shorter.pop_back();
        }
        if (!shorter.empty()) {
            shorter.pop_back();
        }
        SetText(std::move(shorter));
    } else if (key.key == Key::Enter || key.key == Key::Escape) {
        EndEdit();
    }
}

}  // namespace Engine
