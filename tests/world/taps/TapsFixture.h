#pragma once
// A level scene opened through the start-up ("Game_Loader", so the game is in level play)
// with a wallet, an item registry and a grabber, items made from templates in code, and fakes
// of the level loader's and the progress tracker's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/wallet/Inventory.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "tests/core/startup/SpineFixture.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"
#include "world/entities/LevelBuildState.h"
#include "world/grabbing/Grabber.h"
#include "core/saving/DesignedLevelQuery.h"
#include "world/taps/ILevelProgressTracker.h"
#include "tests/support/TestFader.h"

namespace TapTest {

using Engine::Vec2;
using Project::SavingSystem::LevelProgressData;

// The progress tracker as the level world sees it: two records and the openings it was told of.
struct FakeTracker : Game::ILevelProgressTracker {
    bool tracking = true;
    LevelProgressData current;
    LevelProgressData archived;
    std::vector<std::string> added;

    bool IsTracking() const override { return tracking; }
    const LevelProgressData* CurrentProgress() const override { return &current; }
    const LevelProgressData* ArchivedProgress() const override { return &archived; }
    void AddSpecialInteraction(const std::string& id) override {
        added.push_back(id);
        if (std::find(current.specialInteractionsCompletedGuis.begin(), current.specialInteractionsCompletedGuis.end(),
                      id) == current.specialInteractionsCompletedGuis.end())
            current.specialInteractionsCompletedGuis.push_back(id);
    }
};

inline Game::EntitySpritePartData Part(const char* name, bool active = true, int order = 0) {
    Game::EntitySpritePartData part;
    part.name = name;
    part.active = active;
    part.order = order;
    return part;
}

class TapsFixture : public SpineFixture {
protected:
    void SetUp() override {
        SpineFixture::SetUp();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);  // the content pack's categories and clips
        // The spine's global object, with a wallet below it.
        world.resources().Register("Global", [this](Engine::GameObject& root) {
            root.AddComponent<Game::Global>();
            auto* locator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            root.GetComponent<Game::Global>()->serviceLocator = locator;
            auto* sceneObject = Engine::GameObject::Create("SceneController", &root.transform());
            auto* tips = sceneObject->AddComponent<Game::TipsController>();
            tips->keys = tipKeys;
            sceneObject->AddComponent<Game::SceneController>()->tipsController = tips;
            Engine::GameObject::Create("Input", &root.transform())->AddComponent<Game::InputController>();
            Engine::GameObject::Create("Saves", &root.transform())
                ->AddComponent<Project::SavingSystem::SaveProgressManager>();
            Engine::GameObject::Create("Wallet", &root.transform())->AddComponent<Game::Inventory>();
            TestSupport::AddTestFader(root);
        });
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [](Engine::Scene&) {
                Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
                cam->SetTag("MainCamera");
                cam->transform().SetPosition({0, 0, -10});
                cam->AddComponent<Engine::Camera>();
                Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
                Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
            });
        Game::DesignedLevelQuery::SetQuery([this] { return storyLevel; });
        Game::LevelBuildState::SetQuery([this] { return building; });
        Game::ILevelProgressTracker::Install(&tracker);
    }

    void TearDown() override {
        Game::ILevelProgressTracker::Uninstall(&tracker);
        Game::DesignedLevelQuery::SetQuery({});
        Game::LevelBuildState::SetQuery({});
        Engine::Assets::SetRoot("");
        SpineFixture::TearDown();
    }

    // Opens the scene through the start-up and its faded change.
    void Open(const std::string& scene) {
        StartIn("Startup", scene);
        for (int i = 0; i < 400 && (Engine::SceneManager::Current().ActiveSceneName() != scene || Scenes().IsChangingScene());
             ++i)
            Frames(1);
        ASSERT_EQ(Engine::SceneManager::Current().ActiveSceneName(), scene);
    }

    // Registers a template "TapTest/<kind>" built from data (a plain body when it draws
    // nothing) whose own Entity refers to a definition of kind with the given categories.
    void Template(const std::string& kind, Game::EntityTemplateData data, std::vector<std::string> categories = {}) {
        if (data.visuals.empty()) data.visuals.push_back(Part("Body"));
        data.grabCollider.size = {1, 1};
        data.worldCollider.size = {1, 0.2f};
        auto d = Definition(kind, std::move(categories));
        world.resources().Register("TapTest/" + kind, [data, d](Engine::GameObject& root) {
            Game::EntityTemplates::Build(root, data);
            root.GetComponent<Game::Entity>()->definition = d;
        });
    }

    std::shared_ptr<Game::EntityDefinition> Definition(const std::string& kind, std::vector<std::string> categories = {}) {
        auto d = std::make_shared<Game::EntityDefinition>();
        d->template_ = "TapTest/" + kind;
        d->SetAssetName(kind);
        Game::EntityTagSet tags;
        for (auto& name : categories) tags.selectedTags.emplace_back(std::move(name));
        d->SetTagSet(tags);
        definitions[kind] = d;
        return d;
    }

    Game::Entity* Place(const std::string& kind, Vec2 at = {}) {
        auto it = definitions.find(kind);
        auto d = it != definitions.end() ? it->second : Definition(kind);
        return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
    }

    static Game::Inventory& Wallet() { return *Game::Global::Get<Game::Inventory>(); }

    // A drawn part of an item by name.
    static Engine::GameObject* PartOf(Game::Entity& item, const std::string& name) {
        for (const auto& child : item.Visuals()->children())
            if (child->GetName() == name) return child.get();
        return nullptr;
    }

    FakeTracker tracker;
    bool storyLevel = true;
    bool building = false;
    std::map<std::string, std::shared_ptr<Game::EntityDefinition>> definitions;
};

}  // namespace TapTest
