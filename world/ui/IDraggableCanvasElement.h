#pragma once
// A user-interface element that can be held and dragged (a draggable window). The cursor view
// polls IsGrabbing of the elements under the pointer to show its closed hand.
#include <functional>

namespace Game {

class IDraggableCanvasElement {
public:
    virtual ~IDraggableCanvasElement() = default;
    virtual bool IsGrabbing() const = 0;

    // Where the elements under the pointer are registered: the cursor view installs both
    // calls; without a cursor view nothing is registered. Each enter registers once more and
    // each exit removes one registration.
    struct CursorRegistration {
        std::function<void(IDraggableCanvasElement&)> add;
        std::function<void(IDraggableCanvasElement&)> remove;
    };
    static void SetCursorRegistration(CursorRegistration registration) { cursor() = std::move(registration); }
    static void RegisterWithCursor(IDraggableCanvasElement& element) {
        if (cursor().add) cursor().add(element);
    }
    static void UnregisterFromCursor(IDraggableCanvasElement& element) {
        if (cursor().remove) cursor().remove(element);
    }

private:
    static CursorRegistration& cursor() {
        static CursorRegistration registration;
        return registration;
    }
};

}  // namespace Game
