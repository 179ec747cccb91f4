#pragma once

#include <string>

#include "engine/scene/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Text;

/// A line of text that the player types: a press selects it and starts the editing, which asks the system for
/// the keyboard; typed characters go in at the end, backspace takes the last one off, and Enter, Escape or a press
/// elsewhere ends the editing. The text shows in its text component, the placeholder while it is empty.
class InputField final : public Selectable, public SelectHandler {
public:
    static void Describe(TypeBuilder<InputField>& type);

    const std::string& GetText() const { return text; }
    /// Cut to the character limit; raises onValueChanged only when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsEditing() const { return editing; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnText(std::string_view typed) override;
    void OnKey(const KeyEvent& key) override;

    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// Characters, not bytes; 0 for no limit.
    int characterLimit = 0;
    /// At every change of the text, with the text.
    ValueListenerList<std::string> onValueChanged;
    /// When the editing ends, with the text.
    ValueListenerList<std::string> onEndEdit;

protected:
    void Enabled() override;
    void Disabled() override;

private:
    /// The text cut to the character limit, at a character's boundary.
    std::string Limit(std::string value) const;
    void Show() const;
    void EndEdit();

    std::string text;
    bool editing = false;
};

}  // namespace Engine
