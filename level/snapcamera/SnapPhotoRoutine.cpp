/*
 * Takes the photo as a coroutine spread over several frames. It waits one frame, measures the
 * frame on screen, hides the interface, reads the screen back at the end of that frame, and
 * repeats the reading with the masks lifted when a framed sprite needs it. Hiding and lifting are
 * scope objects living in the coroutine's own frame, so finishing and being destroyed midway both
 * undo them. The card is redrawn last, once the pictures are in the snap.
 */
#include "level/snapcamera/SnapPhotoRoutine.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/snapcamera/BaseSnapCamera.h"
#include "level/filters/MagnifyGlass.h"
#include "level/snapcamera/SnapCapture.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/camera/CameraInput.h"
#include "world/cursor/CursorView.h"
#include "world/entities/Entity.h"

namespace Game::PhotoSets {

namespace {

// What the photo hides, given back when it is dropped (at the routine's end, or with the
// routine's frame when the camera goes away mid-photo).
class HiddenInterface {
public:
    HiddenInterface() {
        for (Engine::Canvas* canvas : Engine::Canvas::AllCanvases()) {
            if (!canvas->isRootCanvas() || !canvas->enabled()) continue;
            // Canvases that were already disabled are passed over and not recorded, so the
            // destructor cannot switch on one that was off before the photo.
            canvas->SetEnabled(false);
            canvases_.emplace_back(canvas);
        }
        if (CursorView* view = Engine::FindObjectOfType<CursorView>()) {
            cursor_ = &view->gameObject();
            view->transform().SetLocalScale({0, 0, 0});
        }
        // Recorded only when it is showing; otherwise the destructor would bring up a magnifier
        // the player had closed.
        if (UI::Misc::MagnifyGlass* lens = UI::Misc::MagnifyGlass::Instance(); lens && lens->gameObject().activeSelf()) {
            lens_ = &lens->gameObject();
            lens->gameObject().SetActive(false);
        }
    }
    // Everything is reached through handles, because a canvas, the cursor or the magnifier may be
    // destroyed during the frames the routine waits. The cursor returns at scale 1, whatever its
    // scale was.
    ~HiddenInterface() {
        for (const Engine::Ref<Engine::Canvas>& ref : canvases_)
            if (Engine::Canvas* canvas = ref.Get()) canvas->SetEnabled(true);
        if (Engine::GameObject* go = cursor_.Get()) go->transform().SetLocalScale({1, 1, 1});
        if (Engine::GameObject* go = lens_.Get()) go->SetActive(true);
    }
    HiddenInterface(const HiddenInterface&) = delete;
    HiddenInterface& operator=(const HiddenInterface&) = delete;

private:
    std::vector<Engine::Ref<Engine::Canvas>> canvases_;
    Engine::Ref<Engine::GameObject> cursor_;
    Engine::Ref<Engine::GameObject> lens_;  // shown before the photo
};

// Keeps the level camera's unmask object active for its own lifetime. Without a level camera or
// such an object it does nothing, and the second photo is still taken.
class LiftedMasks {
public:
    LiftedMasks() {
        CameraInput* levelCamera = CameraInput::Instance();
        if (Engine::GameObject* unmask = levelCamera ? levelCamera->UnmaskAll() : nullptr) {
            unmask->SetActive(true);
            object_ = unmask;
        }
    }
    ~LiftedMasks() {
        if (Engine::GameObject* go = object_.Get()) go->SetActive(false);
    }
    LiftedMasks(const LiftedMasks&) = delete;
    LiftedMasks& operator=(const LiftedMasks&) = delete;

private:
    Engine::Ref<Engine::GameObject> object_;
};

// One sprite visible only outside masks, on any framed item, is enough to ask for the second
// photo.
bool NeedsUnmaskedPhoto(const BaseSnapCamera& camera) {
    for (Entity* entity : camera.LiveEntitiesInsideFrame())
        for (Engine::SpriteRenderer* sprite : entity->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (sprite->maskInteraction() == Engine::SpriteMaskInteraction::VisibleOutsideMask) return true;
    return false;
}

}  // namespace

float SnapPhotoRoutine::CanvasScale(const BaseSnapCamera& camera) {
    if (const CursorView* view = Engine::FindObjectOfType<CursorView>())
        if (const auto* rect = view->GetComponentInParent<Engine::RectTransform>())
            if (const Engine::Canvas* canvas = rect->rootCanvas()) return canvas->scaleFactor();
    if (const Engine::RectTransform* frame = camera.frame.Get())
        if (const Engine::Canvas* canvas = frame->rootCanvas()) return canvas->scaleFactor();
    return 1;
}

Engine::Routine SnapPhotoRoutine::Take(Engine::Ref<BaseSnapCamera> camera,
                                       std::shared_ptr<ThumbnailCreatorUtilities::RuntimePhotoSet> photo,
                                       Engine::Ref<UI::PhotoSets::PhotoSetElementView> preview) {
    // The camera may go away during this wait, so its handle is resolved afterwards. The raw
    // pointers obtained below are not used past the next wait; only the rectangle, the flag and
    // the snap are.
    co_await Engine::NextFrame{};
    BaseSnapCamera* snapCamera = camera.Get();
    if (!snapCamera || !photo) co_return;
    const bool unmasked = NeedsUnmaskedPhoto(*snapCamera);

    CaptureRect rect;
    const Engine::RectTransform* frame = snapCamera->frame.Get();
    const Engine::Camera* view = snapCamera->Camera();
    // Without a frame or a camera the rectangle stays empty, and the snap is given a null
    // thumbnail.
    if (frame && view) {
        // The frame's size is taken before its own scale, so that scale is multiplied in: 760
        // units at canvas scale 0.5 and local scale 1.5 make 570 pixels.
        const float scale = CanvasScale(*snapCamera) * frame->transform().localScale().x;
        const Engine::Vec3 point = view->WorldToScreenPoint(frame->transform().position());
        rect = SnapCapture::FrameRectangle({point.x, point.y}, frame->size(), scale);
    }
    {
        // Hidden before the wait, so that the frame being read back is drawn without the
        // interface.
        HiddenInterface hidden;
        co_await Engine::EndOfFrame{};
        photo->SetThumbnail(SnapCapture::Photo(rect));
        if (unmasked) {
            // Created after the first reading, which must still show the masks, and dropped before
            // the interface returns.
            LiftedMasks lifted;
            co_await Engine::EndOfFrame{};
            photo->SetThumbnailUnmasked(SnapCapture::Photo(rect));
        }
    }
    if (auto* card = preview.Get()) card->UpdateVisuals();
}

}  // namespace Game::PhotoSets
