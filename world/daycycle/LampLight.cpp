#include "world/daycycle/LampLight.h"

#include <memory>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light2D.h"
#include "world/daycycle/DayTimeOnlyObject.h"
#include "world/daycycle/LampLightSettings.h"
#include "world/daycycle/LightObject.h"

namespace Game {

Engine::GameObject& LampLight::MakeLightPart(Engine::GameObject& part) {
    const std::shared_ptr<LampLightSettings> settings = Engine::Assets::Load<LampLightSettings>(kSettingsName);
    // A missing file is logged by the loader; the lamp still shines with the built-in values.
    return MakeLightPart(part, settings ? *settings : LampLightSettings{});
}

Engine::GameObject& LampLight::MakeLightPart(Engine::GameObject& part, const LampLightSettings& settings) {
    part.AddComponent<LightObject>();
    Engine::GameObject* glow = Engine::GameObject::Create("Glow", &part.transform());
    glow->SetActive(false);
    auto* light = glow->AddComponent<Engine::Light2D>();
    light->SetType(Engine::LightType::Point);
    light->SetColor(settings.color);
    light->SetIntensity(settings.intensity);
    light->SetRadii(settings.innerRadius, settings.outerRadius);
    light->SetFalloff(settings.falloff);
    // Evening and night only: the defaults of a day-time-only object.
    part.AddComponent<DayTimeOnlyObject>()->target = glow;
    return *glow;
}

}  // namespace Game
