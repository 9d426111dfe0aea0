/*
 * Builds the day cycle's object tree from named assets and registers the asset kinds involved.
 * Create keeps the root inactive while it adds the clock, the controller and the light child, then
 * switches it on as the last step. Settings that fail to load are skipped, which leaves the
 * components' own defaults in place.
 */
#include "world/daycycle/DayCycleSetup.h"

#include <memory>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light2D.h"
#include "world/daycycle/DayCycleAmbientLight.h"
#include "world/daycycle/DayCycleLightGradient.h"
#include "world/daycycle/DayCycleTime.h"
#include "world/daycycle/DayCycleTimeSettings.h"
#include "world/daycycle/DayTimeController.h"
#include "world/daycycle/LampLightSettings.h"

namespace Game {

Engine::GameObject& DayCycleSetup::Create(std::string_view clockSettings, std::string_view lightGradient) {
    // Built inactive so that every field is in place when the components are created.
    Engine::GameObject* root = Engine::GameObject::Create("DayCycle");
    root->SetActive(false);
    auto* clock = root->AddComponent<DayCycleTime>();
    if (const auto settings = Engine::Assets::Load<DayCycleTimeSettings>(clockSettings)) clock->Apply(*settings);
    root->AddComponent<DayTimeController>();

    Engine::GameObject* lightObject = Engine::GameObject::Create("AmbientLight", &root->transform());
    auto* light = lightObject->AddComponent<Engine::Light2D>();
    light->SetType(Engine::LightType::Global);
    auto* ambient = lightObject->AddComponent<DayCycleAmbientLight>();
    ambient->ambientLight = light;
    if (const auto gradient = Engine::Assets::Load<DayCycleLightGradient>(lightGradient))
        ambient->lightGradient = gradient->lightGradient;

    // DayCycleAmbientLight::OnEnable looks up the clock and may evaluate the gradient straight
    // away, so light, gradient and clock settings must all be assigned before this.
    root->SetActive(true);
    return *root;
}

// Covers LampLightSettings too, although Create does not load it.
void RegisterDayCycleAssetKinds() {
    Engine::Assets::RegisterKind<DayCycleTimeSettings>();
    Engine::Assets::RegisterKind<DayCycleLightGradient>();
    Engine::Assets::RegisterKind<LampLightSettings>();
}

}  // namespace Game
