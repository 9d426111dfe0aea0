/*
 * Turns short calls for mouse, touch, wheel, keyboard and gamepad input into zero-filled SDL
 * events and passes them straight to the current EventSystem, without SDL's queue. Points are
 * given with y up and flipped to SDL's y down on the way. The builders make canvases and boxes to
 * aim at, and a Recorder placed on an object writes what it hears to one log shared by the whole
 * program. That log is not emptied here, so entries from an earlier test remain until a caller
 * clears it.
 */
#pragma once
// Shared pieces of the UI tests: synthetic SDL events (fed through EventSystem::HandleSdlEvent,
// the path the window uses), a recording handler and element builders. Screen points are
// pixels with y up, as the event system reports them.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace UiTest {

using namespace Engine;

inline void Send(const SDL_Event& e) { EventSystem::Current().HandleSdlEvent(e); }

// The fraction is dropped before the flip: at height 180, both 65 and 65.9 give 115.
inline int WindowY(float yUp) { return Screen::height() - static_cast<int>(yUp); }

inline void MouseMove(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = WindowY(p.y);
    Send(e);
}

inline void MouseButton(Vec2 p, bool down, int button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<int>(p.x);
    e.button.y = WindowY(p.y);
    Send(e);
}

// The move comes first so that the pointer is already at the point when the button goes down.
inline void Click(Vec2 p) {
    MouseMove(p);
    MouseButton(p, true);
    MouseButton(p, false);
}

// Press at from, move in steps to to, release there.
inline void Drag(Vec2 from, Vec2 to, int steps = 4) {
    MouseMove(from);
    MouseButton(from, true);
    // Counting from 1 to steps skips the starting point, where the press already happened, and
    // makes the last move land on the end point. Four steps give fractions 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= steps; ++i) MouseMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    MouseButton(to, false);
}

// SDL reports touches as fractions of the window rather than pixels, with y down. On a 320 by 180
// screen the point (160, 45) becomes (0.5, 0.75). The id ties the down, motion and up events of
// one finger together.
inline void Finger(Uint32 type, SDL_FingerID id, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - p.y / static_cast<float>(Screen::height());
    Send(e);
}

inline void Wheel(float notchesUp) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field loses fractions while preciseY keeps them: half a notch is sent as 0
    // and 0.5.
    e.wheel.y = static_cast<Sint32>(notchesUp);
    e.wheel.preciseY = notchesUp;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Send(e);
}

// Just the key symbol and modifiers are filled in; the scancode and repeat count stay zero.
inline void Key(SDL_Keycode key, bool down, Uint16 mods = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    Send(e);
}

inline void Press(SDL_Keycode key, Uint16 mods = KMOD_NONE) {
    Key(key, true, mods);
    Key(key, false, mods);
}

inline void Pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    Send(e);
    // The same event is sent again with a new type, so the release carries the same button as the
    // press.
    e.type = SDL_CONTROLLERBUTTONUP;
    Send(e);
}

inline void TypeText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so longer input is cut to fit and still ends with
    // a null.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    Send(e);
}

// Every event a Recorder hears, as "name:event", across all recorders (destroyed ones too).
inline std::vector<std::string>& Heard() {
    // Built on the first call and, as the function is inline, shared by every source file that
    // includes this header.
    static std::vector<std::string> log;
    return log;
}

// Listens to pointer, drag, scroll, selection, submit and cancel events at once and leaves the
// event data unchanged, so a test can check the order of events across several objects from a
// single log.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    // The amount is cut to a whole number, so a delta of 1 is logged as "scroll1" and 0.5 as
    // "scroll0".
    void OnScroll(PointerEventData& d) override { Note("scroll" + std::to_string(static_cast<int>(d.scrollDelta))); }
    void OnSelect() override { Note("select"); }
    void OnDeselect() override { Note("deselect"); }
    void OnSubmit() override { Note("submit"); }
    void OnCancel() override { Note("cancel"); }

private:
    void Note(const std::string& what) {
        auto& log = Heard();
        std::string entry = GetName() + ":" + what;
        // The whole entry is compared, name included, so a drag heard by another object, or any
        // other event in between, starts a new run.
        if (what == "drag" && !log.empty() && log.back() == entry) return;  // one per run of moves
        log.push_back(std::move(entry));
    }
};

inline Canvas* MakeCanvas(int order = 0, const char* name = "Canvas") {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    return c;
}

// An element of the given size whose centre sits at a screen point (the canvas is unscaled
// and covers the screen).
inline GameObject* MakeBox(const char* name, Transform& parent, Vec2 centre, Vec2 size, bool image = true) {
    GameObject* go = GameObject::Create(name, &parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    // Under a root canvas the screen point becomes an offset from the screen's centre: at 320 by
    // 180, {160, 125} turns into {0, 35}. A nested canvas counts as an ordinary parent. The
    // component is looked up first because a plain parent has no Canvas to ask.
    if (parent.gameObject().GetComponent<Canvas>() && parent.gameObject().GetComponent<Canvas>()->isRootCanvas())
        rt->SetAnchoredPosition(centre - Vec2{Screen::width() * 0.5f, Screen::height() * 0.5f});
    else
        rt->SetAnchoredPosition(centre);  // relative to the parent's centre
    // Without the image the box is a bare rectangle with no graphic of its own.
    if (image) go->AddComponent<Image>();
    return go;
}

}  // namespace UiTest
