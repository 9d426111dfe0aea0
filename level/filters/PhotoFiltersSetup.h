#pragma once
// Puts the colour filters and the magnifier into a level scene: the loader's filter step reads
// the content pack's photo filters database, and the heads-up interface gets the magnifier's
// switch with its lens (off until switched on).
//
//     Game::PhotoFilters::PhotoFiltersSetup::AddTo(hud);   // after the loader exists
#include <memory>

namespace Engine {
class GameObject;
}

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::PhotoFilters {

struct PhotoFiltersDatabase;

class PhotoFiltersSetup {
public:
    struct Parts {
        Engine::GameObject* lens = nullptr;    // the MagnifyGlass object, inactive
        Engine::GameObject* mask = nullptr;    // the MagnifyGlassMask object
        Engine::GameObject* toggle = nullptr;  // the MagnifyGlassEnableButton object
    };

    // hud: an overlay canvas. loader: the scene's loader; the scene's one when null.
    static Parts AddTo(Engine::GameObject& hud, LevelEditor::LevelLoader* loader = nullptr);
    // Fills the loader's filter step from database (null: the step finds nothing and the level
    // shows ungraded).
    static void InstallLoaderHook(LevelEditor::LevelLoader& loader, std::shared_ptr<PhotoFiltersDatabase> database);
    // The lens, its mask and its switch below hud.
    static Parts BuildMagnifier(Engine::GameObject& hud);

    // The lens covers this part of the screen's height at every zoom.
    static constexpr float kLensScreenHeightFraction = 0.36f;
};

}  // namespace Game::PhotoFilters
