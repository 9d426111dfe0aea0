#pragma once
// A piece of the user interface that the level world must not react through: while the
// pointer is over it or pressing it, the grabber picks nothing up and the level camera starts
// no drag. A finger lifted over the element keeps it counted until the pointer leaves it.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Game {

class BlockGrabberUIElement : public Engine::Component,
                              public Engine::IPointerEnterHandler,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerExitHandler,
                              public Engine::IPointerUpHandler {
public:
    // Some element carrying this component is entered or pressed right now.
    static bool IsAnyBeingTouched();

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    void Enter();
    void Leave();

    // Shared by every scene; an element leaves it when disabled (destruction included).
    static std::vector<Engine::ObjectId>& elements();
};

}  // namespace Game
