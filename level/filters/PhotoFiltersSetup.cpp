/*
 * Gives the level loader its filter lookup and builds the magnifier's objects in code. The lens
 * and mask are made without a parent, while the drag handle and the switch go below the heads-up
 * canvas; the parts then reach each other through the fields set here. Lens and mask are inactive
 * while they are assembled, because their components read those fields in Awake.
 */
#include "level/filters/PhotoFiltersSetup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/filters/MagnifyGlass.h"
#include "level/filters/MagnifyGlassEnableButton.h"
#include "level/filters/MagnifyGlassMask.h"
#include "level/filters/MagnifyGlassView.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "level/loading/LevelLoader.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/DraggableWindow.h"

namespace Game::PhotoFilters {

namespace {

constexpr const char* kMaskSprite = "art/filters/lens_mask.svg";
constexpr const char* kRingSprite = "art/filters/lens_ring.svg";
constexpr const char* kOnIcon = "art/filters/magnifier_on.svg";
constexpr const char* kOffIcon = "art/filters/magnifier_off.svg";
// The lens pictures are 256 pixels across and stand for one unit at a scale of one.
constexpr float kLensPixels = 256;
constexpr const char* kSortingLayer = "Topmost";

// Without a graphics device this gives null, and the objects are still built, just without
// pictures. The middle pivot keeps ring and mask centred on the lens as they scale.
std::shared_ptr<Engine::Sprite> LensSprite(const char* path) {
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    return Engine::Sprite::LoadWithPivot(path, {0.5f, 0.5f}, kLensPixels);
}

std::shared_ptr<Engine::Sprite> Icon(const char* path) {
    return Engine::Gfx::GraphicsDevice::Current() ? Engine::Sprite::Load(path) : nullptr;
}

// Makes one picture of the lens. The layer keeps it out of the lens camera's view, and order
// stacks pictures of the same sorting layer: the ring at 1 lies over the magnified view at 0.
Engine::SpriteRenderer* LensPicture(Engine::Transform& parent, const char* name, int order) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    go->SetLayer(UI::Misc::MagnifyGlass::kLensLayer);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSortingLayerName(kSortingLayer);
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace

PhotoFiltersSetup::Parts PhotoFiltersSetup::AddTo(Engine::GameObject& hud, LevelEditor::LevelLoader* loader) {
    if (!loader) loader = LevelEditor::LevelLoader::Instance();
    // With no loader passed and none registered, the filter step is skipped and the magnifier is
    // still built.
    if (loader) InstallLoaderHook(*loader, PhotoFiltersDatabase::LoadDefault());
    return BuildMagnifier(hud);
}

void PhotoFiltersSetup::InstallLoaderHook(LevelEditor::LevelLoader& loader, std::shared_ptr<PhotoFiltersDatabase> database) {
    // The lambda holds its own shared pointer, so the database lives as long as the hook does.
    // Both a missing database and an unknown name end in the warning and null.
    loader.hooks.filterLookup = [database](const std::string& name) -> std::shared_ptr<Engine::Gfx::Texture> {
        const PhotoFilterData* filter = database ? database->Get(name) : nullptr;
        if (!filter) {
            Engine::Log::Warning("The level's colour filter '" + name +
                                     "' is not in the photo filters database; the level shows without one",
                                 "PhotoFiltersDatabase");
            return nullptr;
        }
        // The entry without a strip also gives null here, but as a known name it causes no
        // warning.
        return filter->Lut();
    };
}

PhotoFiltersSetup::Parts PhotoFiltersSetup::BuildMagnifier(Engine::GameObject& hud) {
    Parts parts;
    // A size at the usual view (half height 1): the mask rescales both with the camera.
    const float scale = 2 * kLensScreenHeightFraction;

    Engine::GameObject* lens = Engine::GameObject::Create("MagnifyGlass");
    // Switched off before any component is added, so that their Awake waits until the lens is
    // first switched on, when radius, lens and picture are set.
    lens->SetActive(false);
    auto* glass = lens->AddComponent<UI::Misc::MagnifyGlass>();
    Engine::GameObject* visuals = Engine::GameObject::Create("Lens", &lens->transform());
    visuals->SetLayer(UI::Misc::MagnifyGlass::kLensLayer);
    // The scale is 2 * 0.36 = 0.72. A view of half height 1 is 2 units high, so the one-unit
    // picture covers 36% of it; at half height 5 it is rescaled to 3.6 of 10 units.
    visuals->transform().SetLocalScale({scale, scale, scale});
    glass->visuals = visuals;
    // Half of the one-unit picture. MagnifyGlassView divides by twice this value to size its
    // sprite, so the two must change together.
    glass->radius = 0.5f;

    Engine::SpriteRenderer* view = LensPicture(visuals->transform(), "View", 0);
    // The view gets its sprite later, in MagnifyGlassView::Awake. The texture is square, and the
    // mask cuts it to the shape of the lens.
    view->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    LensPicture(visuals->transform(), "Ring", 1)->SetSprite(LensSprite(kRingSprite));
    auto* magnified = lens->AddComponent<UI::Misc::MagnifyGlassView>();
    magnified->lens = glass;
    magnified->picture = view;

    // The finger holds the lens through a clear rectangle kept over it, behind the buttons.
    Engine::GameObject* handle = Engine::GameObject::Create("Magnifier Handle", &hud.transform());
    handle->transform().SetSiblingIndex(0);
    auto* handleRect = handle->AddComponent<Engine::RectTransform>();
    auto* handleImage = handle->AddComponent<Engine::Image>();
    handleImage->SetColor(Engine::Color(1, 1, 1, 0));
    handle->AddComponent<BlockGrabberUIElement>();
    // The target is the lens, so a drag on the handle is meant for the lens object rather than for
    // the handle.
    handle->AddComponent<DraggableWindow>()->target = lens;
    handle->SetActive(false);
    glass->handle = handleRect;

    // Made inactive so that the mask takes its scales once its fields are set.
    Engine::GameObject* maskObject = Engine::GameObject::Create("MagnifyGlassMask");
    maskObject->SetActive(false);
    // The same starting scale as the visuals. Both are later multiplied by the same factor, so a
    // difference here would show at every zoom as a picture that does not fit its mask.
    maskObject->transform().SetLocalScale({scale, scale, scale});
    auto* mask = maskObject->AddComponent<Engine::SpriteMask>();
    mask->SetSprite(LensSprite(kMaskSprite));
    // Stays off until the follower's LateUpdate finds the lens active.
    mask->SetEnabled(false);
    auto* follower = maskObject->AddComponent<Scripts::Utils::MagnifyGlassMask>();
    follower->center = lens;
    follower->parent = visuals;
    follower->mask = mask;
    // Awake now records 0.72 for both the mask and the visuals. They keep that size until
    // RefreshScale runs at the next settled view.
    maskObject->SetActive(true);

    // Below the grabbing switch in the top right corner.
    Engine::GameObject* toggleObject = Engine::GameObject::Create("Magnifier Toggle", &hud.transform());
    auto* rect = toggleObject->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    // Measured from the top right corner, the two offsets make a square of 136 by 136 that starts
    // 40 in from the right edge and 192 below the top.
    rect->SetOffsetMin({-176, -328});
    rect->SetOffsetMax({-40, -192});
    auto* icon = toggleObject->AddComponent<Engine::Image>();
    toggleObject->AddComponent<Engine::Button>();
    toggleObject->AddComponent<BlockGrabberUIElement>();
    // Added after the Button, because Awake looks that button up once and subscribes to its click.
    auto* toggle = toggleObject->AddComponent<UI::Misc::MagnifyGlassEnableButton>();
    toggle->icon = icon;
    toggle->enabledIcon = Icon(kOnIcon);
    toggle->disabledIcon = Icon(kOffIcon);
    toggle->magnifyGlass = lens;
    // Matches the inactive lens right away; Start sets the icon again from the lens's state.
    icon->SetSprite(toggle->disabledIcon);

    parts.lens = lens;
    parts.mask = maskObject;
    parts.toggle = toggleObject;
    return parts;
}

}  // namespace Game::PhotoFilters
