/*
 * Plays a burst in which particles leave one after another, swing out from the emitter and curve
 * in to the attractor, or back to the origin when there is none. Play fills particles and scatter,
 * which share one index, and makes the images if a sprite is set. Update then advances ages and
 * positions, SyncVisuals copies them to the images, and the events are raised last.
 */
#include "engine/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UIParticles::SetBurst(std::int32_t count) { burstCount = std::max<std::int32_t>(0, count); }

void UIParticles::Play() {
    origin = transform().position();
    particles.assign(static_cast<std::size_t>(burstCount), Particle{});
    scatter.assign(particles.size(), Vec3{});
    // The spread is divided over the gaps between particles: 5 particles over 0.4 s leave 0.1 s
    // apart. A burst of one or none uses 0 and avoids a division by zero.
    const float step = burstCount > 1 ? emissionSpread / static_cast<float>(burstCount - 1) : 0.f;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i].position = origin;
        // The age starts at minus the delay: with a step of 0.1 the fourth particle starts at -0.3
        // and leaves once its age reaches 0.
        particles[i].age = -step * static_cast<float>(i);
        // A fixed fan keeps the burst the same each time and needs no random state.
        const float angle = 2.399963f * static_cast<float>(i);  // golden angle
        // The square root spreads the points evenly over the disc instead of crowding them at the
        // centre. With 2 particles and a radius of 60, r is 30 and then about 52.
        const float r = scatterRadius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(burstCount));
        scatter[i] = {std::cos(angle) * r, std::sin(angle) * r, 0};
    }
    playing = true;
    if (sprite) {
        // Images are made once and reused by later bursts of the same size or smaller.
        while (visuals.size() < particles.size()) {
            auto* go = GameObject::Create("Particle", &transform());
            auto* image = go->AddComponent<Image>();
            image->SetRaycastTarget(false);
            go->SetActive(false);
            visuals.emplace_back(go);
        }
        for (auto& v : visuals)
            if (auto* go = v.Get())
                if (auto* image = go->GetComponent<Image>()) {
                    image->SetSprite(sprite);
                    image->rectTransform()->SetSizeDelta(particleSize);
                }
    }
    SyncVisuals();
}

void UIParticles::SyncVisuals() {
    for (std::size_t i = 0; i < visuals.size(); ++i) {
        GameObject* go = visuals[i].Get();
        if (!go) continue;
        // Images left over from a larger burst fail the size test and are hidden.
        const bool flying = playing && i < particles.size() && particles[i].age >= 0 && !particles[i].arrived;
        if (flying) go->transform().SetPosition(particles[i].position);
        if (go->activeSelf() != flying) go->SetActive(flying);
    }
}

void UIParticles::HideVisuals() {
    for (auto& v : visuals)
        if (auto* go = v.Get(); go && go->activeSelf()) go->SetActive(false);
}

void UIParticles::Stop() {
    particles.clear();
    scatter.clear();
    playing = false;
    HideVisuals();
}

std::int32_t UIParticles::InFlight() const {
    if (!playing) return 0;
    return static_cast<std::int32_t>(
        std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return !p.arrived; }));
}

void UIParticles::Update() {
    if (!playing) return;
    const float dt = Time::deltaTime();
    const Vec3 target = attractor ? attractor->transform().position() : origin;
    // The floor keeps the division below valid when flightTime is zero or negative.
    const float flight = std::max(flightTime, 0.0001f);
    int arrivals = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        if (p.arrived) continue;
        p.age += dt;
        if (p.age < 0) continue;
        const float t = std::min(p.age / flight, 1.f);
        // Out along its scatter direction first, then pulled in: a quadratic curve.
        const Vec3 control = origin + scatter[i] * 2.f;
        const float u = 1.f - t;
        // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the doubled scatter in the control
        // point gives exactly one scatter offset, plus a quarter of the way to the target.
        p.position = origin * (u * u) + control * (2.f * u * t) + target * (t * t);
        if (t >= 1.f) {
            p.arrived = true;
            ++arrivals;
        }
    }
    // Listeners may stop or replay the burst; count first, then announce.
    const bool allDone = InFlight() == 0;
    SyncVisuals();
    // playing is tested before each call, so a listener that calls Stop ends the remaining
    // announcements.
    for (int i = 0; i < arrivals && playing; ++i) onParticleArrived.Invoke();
    if (allDone && playing) {
        playing = false;
        onAllArrived.Invoke();
    }
}

}  // namespace Engine
