/*
 * Keeps a chosen index into a list of options, shows it in a caption, and builds a pop-up list of
 * toggles under the root canvas when opened. Show creates the blocker, the list and its items and
 * records them in list_; Hide takes them all down again. Each item's DropdownItem passes hover,
 * arrows, wheel and cancel back to the dropdown, and its Toggle reports the pick, which closes the
 * list before the value changes. Callbacks hold a Ref to the dropdown, not a bare pointer, and do
 * nothing once it is gone.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

RectTransform* MakeRect(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 position) {
    auto* rt = go.AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* MakeImage(GameObject& go, const std::shared_ptr<Sprite>& sprite, Color color) {
    auto* image = go.AddComponent<Image>();
    image->SetSprite(sprite);
    if (sprite && sprite->HasBorder()) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

// For the blocker and the items, so that the selectables' own arrow navigation doesn't lead from
// them to controls behind the list.
Selectable::Navigation NoNavigation() {
    Selectable::Navigation n;
    n.mode = Selectable::Navigation::Mode::None;
    return n;
}

}  // namespace

// ---- value and options ----

void Dropdown::Set(int index, bool notify) {
    // With no options last is 0, so index 0 passes without a warning and the clamp keeps a valid
    // range. With three options, 5 is clamped to 2.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    if (index < 0 || index > last) {
        Log::Warning("Dropdown: value " + std::to_string(index) + " is not an option; clamped", GetName());
        index = std::clamp(index, 0, last);
    }
    if (index == value_) {
        // The caption is refreshed even when the index stays the same, since the option's text or
        // image may have changed. No notice is raised, so picking the chosen item again only
        // closes the list.
        RefreshShownValue();
        return;
    }
    value_ = index;
    // Done before the notice, so handlers of onValueChanged find the caption already up to date.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink below value_; the caption then goes blank instead of
    // reading past the end.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* caption = captionText.Get()) caption->SetText(has ? options[static_cast<std::size_t>(value_)].text : "");
    if (Image* image = captionImage.Get()) {
        const auto sprite = has ? options[static_cast<std::size_t>(value_)].image : nullptr;
        image->SetSprite(sprite);
        // Without a sprite an Image would show as a plain coloured box, so it is switched off.
        image->SetEnabled(sprite != nullptr);
    }
}

// ---- the list ----

Toggle* Dropdown::ListItem(int index) const {
    if (index < 0 || index >= static_cast<int>(list_.items.size())) return nullptr;
    Toggle* t = list_.items[static_cast<std::size_t>(index)].Get();
    // Items scrolled out of view are inactive, so callers must run PlaceItems before asking for
    // one that has just come into view.
    return t && t->gameObject().activeInHierarchy() ? t : nullptr;
}

void Dropdown::Show() {
    // An empty option list stops here, so the code below can count on at least one item.
    if (list_.expanded || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    RectTransform* own = rect();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    RectTransform* rootRect = root ? root->rectTransform() : nullptr;
    if (!rootRect) {
        Log::Error("Dropdown: not inside a canvas, so the list has nowhere to open", GetName());
        return;
    }
    const ListStyle& style = listStyle;
    const Ref<Dropdown> self(this);
    Transform& top = root->transform();

    // A transparent cover over the whole canvas: a click that misses the list lands here.
    GameObject* blocker = GameObject::Create("Dropdown Blocker", &top);
    // Anchors at opposite corners with no size delta stretch it over the whole root canvas.
    MakeRect(*blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    MakeImage(*blocker, nullptr, Color::Clear());
    auto* catcher = blocker->AddComponent<Button>();
    catcher->transition = Transition::None;
    catcher->SetNavigation(NoNavigation());
    catcher->onClick.Subscribe(*blocker, [self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // The list, where the control is: below it, or above when it fits better there.
    const int count = static_cast<int>(options.size());
    // count is at least 1 here, which keeps the clamp's range valid even if maxVisibleItems is 0
    // or less.
    const int visible = std::clamp(style.maxVisibleItems, 1, count);
    // With the default style, 7 visible items make 7 * 44 + 2 * 6 = 320.
    const float height = static_cast<float>(visible) * style.itemHeight + 2 * style.padding;
    Vec2 corners[4];
    own->WorldCorners(corners);
    // Taking the extremes of all four corners gives the bounding box of the control even if it is
    // rotated.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Brings the box back through the root's pixel matrix, so that it can be compared with the
    // root's local rect.
    const Affine2D toRoot = root->CanvasPixelMatrix().Inverse();
    lo = toRoot.Apply(lo);
    hi = toRoot.Apply(hi);
    const Rect area = rootRect->localRect();
    const float width = hi.x - lo.x;
    float listTop = lo.y;
    // y grows upwards. The list goes above only if it would run past the bottom edge and there is
    // more room above than below. In an area from -300 to 300, with the control from -200 to -156
    // and a height of 320, the bottom would be at -520; above there are 456 units against 100
    // below, so the top goes to -156 + 320 = 164.
    if (listTop - height < area.y && area.yMax() - hi.y > lo.y - area.y) listTop = hi.y + height;
    // The inner max keeps the clamp's range valid when the list is taller than the canvas; its
    // bottom edge then stays on the canvas and the top runs over.
    listTop = std::clamp(listTop, area.y + height, std::max(area.y + height, area.yMax()));
    const float listLeft = std::clamp(lo.x, area.x, std::max(area.x, area.xMax() - width));

    GameObject* list = GameObject::Create("Dropdown List", &top);
    // Pivot {0, 1} makes the position that of the list's top left corner, as worked out above.
    MakeRect(*list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {width, height}, {listLeft, listTop});
    // Its own canvas, one above the root's order. Nested canvases draw in their root's
    // hierarchy order, so being last in the root canvas is what puts the list on top.
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetSortingLayerName(root->sortingLayerName());
    canvas->SetSortingOrder(root->sortingOrder() + 1);
    MakeImage(*list, style.background, style.backgroundColor);
    // The wheel over the padding, where no item is, reaches this one. Its index stays -1: hovering
    // it selects nothing, and MoveInList takes it as a start from the chosen option.
    auto* panel = list->AddComponent<DropdownItem>();
    panel->dropdown = this;

    list_.expanded = true;
    list_.list = list;
    list_.blocker = blocker;
    list_.items.clear();
    // One entry per option in the same order, so an index into items is also an index into
    // options.
    for (int i = 0; i < count; ++i) list_.items.emplace_back(BuildItem(list->transform(), i)->GetComponent<Toggle>());
    // Puts the chosen item on the last visible row where it can: with value 9, 20 options and 7
    // rows, first is 3 and items 3 to 9 show. Value 2 gives -4, clamped to 0.
    list_.first = std::clamp(value_ - visible + 1, 0, count - visible);
    PlaceItems();

    // Selecting anything outside the list (Tab, a script) closes it.
    EventSystem& es = EventSystem::Current();
    // A cleared selection doesn't close the list: a press on an item that isn't selected first
    // lets go of the old selection, and closing then would lose the click.
    list_.subs += es.onSelectionChanged.Subscribe([self](GameObject* now) {
        Dropdown* d = self.Get();
        if (!now || !d || !d->IsExpanded()) return;
        const GameObject* open = d->ListObject();
        if (open && now->transform().IsChildOf(&open->transform())) return;
        d->Hide();
    });
    // Has to come after PlaceItems, which makes the chosen item active. The arrows then start from
    // it.
    if (Toggle* chosen = ListItem(value_)) es.SetSelectedGameObject(&chosen->gameObject());
}

GameObject* Dropdown::BuildItem(Transform& parent, int index) {
    const ListStyle& style = listStyle;
    const OptionData& option = options[static_cast<std::size_t>(index)];
    GameObject* item = GameObject::Create("Item " + std::to_string(index) + ": " + option.text, &parent);
    // Stretched over the list's width less the padding on both sides: padding 6 gives a width
    // delta of -12. The pivot on the top edge lets PlaceItems set rows by their top.
    MakeRect(*item, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * style.padding, style.itemHeight}, {});
    Image* background = MakeImage(*item, style.itemBackground, style.itemColor);

    GameObject* check = GameObject::Create("Item Checkmark", &item->transform());
    MakeRect(*check, {0, 0}, {0, 1}, {0, 0.5f}, {style.checkmarkWidth, 0}, {});
    Graphic* mark = nullptr;
    if (style.checkmark) {
        Image* image = MakeImage(*check, style.checkmark, style.checkmarkColor);
        image->SetPreserveAspect(true);
        mark = image;
    } else {
        auto* tick = check->AddComponent<Text>();
        tick->SetText("\u2713");
        tick->SetFontSize(style.fontSize);
        tick->SetBold(true);
        tick->SetWrap(false);
        tick->SetAlignment(TextAnchor::MiddleCenter);
        tick->SetColor(style.checkmarkColor);
        mark = tick;
    }
    // The mark, picture and label take no raycasts, so the pointer hits the item's background,
    // which is the graphic the toggle tints.
    mark->SetRaycastTarget(false);
    mark->SetEnabled(index == value_);

    // Left edge of the next part in the row. With the default height of 44 a picture is 36 wide,
    // so the label starts at 36 + 36 + 6 = 78; without one it starts at 36.
    float x = style.checkmarkWidth;
    if (option.image) {
        const float side = std::max(0.0f, style.itemHeight - 8);
        GameObject* picture = GameObject::Create("Item Image", &item->transform());
        MakeRect(*picture, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {side, side}, {x, 0});
        Image* image = MakeImage(*picture, option.image, Color::White());
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        x += side + 6;
    }
    GameObject* labelObject = GameObject::Create("Item Label", &item->transform());
    RectTransform* labelRect = MakeRect(*labelObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    labelRect->SetOffsetMin({x, 0});
    labelRect->SetOffsetMax({-6, 0});
    auto* label = labelObject->AddComponent<Text>();
    label->SetText(option.text);
    label->SetFontSize(style.fontSize);
    label->SetWrap(false);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetColor(style.labelColor);
    label->SetRaycastTarget(false);

    auto* toggle = item->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = mark;
    toggle->transition = Transition::ColorTint;
    toggle->SetColors(style.itemColors);
    // The list moves between its items itself (DropdownItem): nothing behind it is a
    // neighbour.
    toggle->SetNavigation(NoNavigation());
    // Set silently and before the subscription below, so the starting state doesn't count as a
    // pick.
    toggle->SetIsOnWithoutNotify(index == value_);
    const Ref<Dropdown> self(this);
    // A flip either way is a pick: clicking the chosen item turns its toggle off, and that also
    // closes the list.
    toggle->onValueChanged.Subscribe(*item, [self, index](bool) {
        if (Dropdown* d = self.Get()) d->PickItem(index);
    });
    auto* handler = item->AddComponent<DropdownItem>();
    handler->dropdown = this;
    handler->index = index;
    return item;
}

// Shows the window of items starting at list_.first and switches off the rest. Callers may leave
// first out of range; it is clamped here.
void Dropdown::PlaceItems() {
    const int count = static_cast<int>(list_.items.size());
    const int visible = std::clamp(listStyle.maxVisibleItems, 1, std::max(1, count));
    list_.first = std::clamp(list_.first, 0, std::max(0, count - visible));
    for (int i = 0; i < count; ++i) {
        Toggle* t = list_.items[static_cast<std::size_t>(i)].Get();
        if (!t) continue;
        const bool inView = i >= list_.first && i < list_.first + visible;
        if (t->gameObject().activeSelf() != inView) t->gameObject().SetActive(inView);
        // Rows hang down from the list's top: with first 3, padding 6 and height 44, item 5 sits
        // at -6 - 2 * 44 = -94.
        if (inView)
            t->GetComponent<RectTransform>()->SetAnchoredPosition(
                {0, -listStyle.padding - static_cast<float>(i - list_.first) * listStyle.itemHeight});
    }
}

void Dropdown::Hide() {
    if (!list_.expanded) return;
    // Cleared before anything is torn down, so a nested Hide returns at once. The selection
    // subscription goes next, so that selection changes caused by the teardown aren't heard.
    list_.expanded = false;
    list_.subs.Clear();
    for (Ref<GameObject>* ref : {&list_.list, &list_.blocker}) {
        GameObject* go = ref->Get();
        ref->Reset();
        // The list or blocker may already be on its way out, for instance along with the root
        // canvas.
        if (!go || go->IsDestroying()) continue;
        // Off at once, so nothing reaches it before it is gone at the end of the frame.
        go->SetActive(false);
        Destroy(go);
    }
    list_.items.clear();
}

void Dropdown::PickItem(int index) {
    if (!list_.expanded) return;
    // The list closes and the selection returns to the control before the value is set, so
    // handlers of onValueChanged see a closed dropdown. Set comes last because those handlers can
    // do anything, even open it again.
    Hide();
    if (isActiveAndEnabled()) Select();
    Set(index, true);
}

void Dropdown::CancelList() {
    // Unlike a plain Hide, gives the selection back to the control, as the selected item goes away
    // with the list.
    Hide();
    if (isActiveAndEnabled()) Select();
}

void Dropdown::HoverItem(int index) {
    if (Toggle* t = ListItem(index)) EventSystem::Current().SetSelectedGameObject(&t->gameObject());
}

void Dropdown::MoveInList(int from, MoveDirection direction) {
    if (!list_.expanded) return;
    const int count = static_cast<int>(list_.items.size());
    const int step = direction == MoveDirection::Down ? 1 : direction == MoveDirection::Up ? -1 : 0;
    // From the list itself the first Up or Down lands on the chosen option without a step. Left
    // and Right give step 0 and do nothing, and the ends don't wrap.
    const int to = from < 0 ? value_ : from + step;
    if (step == 0 || to < 0 || to >= count) return;
    const int visible = std::clamp(listStyle.maxVisibleItems, 1, count);
    // Scrolls only as far as needed: with 7 rows and first 0, moving to item 7 makes first 1.
    if (to < list_.first) list_.first = to;
    if (to >= list_.first + visible) list_.first = to - visible + 1;
    // Must come before HoverItem, which finds only active items.
    PlaceItems();
    HoverItem(to);
}

void Dropdown::ScrollList(int steps) {
    if (!list_.expanded || steps == 0) return;
    list_.first += steps;
    PlaceItems();
    // Keep the selection on an item in view.
    EventSystem& es = EventSystem::Current();
    const GameObject* selected = es.currentSelectedGameObject();
    const int count = static_cast<int>(list_.items.size());
    const int visible = std::clamp(listStyle.maxVisibleItems, 1, std::max(1, count));
    for (int i = 0; i < count; ++i)
        if (Toggle* t = list_.items[static_cast<std::size_t>(i)].Get(); t && &t->gameObject() == selected) {
            // With 7 rows, scrolling first from 0 to 3 while item 1 is selected moves the
            // selection to item 3; scrolling back to 0 from item 8 moves it to item 6.
            if (i < list_.first) HoverItem(list_.first);
            if (i >= list_.first + visible) HoverItem(list_.first + visible - 1);
        }
}

// ---- events ----

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == 0) Show();
}

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    // The list hangs under the root canvas, not under this object, so it wouldn't be switched off
    // along with it.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void DropdownItem::OnPointerEnter(PointerEventData&) {
    // Hovering selects, so the pointer and the arrows share a single highlighted item.
    if (Dropdown* d = dropdown.Get()) d->HoverItem(index);
}

void DropdownItem::OnMove(MoveDirection direction) {
    if (Dropdown* d = dropdown.Get()) d->MoveInList(index, direction);
}

void DropdownItem::OnScroll(PointerEventData& data) {
    Dropdown* d = dropdown.Get();
    if (!d || data.scrollDelta == 0) return;
    // A notch an item; the wheel turned away from the user shows earlier items.
    const int notches = std::max(1, static_cast<int>(std::lround(std::abs(data.scrollDelta))));
    d->ScrollList(data.scrollDelta > 0 ? -notches : notches);
}

void DropdownItem::OnCancel() {
    if (Dropdown* d = dropdown.Get()) d->CancelList();
}

}  // namespace Engine
