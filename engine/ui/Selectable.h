#pragma once
// Base of the controls a player can point at, press and reach with the keyboard or a gamepad:
// it tracks hover, press and selection, tints its target graphic by state and finds its
// neighbours for navigation.
//
// The tint multiplies the target graphic's own colour. A colour written to the graphic from
// elsewhere (a tween, a script) is taken as its new own colour at the next state change.
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    struct Navigation {
        enum class Mode { None, Horizontal, Vertical, Automatic, Explicit } mode = Mode::Automatic;
        Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
    };
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    // Whether a player can reach the control now: active, interactable, and within a
    // pointer's reach: the top-most UI element at the control's centre is the control or a
    // part of it, on the screen. A control under an open window's dimmed backdrop, faded out
    // with its view or off the screen is out of reach.
    bool IsReachable() const;
    // Whether automatic keyboard or gamepad navigation may land here: reachable and taking
    // part in navigation. So focus stays inside what the player sees.
    bool IsNavigable() const { return navigation_.mode != Navigation::Mode::None && IsReachable(); }
    // The control's centre in screen pixels.
    Vec2 ScreenCentre() const;

    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(Navigation n) { navigation_ = std::move(n); }

    Transition transition = Transition::ColorTint;
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // Null: the first graphic on this object, found when the control wakes.
    Ref<Graphic> targetGraphic;

    // Makes this the event system's selected object.
    void Select();
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Neighbours for navigation (null when there is none); FindSelectable looks along a
    // screen direction among the active, interactable selectables.
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectable(Vec2 direction) const;

    // Every enabled selectable, in the order they were enabled.
    static const std::vector<Ref<Selectable>>& AllSelectables();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    RectTransform* rect() const;
    // The state changed (or may have): tints the target graphic. Controls that show more
    // (a check mark, a handle) extend it.
    virtual void ApplyState();
    void Navigate(Selectable* target);

private:
    bool interactable_ = true;
    Navigation navigation_;
    ColorBlock colors_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool lastInteractable_ = true;
    // The target graphic's own colour and what we last wrote over it.
    Color baseColor_;
    Color written_;
    bool haveBase_ = false;
    State appliedState_ = State::Normal;
    bool applied_ = false;
};

}  // namespace Engine
