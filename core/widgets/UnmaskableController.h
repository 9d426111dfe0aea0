#pragma once
// The pulsing highlight hole of the tutorial window: it sits over a target and follows it.
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class UnmaskableController : public Engine::Component {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 1.5f;

    Engine::Ref<Engine::RectTransform> unmaskRect;  // the hole
    Engine::Ref<Engine::Image> image;               // the hole's picture

    void Start() override;
    void LateUpdate() override;

    void SetPosition(Engine::GameObject* target, bool keepUpdatingPosition);
    void SetSize(float width, float height);
    void SetSize(float size) { SetSize(size, size); }
    void SetCustomSprite(std::shared_ptr<Engine::Sprite> picture);

    bool KeepUpdatingPosition() const { return keepUpdatingPosition; }

private:
    void PlaceAt(const Engine::Transform& t);

    bool keepUpdatingPosition = false;
    Engine::Ref<Engine::GameObject> target;
};

}  // namespace Game
