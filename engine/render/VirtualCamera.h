#pragma once
// A virtual camera: a placement (its object's world x, y and z turn) and an orthographic size
// that the real camera takes on while this one is live. Many may exist; the enabled one with
// the highest priority is live, and among equals the one enabled last, so switching an object
// on is enough to hand it the view. A CameraBrain on the real camera follows the live one and
// blends between them.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {

enum class CameraBlendStyle {
    Cut,        // the view jumps at once
    EaseInOut,  // slow out of the old view, slow into the new one
    Linear,
};

// How the view moves to a newly live virtual camera.
struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2;  // seconds; 0 or less cuts
};

// What a camera shows: where it is, how it is turned, how much it sees.
struct CameraPose {
    Vec2 position{0, 0};
    float rotation = 0;  // degrees about z
    float orthographicSize = 5;

    // The way round the shorter turn.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

class VirtualCamera : public Component {
public:
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Half the view's height in world units, as for Camera.
    float orthographicSize() const { return orthographicSize_; }
    // A size that is not positive and finite is refused (logged) and the old one kept.
    void SetOrthographicSize(float size);

    // How the view arrives here; unset = the brain's default blend.
    std::optional<CameraBlend> blendIn;

    CameraPose Pose() const;

    // The live virtual camera of the current world, or null when none is enabled.
    static VirtualCamera* Live();
    // Enabled virtual cameras of the current world in the order they were enabled.
    static std::vector<VirtualCamera*> All();

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    float orthographicSize_ = 5;
    std::uint64_t enabledOrder_ = 0;  // later enables win ties
};

}  // namespace Engine
