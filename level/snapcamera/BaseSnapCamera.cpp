/*
 * Runs the on-screen snap frame: opens and closes it, works out which items it encloses, and
 * drives a timed shot whose content the subclass supplies. Update keeps frameWorldBounds and
 * entitiesInsideFrame current; TakeSnap refreshes them once more, then calls PreSnapPreparation,
 * VerifyPreSnapData and PreSnapAnimation, and the timeline calls OnSnapFlash later. Two flags keep
 * shots apart: shutterLocked_ bars a press, while shotStepsPending_ records that a started
 * timeline has yet to reach its last step, even if the camera has closed meanwhile.
 */
#include "level/snapcamera/BaseSnapCamera.h"

#include <string>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/ToastModalWindow.h"
#include "core/scenes/Fader.h"
#include "core/startup/Global.h"
#include "engine/anim/Tween.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/BoundsExtension.h"
#include "world/characters/MainCharacterAnimations.h"
#include "world/colliders/GrabCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"

namespace Game::PhotoSets {

namespace {

using Audio::Audios;
using Project::Localization::VennickLocalization;

// The global service, or one in the scene when there is no global object (tools and tests).
template <class T>
T* FindService() {
    // A ready global object that lacks the service also falls through to the scene search.
    if (Global::IsReady())
        if (auto* service = Global::Get<T>()) return service;
    return Engine::FindObjectOfType<T>();
}

void SetSnapAim(bool aiming) {
    if (auto* character = MainCharacterAnimations::Instance()) character->SetSnapAim(aiming);
}

}  // namespace

void BaseSnapCamera::Awake() {
    RefreshCamera();
    // Through the virtual slots, so the subclass's shot and cancel run.
    if (auto* button = takeSnapButton.Get()) button->onClick.Subscribe(*this, [this] { TakeSnap(); });
    if (auto* button = cancelButton.Get()) button->onClick.Subscribe(*this, [this] { Cancel(); });
}

void BaseSnapCamera::Update() { UpdateStatus(); }

void BaseSnapCamera::RefreshCamera() {
    camera_ = Engine::Camera::Main();
    // The camera's canvas stands in front of the main camera, which may not have existed yet
    // when the canvas was built.
    Engine::RectTransform* f = frame.Get();
    Engine::Canvas* canvas = f ? f->rootCanvas() : nullptr;
    // Only a camera-space canvas needs a world camera, and the root is placed again only when that
    // camera has changed, because every opening passes through here.
    if (canvas && camera_ && canvas->renderMode() == Engine::CanvasRenderMode::ScreenSpaceCamera &&
        canvas->worldCamera() != camera_.Get()) {
        canvas->SetWorldCamera(camera_.Get());
        canvas->PlaceRoot();
    }
}

bool BaseSnapCamera::IsOpen() const { return gameObject().activeSelf(); }

void BaseSnapCamera::Open() {
    // Only an input controller that exists and is inactive blocks the opening; with none found,
    // the camera opens.
    if (auto* input = FindService<InputController>(); input && !input->IsActive()) return;
    RefreshCamera();
    Engine::Transform& t = transform();
    // Starting from zero makes every opening grow in again, whatever scale the last one ended at.
    t.SetLocalScale({0, 0, 0});
    if (Engine::Camera* camera = Camera())
        t.SetPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, kCameraDepth}));
    Engine::Tween::Scale(t, {1, 1, 1}, kOpenScaleDuration);
    gameObject().SetActive(true);
    // The last step of a shot hides the frame while the camera object stays open, so the next
    // opening has to show it again.
    if (auto* f = frame.Get()) f->gameObject().SetActive(true);
    if (auto* photo = previewObject.Get()) photo->transform().SetLocalScale({0, 0, 0});
    // A shot cancelled before its flash still owns the shutter until that flash has run.
    SetShutterLocked(shotStepsPending_);
    SetSnapAim(true);
}

void BaseSnapCamera::Close() {
    if (auto* photo = previewObject.Get()) photo->SetActive(false);
    gameObject().SetActive(false);
    // With flash steps pending the lock stays on, and the timeline's last step releases it if it
    // finds the camera closed. Unlocking here would let a quick reopening start a second timeline
    // over the first.
    if (!shotStepsPending_) SetShutterLocked(false);
    SetSnapAim(false);
}

void BaseSnapCamera::Cancel() { Close(); }

// Flag and button change together; TakeSnap tests the flag because it can also be called without
// the button.
void BaseSnapCamera::SetShutterLocked(bool locked) {
    shutterLocked_ = locked;
    if (auto* button = takeSnapButton.Get()) button->SetInteractable(!locked);
}

void BaseSnapCamera::RefreshData() {
    Engine::RectTransform* f = frame.Get();
    Engine::Camera* camera = Camera();
    if (!camera) {
        RefreshCamera();
        camera = Camera();
    }
    if (!f || !camera) {
        // An emptied box keeps a position from an earlier refresh from being used as if it were
        // current.
        frameWorldBounds = {};
        return;
    }
    const Engine::Vec3 p = f->transform().position();
    // The frame's x and y are projected from the z = 0 plane, so s.z is the depth at which the
    // corner must be turned back into world space.
    const Engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    // The canvas scale for the screen, half from its width and half from its height.
    const float a = static_cast<float>(Engine::Screen::width()) / kReferenceWidth * 0.5f +
                    static_cast<float>(Engine::Screen::height()) / kReferenceHeight * 0.5f;
    const Engine::Vec2 size = f->size();
    const float scale = f->transform().localScale().x;
    const Engine::Vec3 corner = camera->ScreenToWorldPoint({s.x - a * size.x * scale, s.y - a * size.y * scale, s.z});
    frameWorldBounds.center = {p.x, p.y, 0};
    // The corner lies a full frame size from the centre, not half, so halving the distance gives
    // the extents. With a = 1 and scale 1, a frame 400 wide puts the corner 400 pixels to the
    // left, and the extent covers 200 of them.
    frameWorldBounds.extents = {(p.x - corner.x) * 0.5f, (p.y - corner.y) * 0.5f, 0.5f};
}

