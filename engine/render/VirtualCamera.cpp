/*
 * Keeps the enabled virtual cameras of each world in a registry and picks the live one from it.
 * OnEnable stamps a camera with a rising number and appends it, OnDisable takes it out, and Live
 * scans the list that All resolves to pointers. The choice is made anew at each call, so a changed
 * priority counts at once.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Engine {

namespace {

// The enabled virtual cameras of one world, in the order they were enabled.
struct VirtualCameraRegistry {
    std::vector<Ref<VirtualCamera>> enabled;
    std::uint64_t nextOrder = 1;
};

VirtualCameraRegistry* FindRegistry() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<VirtualCameraRegistry>() : nullptr;
}

}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    float turn = std::fmod(b.rotation - a.rotation, 360.0f);
    // fmod leaves a turn between -360 and 360, and these two lines bring it within half a circle:
    // from 350 to 10 the difference of -340 becomes 20. Halfway then gives 360, as the result is
    // not wrapped.
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return {Vec2::Lerp(a.position, b.position, t), a.rotation + turn * t,
            Engine::Lerp(a.orthographicSize, b.orthographicSize, t)};
}

void VirtualCamera::SetOrthographicSize(float size) {
    // Negating the comparison refuses NaN too, which would slip past a plain size <= 0 test.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Warning("A virtual camera's orthographic size must be positive; kept " + std::to_string(orthographicSize_),
                     GetName());
        return;
    }
    orthographicSize_ = size;
}

CameraPose VirtualCamera::Pose() const {
    return {transform().position().xy(), transform().eulerAngles().z, orthographicSize_};
}

void VirtualCamera::OnEnable() {
    auto& registry = World::Current().GetSystem<VirtualCameraRegistry>();
    enabledOrder_ = registry.nextOrder++;
    registry.enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
    // Without a world or a registry there is no list to leave.
    if (auto* registry = FindRegistry())
        std::erase_if(registry->enabled, [this](const Ref<VirtualCamera>& r) { return r == this || !r; });
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* cam : All())
        if (!best || cam->priority_ > best->priority_ ||
            (cam->priority_ == best->priority_ && cam->enabledOrder_ > best->enabledOrder_))
            best = cam;
    return best;
}

std::vector<VirtualCamera*> VirtualCamera::All() {
    std::vector<VirtualCamera*> out;
    if (auto* registry = FindRegistry())
        for (const auto& ref : registry->enabled)
            if (VirtualCamera* cam = ref.Get()) out.push_back(cam);
    return out;
}

}  // namespace Engine
