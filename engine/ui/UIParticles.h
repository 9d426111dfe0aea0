#pragma once
// A burst of UI particles that fly from the emitter to an attractor. Each particle that
// reaches the attractor raises onParticleArrived; the last one also raises onAllArrived
// (a burst of none raises only onAllArrived, on the next update). With a sprite set, each
// particle in flight is drawn as a UI image below the emitter.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {

class UIParticles : public Component {
public:
    struct Particle {
        Vec3 position;
        float age = 0;  // seconds since the burst; negative while still waiting to leave
        bool arrived = false;
    };

    Ref<GameObject> attractor;  // particles fly to its position
    // Seconds from leaving the emitter to reaching the attractor.
    float flightTime = 0.8f;
    // The particles leave one after another over this many seconds.
    float emissionSpread = 0.4f;
    // How far (in the emitter's units) the burst scatters before it turns to the attractor.
    float scatterRadius = 60.f;

    std::shared_ptr<Sprite> sprite;
    Vec2 particleSize{56, 56};

    Event<> onParticleArrived;
    Event<> onAllArrived;

    // Sets the burst size for the next Play (negative counts as none).
    void SetBurst(std::int32_t count);
    std::int32_t BurstCount() const { return burstCount; }
    // Starts a new burst from the emitter's position; a burst still running is dropped.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Particles of the running burst that have not arrived yet.
    std::int32_t InFlight() const;
    const std::vector<Particle>& Particles() const { return particles; }

    void Update() override;

private:
    void SyncVisuals();
    void HideVisuals();

    std::vector<Ref<GameObject>> visuals;
    std::vector<Particle> particles;
    std::vector<Vec3> scatter;
    Vec3 origin;
    std::int32_t burstCount = 0;
    bool playing = false;
};

}  // namespace Engine
