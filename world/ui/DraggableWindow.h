#pragma once
// A window the player moves by dragging it: the target follows the pointer keeping the offset
// it had at the press, a camera drag that was starting is stopped, and while any window is
// held the grabber and the level camera leave the pointer alone.
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"
#include "world/ui/IDraggableCanvasElement.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Game {

class DraggableWindow : public Engine::Component,
                        public IDraggableCanvasElement,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IDragHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler {
public:
    // What moves with the pointer.
    Engine::Ref<Engine::GameObject> target;

    // Some window is held right now.
    static bool IsAnyBeingGrabbed();

    bool IsGrabbing() const override { return isGrabbing; }

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

    // World point of the pointer at the press, and target minus it.
    Engine::Vec2 StartGrabPosition() const { return startGrabPosition; }
    Engine::Vec2 Offset() const { return offset; }

    // Screen points become world points this far in front of the camera.
    static constexpr float kPointerDepth = 100;

private:
    Engine::Camera* Camera();
    Engine::Vec2 PointerWorld(Engine::Vec2 screen);
    void Leave();

    // Shared by every scene; a window leaves it when disabled (destruction included).
    static std::vector<Engine::ObjectId>& draggedWindows();

    bool isGrabbing = false;
    Engine::Vec2 startGrabPosition;
    Engine::Vec2 offset;
    Engine::Ref<Engine::Camera> cam;
};

}  // namespace Game
