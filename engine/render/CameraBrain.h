#pragma once
// Drives the Camera on its own object from the live virtual camera (see VirtualCamera.h).
// Once a frame, after every late update (so whatever moved a virtual camera this frame is
// seen), it places the camera: on the live one's pose, or part way there while a blend runs.
// When the live camera changes, the view blends from where it is at that moment (the middle
// of a blend included) to the new one, by the new camera's blend or the default. The first
// live camera after the brain is enabled is cut to. With no virtual camera enabled the camera
// is left where it is. The camera's z is never touched.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {

class Camera;
class World;

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    // Blends run on real time, not on the scaled game clock.
    bool unscaledTime = false;
    // The new live camera, then the one before it (null when there was none).
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    // Places the camera for a frame of dt seconds (the engine calls it once a frame).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose CurrentPose(const Camera& camera) const;
    void Apply(Camera& camera, const CameraPose& pose) const;

    Ref<VirtualCamera> active_;
    CameraPose from_;
    CameraBlend blend_;
    float elapsed_ = 0;
    bool blending_ = false;
    bool hadActive_ = false;  // a live camera was followed since the brain was enabled
    World* world_ = nullptr;
    int hook_ = 0;
};

}  // namespace Engine
