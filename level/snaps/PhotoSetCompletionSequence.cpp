#include "level/snaps/PhotoSetCompletionSequence.h"

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/anim/Tween.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "foundation/pooling/PoolDelayExtension.h"
#include "foundation/pooling/PoolManager.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"

namespace Game::ThumbnailCreatorUtilities {

namespace {

using UI::PhotoSets::PhotoSetElementView;
using UI::PhotoSets::PhotoSetsListController;

// The service of the global object, else one standing in the scene.
InputController* Input() {
    InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
    return service ? service : Engine::FindObjectOfType<InputController>();
}

// The preview and the photo stand on canvases drawn by the main camera at the preview's depth.
Engine::Vec3 WorldPoint(Engine::Vec2 viewportPoint) { return PhotoSetsListController::PreviewWorldPoint(viewportPoint); }

PhotoSetElementView* CardOf(Engine::GameObject* object) {
    if (!object) return nullptr;
    if (auto* card = object->GetComponent<PhotoSetElementView>()) return card;
    return object->GetComponentInChildren<PhotoSetElementView>(true);
}

// The preview's touches and close button, and the list's card changes.
void LockPreview(PhotoSetsListController& list, bool locked) {
    if (PhotoSetElementView* preview = list.Preview()) {
        if (Engine::GameObject* close = preview->CloseButtonObject()) close->SetActive(!locked);
        if (Engine::CanvasGroup* group = preview->CanvasGroup()) group->SetInteractable(!locked);
    }
    list.SetBlockChangeSnap(locked);
}

}  // namespace

PhotoSetCompletionSequence* PhotoSetCompletionSequence::Begin(PhotoSetsManager& registry,
                                                              std::shared_ptr<RuntimePhotoSet> photoSet,
                                                              Engine::GameObject* photo) {
    Engine::GameObject* holder =
        Engine::GameObject::Create("Snap Completion Sequence", &registry.gameObject().transform());
    auto* sequence = holder->AddComponent<PhotoSetCompletionSequence>();
    sequence->registry = &registry;
    sequence->photoSet = std::move(photoSet);
    sequence->photo = photo;
    sequence->list = registry.photoSetsListController;
    sequence->routine = sequence->StartRoutine(sequence->Run());
    return sequence;
}

void PhotoSetCompletionSequence::OnDestroy() {
    // The scene is closing (or the registry went) in the middle of the sequence.
    GiveBack();
}

void PhotoSetCompletionSequence::End() {
    ended = true;
    if (!stepping) routine.Stop();
    redraw.Kill();
    GiveBack();
    if (!gameObject().IsDestroying()) Engine::Destroy(&gameObject());
}

Engine::Routine PhotoSetCompletionSequence::Run() {
    Step(&PhotoSetCompletionSequence::Present);
    if (ended) co_return;
    co_await Engine::Seconds(PhotoSetsManager::kMoveDuration);
    co_await Engine::Seconds(1);
    co_await Engine::Seconds(2);
    Step(&PhotoSetCompletionSequence::Announce);
    if (ended) co_return;
    co_await Engine::Seconds(PhotoSetsManager::kEffectTime - PhotoSetsManager::kFeedbackTime);
    Step(&PhotoSetCompletionSequence::Celebrate);
    if (ended) co_return;
    co_await Engine::Seconds(PhotoSetsManager::kAllDoneDelay);
    Step(&PhotoSetCompletionSequence::CheckAllDone);
    if (ended) co_return;
    co_await Engine::Seconds(PhotoSetsManager::kResumeDelay - PhotoSetsManager::kAllDoneDelay);
    Step(&PhotoSetCompletionSequence::End);
}

void PhotoSetCompletionSequence::Step(void (PhotoSetCompletionSequence::*step)()) {
    // A listener may end the sequence from inside a step (a rebuild started by a completion
    // listener); the routine then stops itself once the step returns.
    stepping = true;
    (this->*step)();
    stepping = false;
}

void PhotoSetCompletionSequence::CheckAllDone() {
    if (PhotoSetsManager* owner = registry.Get()) owner->CheckIfAllSnapsAreCompleted();
}

void PhotoSetCompletionSequence::Present() {
    PhotoSetsListController* list = this->list.Get();
    if (list) {
        list->MarkPreviewAsIncomplete();
        Engine::GameObject* preview = list->PhotoSetPreviewTransform();
        if (preview && list->IsBigPreviewOpen() && list->BigPreviewCurrentOpenData() == photoSet.get())
            Engine::Tween::Move(preview->transform(), WorldPoint(PhotoSetsManager::kPreviewViewportPoint),
                                PhotoSetsManager::kMoveDuration);
        else
            list->ShowPreviewAsPhotoSet(photoSet.get(), PhotoSetsManager::kPreviewViewportPoint);
        // Opening the preview redraws it from the snap, which is completed by now.
        list->MarkPreviewAsIncomplete();
    }
    // Held by this sequence's object: if it goes with the scene, input comes back with it.
    if (InputController* input = Input()) input->Stop(PhotoSetsManager::kSequenceInputKey, gameObject());
    holding = true;
    if (list) LockPreview(*list, true);
    if (Engine::GameObject* shown = photo.Get()) {
        Engine::Tween::Move(shown->transform(), WorldPoint(PhotoSetsManager::kPhotoViewportPoint),
                            PhotoSetsManager::kMoveDuration);
        Engine::Tween::Scale(shown->transform(), Engine::Vec3{1, 1, 1}, PhotoSetsManager::kMoveDuration);
    }
}

void PhotoSetCompletionSequence::Announce() {
    PhotoSetsManager* owner = registry.Get();
    PhotoSetsListController* list = this->list.Get();
    Audio::Audios::Play(PhotoSetsManager::kCompletedSound);
    if (Engine::GameObject* preview = list ? list->PhotoSetPreviewTransform() : nullptr)
        Engine::Tween::PunchScale(preview->transform(), preview->transform().localScale() * PhotoSetsManager::kPunchStrength,
                                  PhotoSetsManager::kPunchDuration, PhotoSetsManager::kPunchVibrato,
                                  PhotoSetsManager::kPunchElasticity);
    // From here on the snap shows the player's photos: its cards take them at their next
    // redraw. They go into the completed snap itself, whatever the preview happens to show.
    if (PhotoSetElementView* card = CardOf(photo.Get()))
        if (const RuntimePhotoSet* taken = card->RuntimePhotoSet(); taken && taken != photoSet.get()) {
            photoSet->SetThumbnail(taken->Thumbnail());
            photoSet->SetThumbnailUnmasked(taken->ThumbnailUnmasked());
            const Engine::Ref<PhotoSetsListController> listRef(list);
            redraw = Engine::Scheduler::DelayedCall(
                PhotoSetsManager::kRedrawDelay,
                [listRef] {
                    if (PhotoSetsListController* shownList = listRef.Get())
                        if (PhotoSetElementView* preview = shownList->Preview()) preview->UpdateVisuals();
                },
                this);
        }
    if (owner) owner->onPhotoSetCompleted.Invoke(photoSet.get(), WorldPoint(PhotoSetsManager::kPhotoViewportPoint));
}

void PhotoSetCompletionSequence::Celebrate() {
    PhotoSetsManager* owner = registry.Get();
    Quellis::Pooling::SimplePoolObject* effect = owner ? owner->congratulationsVfx.Get() : nullptr;
    if (!effect) return;
    Engine::Vec3 at = WorldPoint(PhotoSetsManager::kEffectViewportPoint);
    at.z = 0;
    if (auto* spawned = Quellis::Pooling::PoolManager::Spawn(effect, at))
        Quellis::Pooling::PoolDelayExtension::ReturnToPoolDelayed(spawned, PhotoSetsManager::kEffectLifetime);
}

void PhotoSetCompletionSequence::GiveBack() {
    if (givenBack) return;
    givenBack = true;
    if (!holding) return;
    if (InputController* input = Input()) input->Resume(PhotoSetsManager::kSequenceInputKey);
    if (PhotoSetsListController* shownList = list.Get()) LockPreview(*shownList, false);
}

}  // namespace Game::ThumbnailCreatorUtilities
