#pragma once
// A story level's marker on the main menu's story map. While the level is locked it shows a
// lock badge with the number of objectives it asks for and does not take clicks; a level whose
// three objectives are met in its current progress shows the completed mark (half transparent
// while only its archive remembers a completion). Clicking an unlocked marker opens the level
// popup (LevelSelectedView) for its level and switches the marker's camera on.
//
// The marker's object holds, somewhere below it: a WorldClickable (with a collider), a
// LockImageObjectWithLabel and a CompletedLevelImage. Refresh runs each time the marker
// becomes active.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "level/database/DesignedLevelMetaData.h"

namespace Game {
class WorldClickable;
}
namespace Game::UI::MainMenu {
class LockImageObjectWithLabel;
class CompletedLevelImage;
}  // namespace Game::UI::MainMenu

namespace Game::UI::LevelSelector {

class LevelButton : public Engine::Component {
public:
    // ---- set by whoever places the marker ----
    std::shared_ptr<LevelEditor::DesignedLevelMetaData> data;
    // The marker's camera: an object whose virtual camera is live while it is active. May be
    // empty.
    Engine::Ref<Engine::GameObject> vCam;

    // ---- found below the marker when first needed ----
    Engine::Ref<WorldClickable> clickable;
    Engine::Ref<MainMenu::LockImageObjectWithLabel> lockImageObjectWithLabel;
    Engine::Ref<MainMenu::CompletedLevelImage> completedLevelImage;

    const std::shared_ptr<LevelEditor::DesignedLevelMetaData>& Data() const { return data; }
    bool IsUnlocked() const { return isUnlocked; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Reads the save data again: lock badge, clickable and completed mark.
    void Refresh();
    // Opens the level popup for this level when it is unlocked and no popup is open.
    void Select();

    // A marker for level below parent at a world position: a round marker with the level's
    // number, its collider and click target, the lock badge and the completed mark.
    static LevelButton* Create(Engine::Transform& parent, std::shared_ptr<LevelEditor::DesignedLevelMetaData> level,
                               Engine::Vec3 position);

private:
    void FindParts();

    bool isUnlocked = false;
    std::uint64_t clickedId = 0;
    Engine::Ref<WorldClickable> subscribedClickable;
};

}  // namespace Game::UI::LevelSelector
