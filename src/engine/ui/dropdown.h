#pragma once

#include <string>
#include <vector>

#include "engine/scene/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

class RectTransform;
class Text;

struct DropdownOption {
    static void Describe(TypeBuilder<DropdownOption>& type);

    std::string text;
};

/// A choice of one option out of a list of texts. A click opens the list: a copy of the template, placed where
/// the template stands but over everything else on the top canvas, with one copy of its toggle item per option,
/// the chosen one on. Choosing an item sets the value and closes the list; a press anywhere else closes it too.
class Dropdown final : public Selectable {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    /// The index of the chosen option.
    int GetValue() const { return value; }
    /// Kept within the options; raises onValueChanged only when the value changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    const std::vector<DropdownOption>& GetOptions() const { return options; }
    /// Removes every option and sets the value back to 0 without raising the change.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list.IsAlive(); }

    void OnPointerClick(const PointerEventData& pointer) override;

    /// An inactive object under the dropdown that holds the item, an object with a Toggle.
    Ref<RectTransform> listTemplate;
    /// Shows the chosen option.
    Ref<Text> captionText;
    /// The item's label, inside the template.
    Ref<Text> itemText;
    ValueListenerList<int> onValueChanged;

protected:
    void Enabled() override;
    void Disabled() override;

private:
    void Choose(int index);
    int Constrain(int index) const;

    std::vector<DropdownOption> options;
    int value = 0;
    Ref<Object> list;
    Ref<Object> blocker;
};

}  // namespace Engine
