/*
 * Sets up the settings side of the global object: one function builds the PlayerPreferences
 * service with its float settings, the other registers the kinds of setting asset.
 */
#include "core/settings/SettingsServices.h"

#include "core/settings/BoolPreferenceParameter.h"
#include "core/settings/FloatPreferenceParameter.h"
#include "core/settings/IntPreferenceParameter.h"
#include "core/settings/PlayerPreferences.h"
#include "core/settings/StringPreferenceParameter.h"
#include "engine/data/Assets.h"

namespace Game::Settings {

// The parameters are added once the component exists, so its Awake must not count on them; Start
// is where they are used.
void BuildPlayerPreferences(Engine::GameObject& globalRoot) {
    auto* preferences =
        Engine::GameObject::Create("PlayerPreferences", &globalRoot.transform())->AddComponent<PlayerPreferences>();
    // This order is the start order. A null result would stay in the list and be logged by Start.
    for (const char* name : {kMusicVolumeAsset, kSfxVolumeAsset, kCursorSpeedAsset})
        preferences->parameters.push_back(Engine::Assets::Load<FloatPreferenceParameter>(name));
}

// A new setting class needs its own line here.
void RegisterSettingsAssetKinds() {
    Engine::Assets::RegisterKind<FloatPreferenceParameter>();
    Engine::Assets::RegisterKind<BoolPreferenceParameter>();
    Engine::Assets::RegisterKind<IntPreferenceParameter>();
    Engine::Assets::RegisterKind<StringPreferenceParameter>();
}

}  // namespace Game::Settings
