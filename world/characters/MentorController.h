#pragma once
// The mentor: an older figure that stands beside simple windows. Windows place it and scale it
// in and out; its drawn figure (target) is sized by the camera's orthographic size so it keeps
// its size on the screen.
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Game {

class MentorController : public Engine::Component {
public:
    static constexpr float kScaleSeconds = 0.5f;

    float scale = 0.2f;                     // figure size per unit of orthographic size
    Engine::Ref<Engine::GameObject> target;  // the drawn figure below the root

    // The last mentor created (null once it is gone).
    static MentorController* Instance() { return instance.Get(); }

    void Show();
    void Hide();
    // At the point's x and y, keeping its own z.
    void SetPosition(Engine::Vec3 point);
    void RefreshPosition();

    void Awake() override;
    void Start() override;

private:
    void ScaleTo(float to);

    static inline Engine::Ref<MentorController> instance;
    Engine::TweenHandle scaleTween;
};

}  // namespace Game
