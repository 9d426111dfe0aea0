#include "level/indicators/LevelIndicators.h"

#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::Common {

namespace {

// On a 1920 x 1080 heads-up canvas: a row centred at the top edge, between the snap list at the
// top left and the counters at the top right. Each badge hangs from its top edge, so its pop
// (twice its size) grows down into the screen rather than off it.
constexpr float kBadgeSize = 116;
constexpr float kBadgeSpacing = 140;
constexpr float kTopMargin = 20;

template <class Kind>
Kind* Badge(Engine::GameObject& hud, const char* name, const char* art, float x) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &hud.transform());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({kBadgeSize, kBadgeSize});
    rect->SetAnchoredPosition({x, -kTopMargin});
    auto* image = go->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    if (Engine::Gfx::GraphicsDevice::Current()) image->SetSprite(Engine::Sprite::Load(art));
    return go->AddComponent<Kind>();
}

}  // namespace

LevelIndicators LevelIndicators::AddTo(Engine::GameObject& hud, Tutorials::TutorialsController* tutorials) {
    LevelIndicators built;
    built.hidden = Badge<CompletedHiddenObjectiveUI>(hud, "HiddenObjectsObjective", "art/indicators/badge_hidden.svg",
                                                     -kBadgeSpacing);
    built.snaps = Badge<CompletedSnapsObjectiveUI>(hud, "SnapsObjective", "art/indicators/badge_snaps.svg", 0);
    built.fairies =
        Badge<CompletedFairiesObjectiveUI>(hud, "FairiesObjective", "art/indicators/badge_fairies.svg", kBadgeSpacing);

    built.banner = LevelNameIntroDisplay::AddTo(hud, tutorials);
    return built;
}

}  // namespace Game::UI::Common
