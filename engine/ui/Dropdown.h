#pragma once
// A choice from a list. The closed control shows the chosen option in its caption; a click
// (or submit) opens the list, built from the options each time it opens: one Toggle per
// option, the chosen one on, under the control or above it when there is no room below.
// Picking an item (click, or the arrows then Return) chooses it and closes the list; a click
// anywhere else, Escape or moving the selection out of the list closes it unchanged.
//
// The list is an object with its own Canvas at the end of the control's root canvas, so it
// is drawn, and hit by the pointer, above everything else in that canvas; below it a
// transparent blocker covers the canvas and catches the click outside. Lists longer than
// maxVisibleItems show that many at a time and scroll with the wheel and the arrows.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class GameObject;
class Image;
class Sprite;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;  // may be null
    };
    // How the list looks. Sprites with borders are drawn sliced; without sprites the parts
    // are plain colours and the check mark is a drawn tick.
    struct ListStyle {
        float itemHeight = 44;
        float padding = 6;  // around the items, inside the list's background
        int fontSize = 24;
        int maxVisibleItems = 7;
        float checkmarkWidth = 36;
        std::shared_ptr<Sprite> background, itemBackground, checkmark;
        Color backgroundColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 1};
        Color labelColor{0.13f, 0.13f, 0.16f, 1};
        Color checkmarkColor{0.13f, 0.13f, 0.16f, 1};
        ColorBlock itemColors{{1, 1, 1, 1}, {0.86f, 0.91f, 1, 1}, {0.72f, 0.8f, 0.93f, 1}, {0.86f, 0.91f, 1, 1},
                              {0.78f, 0.78f, 0.78f, 0.5f}, 1};
    };

    std::vector<OptionData> options;
    ListStyle listStyle;
    Ref<Text> captionText;
    Ref<Image> captionImage;  // shows the chosen option's image (hidden when it has none)
    Event<int> onValueChanged;

    // The chosen option's index (0 with no options).
    int value() const { return value_; }
    // Out of range values are clamped (with a warning); raises onValueChanged on a change.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    // No options, value 0 (without a notice).
    void ClearOptions();
    // Shows the chosen option in the caption (after changing options directly).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.expanded; }
    // The open list, or null.
    GameObject* ListObject() const { return list_.list.Get(); }
    // The open list's item for an option, or null (also for an item scrolled out of view).
    Toggle* ListItem(int index) const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // List plumbing (the items call these).
    void PickItem(int index);
    void MoveInList(int from, MoveDirection direction);
    void ScrollList(int steps);
    void HoverItem(int index);
    void CancelList();

private:
    void Set(int index, bool notify);
    void PlaceItems();
    GameObject* BuildItem(Transform& parent, int index);

    int value_ = 0;
    // The open list belongs to this object only: a copy starts closed.
    struct ListState {
        bool expanded = false;
        Ref<GameObject> list, blocker;
        std::vector<Ref<Toggle>> items;
        int first = 0;  // the first option in view
        SubscriptionSet subs;
        ListState() = default;
        ListState(const ListState&) {}
        ListState& operator=(const ListState&) { return *this; }
    } list_;
};

// On each item of an open list (and on the list itself): hover selects the item, the arrows
// move through the list, the wheel scrolls it, Escape closes it.
class DropdownItem : public Component,
                     public IPointerEnterHandler,
                     public IMoveHandler,
                     public IScrollHandler,
                     public ICancelHandler {
public:
    Ref<Dropdown> dropdown;
    int index = -1;  // -1 on the list itself

    void OnPointerEnter(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;
    void OnScroll(PointerEventData& data) override;
    void OnCancel() override;
};

}  // namespace Engine
