/*
 * Keeps a registry of enabled controls, works out one visual state for a control from its hover,
 * press and selection flags, and picks a neighbour when focus has to move. Event handlers change a
 * flag and then call ApplyState, which recomputes the state and tints the graphic, so a new flag
 * needs the same call. Focus itself belongs to the event system: Select and Navigate set it there,
 * while hasSelection_ is a local copy that OnEnable and Update bring back in line. FindSelectable
 * walks the registry and skips controls the player cannot reach.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so a control enabled early never meets an unbuilt
// list. OnEnable adds entries, OnDisable removes them.
std::vector<Ref<Selectable>>& Registry() {
    static std::vector<Ref<Selectable>> all;
    return all;
}

// Automatic allows both axes. Explicit gives false here because the finders deal with it before
// asking.
bool AllowsHorizontal(Selectable::Navigation::Mode m) {
    return m == Selectable::Navigation::Mode::Horizontal || m == Selectable::Navigation::Mode::Automatic;
}
bool AllowsVertical(Selectable::Navigation::Mode m) {
    return m == Selectable::Navigation::Mode::Vertical || m == Selectable::Navigation::Mode::Automatic;
}

// Without a RectTransform the control counts as a zero-sized rectangle at its position, so a
// neighbour search starts at that very point.
Rect ScreenRectOf(const Selectable& s) {
    if (const auto* rt = s.GetComponent<RectTransform>()) return rt->WorldRect();
    const Vec2 p = s.transform().position().xy();
    return {p.x, p.y, 0, 0};
}

}  // namespace

// Drops references whose object is gone, then hands out the live list, not a copy: enabling or
// disabling a control while looping over it changes the vector under the loop.
const std::vector<Ref<Selectable>>& Selectable::AllSelectables() {
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Selectable>& r) { return !r.Get(); });
    return all;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Vec2 Selectable::ScreenCentre() const {
    const Vec2 centre = ScreenRectOf(*this).Center();
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    // With a drawing camera the rectangle's centre has to be projected to reach pixels; the
    // rectangle is flat, so the depth comes from the transform.
    if (const Camera* cam = canvas ? canvas->DrawingCamera() : nullptr)
        return cam->WorldToScreenPoint({centre.x, centre.y, transform().position().z}).xy();
    return centre;
}

bool Selectable::IsReachable() const {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    const Vec2 at = ScreenCentre();
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(Screen::width()) || at.y > static_cast<float>(Screen::height()))
        return false;
    const EventSystem* events = EventSystem::Find();
    // With no event system there is nothing to cast a ray with, so being on the screen is enough.
    if (!events) return true;
    const auto hits = events->RaycastAll(at);
    if (hits.empty()) return false;
    // Climbs from the front hit through its parents, so a label or handle lying over the control
    // still counts as the control.
    for (const GameObject* go = hits.front().gameObject.Get(); go; go = go->parentObject())
        if (go == &gameObject()) return true;
    return false;
}

// The flag is written before focus is cleared, so a state change set off by losing focus already
// sees the control as disabled.
void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A control that cannot be used should not keep the keyboard's focus.
    if (!value)
        if (EventSystem* es = EventSystem::Find(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyState();
}

RectTransform* Selectable::rect() const { return GetComponent<RectTransform>(); }

// The order of the tests is the priority. Pressed needs both flags: sliding off while holding
// falls back to Selected or Normal, and sliding back shows Pressed again.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    // Recorded before the early returns; otherwise a control without a tint or graphic would look
    // changed to Update on every frame.
    lastInteractable_ = IsInteractable();
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Someone else painted the graphic since our last tint: that is its colour now.
    if (!haveBase_ || g->color() != written_) {
        // Tints start from this colour, not from the one on show, so repeated calls do not darken
        // the graphic further.
        baseColor_ = g->color();
        haveBase_ = true;
    }
    Color tint;
    switch (isActiveAndEnabled() ? currentState() : State::Normal) {
        case State::Normal: tint = colors_.normalColor; break;
        case State::Highlighted: tint = colors_.highlightedColor; break;
        case State::Pressed: tint = colors_.pressedColor; break;
        case State::Selected: tint = colors_.selectedColor; break;
        case State::Disabled: tint = colors_.disabledColor; break;
    }
    // The multiplied tint is capped at 1 before it meets the base colour. A pressed tint of 0.78
    // with multiplier 2 gives 1.56, capped to 1; with multiplier 1 a base channel of 0.5 becomes
    // 0.39.
    const float m = colors_.colorMultiplier;
    const Color c = baseColor_ * Color{std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m),
                                       std::min(1.0f, tint.b * m), std::min(1.0f, tint.a * m)};
    written_ = c;
    g->SetColor(c);
}

void Selectable::Select() {
    World* w = World::CurrentOrNull();
    if (!w) return;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
}

// Explicit neighbours come here without a reachability test, so an inactive one is refused and
// focus stays where it is.
void Selectable::Navigate(Selectable* target) {
    if (target && target->isActiveAndEnabled()) EventSystem::Current().SetSelectedGameObject(&target->gameObject());
}

// ---- lifecycle ----

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), Ref<Selectable>(this)) == all.end()) all.emplace_back(this);
    // Controls on screen need someone to feed them input.
    hasSelection_ = EventSystem::Current().currentSelectedGameObject() == &gameObject();
    ApplyState();
}

void Selectable::OnDisable() {
    std::erase(Registry(), Ref<Selectable>(this));
    // Forgets a hover or press held at this moment, so the control does not come back looking
    // pressed.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Back to the graphic's own colour while we are off.
    if (Graphic* g = targetGraphic.Get(); g && haveBase_ && g->color() == written_) {
        g->SetColor(baseColor_);
        written_ = baseColor_;
    }
}

void Selectable::Update() {
    // Canvas groups do not tell us when they change.
    if (IsInteractable() != lastInteractable_) ApplyState();
    // Catches focus that moved away without OnDeselect. This only ever clears the flag; OnSelect
    // and OnEnable set it.
    if (hasSelection_) {
        EventSystem* es = EventSystem::Find();
        if (!es || es->currentSelectedGameObject() != &gameObject()) {
            hasSelection_ = false;
            ApplyState();
        }
    }
}

// ---- events ----

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0) return;
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None) Select();
    // Recorded even when not interactable: currentState tests Disabled first, so the press shows
    // only if the control becomes usable while held.
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    ApplyState();
}

// The finders are virtual, so a subclass that hides an axis, as Slider does, also changes where
// focus goes. A null neighbour leaves focus alone.
void Selectable::OnMove(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

// ---- navigation ----

Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.Get();
    return AllowsHorizontal(navigation_.mode) ? FindSelectable({-1, 0}) : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.Get();
    return AllowsHorizontal(navigation_.mode) ? FindSelectable({1, 0}) : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.Get();
    // Up is positive y.
    return AllowsVertical(navigation_.mode) ? FindSelectable({0, 1}) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.Get();
    return AllowsVertical(navigation_.mode) ? FindSelectable({0, -1}) : nullptr;
}

// From the point where the direction leaves our rectangle, the candidate whose centre lies
// ahead and scores best on (distance along the direction) / (distance squared): near and in
// line beats far or off to the side.
Selectable* Selectable::FindSelectable(Vec2 direction) const {
    const float len = direction.Magnitude();
    if (len <= 0) return nullptr;
    const Vec2 dir = direction / len;
    const Rect own = ScreenRectOf(*this);
    const float k = std::max(std::abs(dir.x), std::abs(dir.y));
    // Dividing by the larger component stretches the direction to the rectangle's border. A 100 by
    // 40 rectangle centred at (200, 100) gives (250, 100) for right; a diagonal gives a corner.
    const Vec2 edge = own.Center() + Vec2::Scale({own.width, own.height}, (dir / k) * 0.5f);

    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const auto& ref : AllSelectables()) {
        Selectable* s = ref.Get();
        // IsNavigable casts a ray for the candidate, so the cheap tests come first.
        if (!s || s == this || !s->IsNavigable()) continue;
        const Vec2 to = ScreenRectOf(*s).Center() - edge;
        const float along = Vec2::Dot(dir, to);
        // Also rules out a zero distance before the division below.
        if (along <= 0) continue;
        // From the edge (250, 100), a centre at (350, 100) scores 100 / 10000 = 0.01, and one at
        // (290, 180) scores 40 / 8000 = 0.005, so the one straight ahead wins. On a tie the
        // control enabled earlier stays.
        const float score = along / to.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace Engine
