/*
 * Swaps the listed sprites between the two shared base materials by lamp state; Refresh does
 * nothing by day, while SetMaterial applies at any time and skips empty handles.
 */
#include "world/entities/EntityAutoUnlitAtDark.h"

#include "core/startup/Global.h"
#include "world/daycycle/CurrentDayTime.h"

namespace Game {

void EntityAutoUnlitAtDark::Refresh(bool isLightOn) {
    if (CurrentDayTime::Get() == DayTimeType::Day) return;
    SetMaterial(isLightOn ? Global::BaseUnlitMaterial() : Global::BaseLitMaterial());
}

void EntityAutoUnlitAtDark::SetMaterial(Engine::SpriteMaterial material) {
    for (const auto& ref : spriteRenderers)
        if (Engine::SpriteRenderer* renderer = ref.Get()) renderer->SetMaterial(material);
}

}  // namespace Game
