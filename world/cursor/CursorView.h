#pragma once
// The pointer picture drawn over everything for mouse and gamepad play (a service on the
// global object). Each frame it picks the picture from the grab controller's state and from
// the draggable windows under the pointer, first match wins:
//
//   an item is dragged                                                    closed hand
//   an item is carried and it had the focus for more than timeToShowGrabIcon  closed hand
//   an item has had the focus for more than timeToShowGrabIcon              open hand
//   no draggable window under the pointer                                 arrow
//   a draggable window under the pointer is held                          closed hand
//   a draggable window is under the pointer                               open hand
//
// The item rows apply only while a grab controller is in the scene with grabbing switched on;
// without one (menus) the windows alone decide. While an item is dragged the picture is drawn
// at draggingAlpha so the item stays visible under it.
//
// With touch the system pointer stays, and the view and its canvas switch themselves off.
#include <map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "foundation/utils/IService.h"
#include "world/cursor/CursorViewData.h"
#include "world/cursor/CursorViewType.h"
#include "world/ui/IDraggableCanvasElement.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Game {

class Grabber;
class InputController;

class CursorView : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    Engine::Ref<Engine::Canvas> canvas;            // the overlay canvas of the picture
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // its transparency
    float draggingAlpha = 0.4f;
    Engine::Ref<Engine::Image> image;              // the picture, a child of the view
    std::vector<CursorViewData> cursorViewData;    // one picture per type
    float timeToShowGrabIcon = 0.5f;               // seconds of focus before a hand shows

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Shows the picture of type (nothing for a type without one) with its hot spot on the
    // pointer. Asking for the picture already shown does nothing.
    void Set(CursorViewType type);
    CursorViewType CurrentType() const { return currentType; }

    // The draggable windows under the pointer: each add registers once more (no duplicate
    // check), each remove takes one registration away.
    void AddCanvasDraggableElement(IDraggableCanvasElement& element);
    void RemoveCanvasDraggableElement(IDraggableCanvasElement& element);
    // Registrations of elements that still exist.
    int CanvasDraggableElementCount() const;

private:
    struct Registered {
        IDraggableCanvasElement* element = nullptr;
        // The element's engine object when it is one: a window destroyed while registered is
        // skipped instead of being read.
        Engine::ObjectId object;
    };

    CursorViewType Choose(const Grabber* grabber) const;
    bool IsAlive(const Registered& r) const;
    InputController* Input();

    std::vector<Registered> canvasDraggableElements;
    std::map<CursorViewType, CursorViewData> cursorViewLookup;
    CursorViewType currentType = CursorViewType::None;
    Engine::Ref<InputController> input;
};

}  // namespace Game
