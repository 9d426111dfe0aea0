/*
 * Between OnEnable and OnDisable a hook on the world calls Step each frame with scaled or real
 * delta time. Step compares the live virtual camera with the one held in active_, starts a cut or
 * a blend when they differ, then works out a pose and hands it to Apply. A blend's start pose and
 * settings are stored at the switch, while its target pose is read afresh each frame.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Easing.h"

namespace Engine {

void CameraBrain::OnEnable() {
    world_ = &World::Current();
    hadActive_ = false;
    blending_ = false;
    active_.Reset();
    // After every late update, before drawing: what moved a virtual camera this frame is seen.
    hook_ = world_->AddHook(World::Hook::PostLateUpdate, [this] {
        Step(unscaledTime ? world_->clock().unscaledDeltaTime : world_->clock().deltaTime);
    });
}

void CameraBrain::OnDisable() {
    // The hook captures this, so it has to go before the brain does. It is removed from the world
    // it was added to, whichever world is current by now.
    if (world_ && hook_) world_->RemoveHook(hook_);
    hook_ = 0;
    world_ = nullptr;
    blending_ = false;
}

CameraPose CameraBrain::CurrentPose(const Camera& camera) const {
    return {camera.transform().position().xy(), camera.transform().eulerAngles().z, camera.orthographicSize()};
}

void CameraBrain::Apply(Camera& camera, const CameraPose& pose) const {
    Transform& t = camera.transform();
    const Vec3 p = t.position();
    t.SetPosition({pose.position.x, pose.position.y, p.z});
    const Vec3 e = t.eulerAngles();
    if (e.z != pose.rotation) t.SetEulerAngles({e.x, e.y, pose.rotation});
    camera.SetOrthographicSize(pose.orthographicSize);
}

void CameraBrain::Step(float dt) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    VirtualCamera* live = VirtualCamera::Live();
    VirtualCamera* previous = active_.Get();
    if (live != previous) {
        active_ = live;
        if (live) {
            blend_ = live->blendIn.value_or(defaultBlend);
            // The negated test also turns a NaN time into a cut, so the division by blend_.time
            // below only sees positive values.
            const bool cut = !hadActive_ || blend_.style == CameraBlendStyle::Cut || !(blend_.time > 0);
            from_ = CurrentPose(*camera);  // mid-blend too: the view goes on from where it is
            elapsed_ = 0;
            blending_ = !cut;
            hadActive_ = true;
        } else {
            blending_ = false;
        }
        onCameraActivated.Invoke(live, previous);
        live = active_.Get();  // a listener may have switched cameras; the next frame sees it
        if (!live) return;
    }
    if (!live) return;

    CameraPose pose = live->Pose();
    if (blending_) {
        elapsed_ += std::max(0.0f, dt);
        // Half a second into a linear blend of 2 s, t is 0.25 and the view is a quarter of the
        // way.
        const float t = std::min(1.0f, elapsed_ / blend_.time);
        const float eased = blend_.style == CameraBlendStyle::Linear ? t : Evaluate(Ease::InOutCubic, t);
        pose = CameraPose::Lerp(from_, pose, eased);
        if (t >= 1) blending_ = false;
    }
    Apply(*camera, pose);
}

}  // namespace Engine