void BaseSnapCamera::UpdateStatus() {
    RefreshData();
    // Cleared before the registry is looked up, so a scene without one reports no framed items
    // instead of the previous ones.
    entitiesInsideFrame.clear();
    auto* registry = InstancedEntities::Instance();
    if (!registry) return;
    const auto items = registry->Elements();
    for (const Engine::Ref<Entity>& ref : *items) {
        Entity* entity = ref.Get();
        if (!entity) continue;
        Grabbable* grabbable = entity->Grabbable();
        GrabCollider* grab = grabbable ? grabbable->GrabCollider() : nullptr;
        Engine::Collider2D* collider = grab ? grab->Collider() : nullptr;
        // An item that cannot be grabbed, or has no grab collider, has no bounds to test and so
        // never counts as framed.
        if (!collider) continue;
        if (Quellis::Utils::BoundsExtension::ContainsOtherBounds(frameWorldBounds, collider->WorldBounds()))
            entitiesInsideFrame.emplace_back(entity);
    }
}

// An item may be destroyed after the refresh that listed it, which leaves its reference empty;
// those are dropped. The result holds raw pointers, so use it at once and do not store it.
std::vector<Entity*> BaseSnapCamera::LiveEntitiesInsideFrame() const {
    std::vector<Entity*> live;
    live.reserve(entitiesInsideFrame.size());
    for (const Engine::Ref<Entity>& ref : entitiesInsideFrame)
        if (Entity* entity = ref.Get()) live.push_back(entity);
    return live;
}

bool BaseSnapCamera::IsFrameInsideViewport() {
    RefreshData();
    Engine::Camera* camera = Camera();
    if (!camera || !frame) return false;
    const Engine::Vec3 c = frameWorldBounds.center, e = frameWorldBounds.extents;
    for (const Engine::Vec2 sign : {Engine::Vec2{-1, -1}, Engine::Vec2{1, -1}, Engine::Vec2{1, 1}, Engine::Vec2{-1, 1}}) {
        const Engine::Vec3 v = camera->WorldToViewportPoint({c.x + sign.x * e.x, c.y + sign.y * e.y, c.z});
        // The view spans 0 to 1 on both axes. Negating the in-range test, rather than testing for
        // out of range, also makes a NaN coordinate count as outside.
        if (!(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)) return false;
    }
    return true;
}

void BaseSnapCamera::ShowToast(const char* headerTerm, const char* bodyTerm, bool danger) {
    ToastModalWindow* toast = ToastModalWindow::Create(true);
    if (!toast) return;
    toast->SetHeader(VennickLocalization::GetTranslation("Menu_Common", headerTerm))
        .SetBody(VennickLocalization::GetTranslation("Menu_Game", bodyTerm))
        .SetIcon(danger ? ModalButtonType::Danger : ModalButtonType::Warning)
        .Show();
}

void BaseSnapCamera::TakeSnap() {
    // One shot a time: the lock holds from an accepted press until the camera closes.
    if (shutterLocked_ || !IsOpen()) return;
    if (!IsFrameInsideViewport()) {
        ShowToast("MENU_COMMON_ERROR", "MENU_NOTIFICATION_CAMERA_FRAME_OUTSIDE_VIEWPORT", true);
        return;
    }
    // The framed items as of now, not of the last frame's refresh.
    UpdateStatus();
    PreSnapPreparation();
    // A refusal leaves before the lock is set, so the player can reframe and press again at once.
    if (!VerifyPreSnapData()) return;
    SetShutterLocked(true);
    PreSnapAnimation();
    RunShotTimeline();
}

void BaseSnapCamera::RunShotTimeline() {
    // Set before the sequence starts, so a Close at any moment of the shot sees that steps are
    // still to come.
    shotStepsPending_ = true;
    // Bound to no owner: the flash is the fader's, which outlives the scene, so it is always
    // uncovered; the camera's own steps test that the camera is still there.
    Engine::Ref<BaseSnapCamera> self(this);
    Engine::Sequence shot;
    shot.Wait(kShootDelay)
        .Call([] {
            if (auto* character = MainCharacterAnimations::Instance()) character->TriggerSnapShoot();
        })
        .Wait(kFlashDelay)
        .Call([] {
            // The cover starts at 0.2 s and takes 0.1 s, so the screen is white from 0.3 s and the
            // swap of frame for photo at 0.4 s happens unseen.
            if (auto* fader = FindService<Fader>()) fader->FadeIn(Engine::Color(1, 1, 1, 1), kFlashCoverDuration);
            Audios::Play(Audios::Snap_Flash);
        })
        .Wait(kPhotoDelay)
        .Call([self] {
            if (BaseSnapCamera* camera = self.Get()) {
                // Cleared before the subclass's step, so that a Close made from within it can free
                // the shutter.
                camera->shotStepsPending_ = false;
                camera->OnSnapFlash();
                if (auto* photo = camera->previewObject.Get()) photo->SetActive(true);
                if (auto* f = camera->frame.Get()) f->gameObject().SetActive(false);
                // Cancelled meanwhile: the shutter is free for the next opening.
                if (!camera->IsOpen()) camera->SetShutterLocked(false);
            }
            if (auto* fader = FindService<Fader>()) fader->FadeOut(kUncoverDuration);
            SetSnapAim(false);
        });
    shot.Start();
}

}  // namespace Game::PhotoSets
