#pragma once
// What the level build hands to the level's registries and to the camera. Each registry (the
// hidden objects, the snaps, the fairies, the photo filters, the help hint, the tutorial, the
// level camera) fills in its own entries on the scene's loader when it is created; an entry
// left empty skips that part of the build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/saving/LevelProgressData.h"
#include "engine/base/Math.h"
#include "level/records/HiddenFairiesData.h"
#include "level/records/PhotoSetData.h"

namespace Engine::Gfx {
class Texture;
}

namespace Game {
class Entity;
struct EntityDefinition;
}  // namespace Game

namespace Game::LevelEditor {

struct LevelBuildHooks {
    // Whether a snap's thumbnail exists yet; asked once a frame until it says so.
    using ThumbnailReady = std::function<bool()>;

    // --- removing the previous build
    std::function<void()> cleanHiddenObjects;
    std::function<void()> cleanSnaps;

    // --- snaps: builds one snap (marked completed when asked), added to the snap registry,
    // run-time only; the answer tells when its thumbnail is drawn (empty: at once).
    std::function<ThumbnailReady(const Project::SavingSystem::PhotoSetData& record, bool completed)> buildSnap;

    // --- hidden objects and fairies
    std::function<void(const std::shared_ptr<EntityDefinition>& definition)> registerHiddenObject;
    std::function<void(const std::vector<Entity*>& found)> preregisterHiddenObjectsAsFound;
    std::function<void(const Project::SavingSystem::HiddenFairiesData& fairies,
                       const std::shared_ptr<Project::SavingSystem::LevelProgressData>& progress)>
        setupFairies;

    // --- the finish
    // The colour lookup of a filter name; null when the name has no lookup ("NO_LUT", unknown).
    std::function<std::shared_ptr<Engine::Gfx::Texture>(const std::string& filterName)> filterLookup;
    std::function<void()> refreshHelp;
    std::function<void()> setupTutorial;

    // --- the level camera
    std::function<void(const Engine::Bounds& bounds)> setGameplayBounds;
    // Turns the size into the camera's zoom and applies it at once.
    std::function<void(float orthographicSize)> setTargetOrthographicSize;
    // The editor camera's target and current zoom (0 closest to 1 farthest).
    std::function<void(float zoomValue)> setZoomValue;
};

}  // namespace Game::LevelEditor
