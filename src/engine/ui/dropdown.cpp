/*
 * Keeps a chosen index into a list of options and shows its text in the caption. A click calls
 * Show, which copies the template under the top canvas, adds a row for each option and lays a
 * blocker behind it; a row leads to Choose, the blocker to Hide. The two refs, list and blocker,
 * tell what is open, and Hide destroys both objects.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine {
namespace {

/// The names from `from` down to `to`, as FindByPath reads them; none when `to` is not under `from`.
std::optional<std::string> PathBetween(const Object& from, const Object& to) {
    std::string path;
    for (const Object* at = &to; at != nullptr; at = at->GetParent()) {
        if (at == &from) {
            return path;
        }
        // Built from the end while climbing: first "Label", then "Row/Label". When both objects
        // are the same the path stays empty, which Follow takes as the object itself.
        path.insert(0, path.empty() ? at->GetName() : at->GetName() + '/');
    }
    return std::nullopt;
}

Object* Follow(Object& from, const std::optional<std::string>& path) {
    if (!path) {
        return nullptr;
    }
    return path->empty() ? &from : from.FindByPath(*path);
}

/// The canvas at the top of the interface that the object is in.
Object* FindTopCanvas(Object& object) {
    Object* top = nullptr;
    for (Object* at = &object; at != nullptr; at = at->GetParent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            // The climb goes on after a match, so the outermost canvas wins over nested ones.
            top = at;
        }
    }
    return top;
}

}  // namespace

void DropdownOption::Describe(TypeBuilder<DropdownOption>& type) {
    type.Field("text", &DropdownOption::text);
}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Selectable>()
        .Field("template", &Dropdown::listTemplate)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemText", &Dropdown::itemText)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("onValueChanged", &Dropdown::onValueChanged);
}

int Dropdown::Constrain(int index) const {
    // With 3 options, 7 becomes 2 and -1 becomes 0. With none, the upper bound is held at 0, so
    // the index is 0 and not -1.
    return std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void Dropdown::SetValue(int index) {
    const int constrained = Constrain(index);
    // Compared after clamping, so asking for 9 when the last of 3 options is already chosen raises
    // no event.
    if (constrained != value) {
        value = constrained;
        RefreshShownValue();
        onValueChanged.Invoke(value);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Constrain(index);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text});
    }
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        const auto index = static_cast<std::size_t>(value);
        // The index may lie outside the options, as 0 does when there are none; the caption is
        // then blank. A negative value turns into a huge index and ends up blank too.
        caption->SetText(index < options.size() ? options[index].text : std::string());
    }
}

void Dropdown::Enabled() {
    Selectable::Enabled();
    // The value may come from data that does not fit the options. It is corrected without raising
    // onValueChanged.
    value = Constrain(value);
    RefreshShownValue();
}

void Dropdown::Disabled() {
    Selectable::Disabled();
    // The open list hangs under the top canvas and not under this object, so it would stay behind
    // if it were not closed here.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        if (IsExpanded()) {
            Hide();
        } else {
            Show();
        }
    }
}

void Dropdown::Show() {
    RectTransform* shape = listTemplate.Get();
    Object* top = FindTopCanvas(GetObject());
    if (IsExpanded() || shape == nullptr || top == nullptr) {
        return;
    }
    Object& source = shape->GetObject();
    auto* item = source.GetComponentInChildren<Toggle>(true);
    if (item == nullptr) {
        return;
    }
    // The row and its label are remembered as paths of names, because the copy made below has
    // objects of its own, in which the same paths lead to the counterparts.
    const std::optional<std::string> toItem = PathBetween(source, item->GetObject());
    const std::optional<std::string> toLabel =
        itemText ? PathBetween(item->GetObject(), itemText->GetObject()) : std::nullopt;

    // Under the top canvas, after everything there: a blocker over the whole screen that closes the list, then the
    // list where the template stands.
    Object& cover = CreateObject("Blocker", top);
    auto& coverRect = cover.AddComponent<RectTransform>();
    coverRect.SetAnchors(Vector2(0.0F), Vector2(1.0F));
    coverRect.SetSizeDelta(Vector2(0.0F));
    cover.AddComponent<Graphic>().color = Color::Clear();
    // The listeners hold a ref and not this, since the blocker and the rows live elsewhere in the
    // tree and the dropdown may be gone when they are clicked.
    const Ref<Dropdown> self(*this);
    cover.AddComponent<Button>().onClick.AddListener([self] {
        if (Dropdown* dropdown = self.Get()) {
            dropdown->Hide();
        }
    });
    blocker = Ref<Object>(cover);

    const auto corners = shape->GetWorldCorners();
    const Vector2 size = shape->GetSize();
    Object& shown = Instantiate(source, {.parent = top});
    shown.SetName("Dropdown List");
    auto& shownRect = *shown.GetComponent<RectTransform>();
    auto& topRect = *top->GetComponent<RectTransform>();
    const Vector2 corner = topRect.WorldPointToLocal(Vector2(corners[0])).value_or(Vector2(0.0F));
    shownRect.SetAnchors(Vector2(0.0F), Vector2(0.0F));
    shownRect.SetPivot(Vector2(0.0F));
    shownRect.SetSizeDelta(size);
    // The local point counts from the canvas's pivot, the anchored position from its lower left
    // corner. On a canvas 1080 wide with its pivot in the middle, the least x is -540, so a local
    // x of -440 becomes 100.
    shownRect.SetAnchoredPosition(corner - topRect.GetRect().GetMin());
    list = Ref<Object>(shown);

    Object* shownItem = Follow(shown, toItem);
    // Without a row to copy, the list is shown just as the template has it.
    if (shownItem == nullptr || shownItem->GetParent() == nullptr) {
        shown.SetActive(true);
        return;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        Object& row = Instantiate(*shownItem, {.parent = shownItem->GetParent()});
        row.SetName(Format("Item {0}: {1}", i, options[i].text));
        row.SetActive(true);
        if (Object* labelObject = Follow(row, toLabel)) {
            if (auto* label = labelObject->GetComponent<Text>()) {
                label->SetText(options[i].text);
            }
        }
        auto& toggle = *row.GetComponent<Toggle>();
        // Set before the listener is added and without notifying, so that marking the current row
        // does not count as a choice.
        toggle.SetIsOnWithoutNotify(static_cast<int>(i) == value);
        // The toggle's new state is ignored: a change either way chooses the row, so the current
        // one can be chosen again to close the list.
        toggle.onValueChanged.AddListener([self, i](bool) {
            if (Dropdown* dropdown = self.Get()) {
                dropdown->Choose(static_cast<int>(i));
            }
        });
    }
    // Hidden only after the rows are made, as it is the model they are copied from.
    shownItem->SetActive(false);
    shown.SetActive(true);
}

void Dropdown::Choose(int index) {
    // Listeners of the new value run while the list is still open. One that disables the dropdown
    // closes it first, and the call below then finds nothing left to destroy.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (Object* shown = list.Get()) {
        Destroy(*shown);
    }
    if (Object* cover = blocker.Get()) {
        Destroy(*cover);
    }
    // Cleared so that a repeated call does nothing and the next Show starts afresh.
    list.Reset();
    blocker.Reset();
}

}  // namespace Engine
