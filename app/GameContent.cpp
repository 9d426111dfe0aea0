/*
 * Makes the game's content known to the engine and sends the game into its start-up scene.
 * StartGame registers the asset kinds, checks the content, then registers templates and scenes.
 * Only after that can it choose where the start-up leads, because SetFirstScene refuses a name
 * that is not registered. The choice must be stored before "Startup" is loaded, since that scene's
 * builder reads it.
 */
#include "app/GameContent.h"

#include "app/CommandLine.h"
#include "app/scenes/GameScenes.h"
#include "app/templates/GlobalTemplate.h"
#include "core/audio/AudioAssetKinds.h"
#include "core/localization/LocalizationData.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/settings/SettingsServices.h"
#include "core/startup/DemoSettings.h"
#include "core/startup/GameParameters.h"
#include "core/startup/SystemStartup.h"
#include "engine/anim/AnimationAssetKinds.h"
#include "engine/data/Assets.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "foundation/tagging/TagAssetKinds.h"
#include "level/database/LevelsDatabase.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "world/characters/CharacterTemplates.h"
#include "world/content/EntityTemplates.h"
#include "world/grabbing/EntityReleasedParticles.h"
#include "world/zones/ZoneBackdrops.h"

namespace App {

// A new kind of data asset has to be added here, ahead of the Validate call in StartGame.
void RegisterContentKinds() {
    Engine::Assets::RegisterKind<Game::GameParameters>();
    Engine::Assets::RegisterKind<Game::DemoSettings>();
    Game::RegisterWorldAssetKinds();
    Game::RegisterCharacterAssetKinds();
    Game::RegisterZoneAssetKinds();
    Quellis::Tagging::RegisterAssetKinds();
    Engine::Assets::RegisterKind<Project::Localization::LocalizationData>();
    Game::Audio::RegisterAudioAssetKinds();
    Game::Settings::RegisterSettingsAssetKinds();
    Engine::RegisterAnimationAssetKinds();
    Game::LevelEditor::LevelsDatabase::RegisterAssetKinds();
    Game::PhotoFilters::PhotoFiltersDatabase::RegisterAssetKinds();
}

void StartGame(const std::string& firstScene, std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> firstLevel) {
    RegisterContentKinds();
    Engine::RegisterAnimatedSpriteProperties();
    // Problems in the content are only logged; the game starts all the same.
    for (const std::string& problem : Engine::Assets::Validate()) Engine::Log::Error("Content: " + problem);
    RegisterGlobalTemplates();
    Game::EntityTemplates::RegisterAll();
    Game::CharacterTemplates::RegisterAll();
    Game::ZoneBackdrops::RegisterAll();
    Game::RegisterModalWindowTemplates();
    RegisterGameScenes();
    Engine::Resources::Current().Register(Game::EntityReleasedParticles::kVfxResourcePath,
                                          Game::EntityReleasedParticles::BuildVfxTemplate);
    // A chosen level wins over firstScene. kLevelScene has to match the name RegisterGameScenes
    // gives the level scene.
    if (firstLevel) {
        SetFirstScene(kLevelScene);
        SetFirstLevel(std::move(firstLevel));
    } else if (!firstScene.empty() && !SetFirstScene(firstScene)) {
        // A refused name leaves the stored scene as it was, which is the main menu by default.
        Engine::Log::Error("There is no scene to start in named " + firstScene + "; the game starts at the main menu");
    }
    Game::SystemStartup::AutoExecute();
    Engine::SceneManager::Current().LoadScene("Startup");
}

}  // namespace App
