#pragma once
// The main menu's zone map as the content pack makes it: the zones of the default zone group
// side by side, each with its backdrop, the markers of its main story levels (each with a
// closer camera for its popup), its camera, its time of day and its shop point; the moving
// shop building; the zones' particles; and on the menu's canvas the paging arrows with the
// forward lock badge, the objective counter, the logo shown on the first zone and the level
// popup.
#include <string>

#include "engine/base/Math.h"

namespace Engine {
class Transform;
class GameObject;
}  // namespace Engine

namespace Game::UI::MainMenu {

class DisplayZonesController;

class ZoneMapBuilder {
public:
    // World units between zone centres: one backdrop's width.
    static constexpr float kZoneSpacing = 64;
    // What a zone camera shows on a wide screen (half the height, in world units).
    static constexpr float kZoneCameraSize = 6;
    static constexpr float kMarkerCameraSize = 4;

    // Builds the map in the scene being built, its overlay parts below canvas (a stretched
    // overlay canvas). Returns the map's controller.
    static DisplayZonesController* AddTo(Engine::Transform& canvas);

    // Where a zone's centre lies.
    static Engine::Vec2 ZoneCentre(int index) { return {index * kZoneSpacing, 0}; }
};

}  // namespace Game::UI::MainMenu
