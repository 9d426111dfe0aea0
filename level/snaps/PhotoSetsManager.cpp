/*
 * Holds the level's live snaps, matches items against them and drives what follows a completion.
 * Snaps arrive and leave through static hooks that Awake installs, and the loader empties the
 * registry through Clean. Matching marks nothing as completed: CompleteProcess does that and then
 * starts a sequence object, which is tracked here by a reference that reads as empty once the
 * object is gone. When all snaps are done, the way to CompleteObjective is either direct or
 * through the message window, whose closing leads there.
 */
#include "level/snaps/PhotoSetsManager.h"

#include <algorithm>

#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "level/fairies/FairiesController.h"
#include "level/loading/LevelLoader.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaps/PhotoSetCompletionSequence.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "level/snaps/SnapCompletedEffect.h"
#include "level/tutorials/TutorialsController.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace Game::ThumbnailCreatorUtilities {

namespace {

// Prefers the global service and falls back to a search of the scene, for instance when Global is
// not ready. The result may be null, so callers test it.
InputController* Input() {
    InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
    return service ? service : Engine::FindObjectOfType<InputController>();
}

// A snapshot of plain pointers with destroyed items left out. It keeps no item alive, so use it at
// once and do not store it. Without an item registry it is empty.
std::vector<Entity*> LiveItems() {
    std::vector<Entity*> items;
    if (InstancedEntities* registry = InstancedEntities::Instance())
        for (const auto& ref : *registry->Elements())
            if (Entity* entity = ref.Get()) items.push_back(entity);
    return items;
}

}  // namespace

void PhotoSetsManager::Awake() {
    // The two hooks below ask Instance() on each call instead of capturing this, so they serve the
    // latest registry and do nothing when none lives.
    instance = this;
    // Snaps reach the scene's registry when their pictures are drawn, and leave it when the
    // editor deletes them.
    RuntimePhotoSet::AddToRegistry() = [](const std::shared_ptr<RuntimePhotoSet>& photoSet) {
        if (PhotoSetsManager* registry = Instance()) registry->Add(photoSet);
    };
    RuntimePhotoSet::RemoveFromRegistry() = [](const std::shared_ptr<RuntimePhotoSet>& photoSet) {
        if (PhotoSetsManager* registry = Instance()) registry->Remove(photoSet.get());
    };
    // An answer that is already set is kept.
    if (!hooks.isFirstLevelTutorialActive)
        hooks.isFirstLevelTutorialActive = [] {
            const Tutorials::TutorialsController* tutorial = Tutorials::TutorialsController::Instance();
            return tutorial && tutorial->IsTutorialActive();
        };
}

void PhotoSetsManager::Start() {
    if (!photoSetsListController)
        photoSetsListController = Engine::FindObjectOfType<UI::PhotoSets::PhotoSetsListController>(true);
    const Engine::Ref<PhotoSetsManager> self(this);
    // A registry that is gone counts as completed, so neither the tutorial goal nor the fairies
    // are held up by an object that can no longer change its answer.
    const auto allCompleted = [self] { return !self || self->AreAllSnapsCompleted(); };
    // The first level's tutorial is done once the all-snaps message has been closed too.
    if (Tutorials::TutorialsController* tutorial = Tutorials::TutorialsController::Instance())
        tutorial->AddGoal(onCongratulationsWindowClose, allCompleted);
    if (Fairies::FairiesController* fairies = Fairies::FairiesController::Instance())
        fairies->hooks.areAllSnapsCompleted = allCompleted;
}

void PhotoSetsManager::OnDestroy() {
    windowSubscriptions.Clear();
    window.Reset();
    // Only the registry on record clears the static hooks. If a newer one has taken over, clearing
    // them here would cut it off from its snaps.
    if (instance.Get() == this) {
        instance.Reset();
        RuntimePhotoSet::AddToRegistry() = {};
        RuntimePhotoSet::RemoveFromRegistry() = {};
    }
}

void PhotoSetsManager::InstallLoaderHooks(LevelEditor::LevelLoader& loader) {
    const Engine::Ref<PhotoSetsManager> self(this);
    loader.hooks.cleanSnaps = [self] {
        if (PhotoSetsManager* registry = self.Get()) registry->Clean();
    };
}

std::vector<const Quellis::UI::ListView::IElementData*> PhotoSetsManager::ElementsData() const {
    std::vector<const Quellis::UI::ListView::IElementData*> list;
    list.reserve(photoSets.size());
    // Plain pointers into snaps the registry owns: whoever keeps this list must fetch it again
    // after onUpdated, since a removed snap may be gone.
    for (const auto& photoSet : photoSets) list.push_back(photoSet.get());
    return list;
}

void PhotoSetsManager::Add(std::shared_ptr<RuntimePhotoSet> runtimePhotoSet) {
    if (!runtimePhotoSet) {
        Engine::Log::Error("A missing snap cannot be registered", GetName());
        return;
    }
    photoSets.push_back(std::move(runtimePhotoSet));
    onUpdated.Invoke();
}

void PhotoSetsManager::Remove(const RuntimePhotoSet* runtimePhotoSet) {
    const auto it = std::find_if(photoSets.begin(), photoSets.end(),
                                 [runtimePhotoSet](const auto& photoSet) { return photoSet.get() == runtimePhotoSet; });
    // Kept alive until the listeners have heard of the removal.
    std::shared_ptr<RuntimePhotoSet> removed;
    if (it != photoSets.end()) {
        removed = *it;
        photoSets.erase(it);
    }
    // Raised after the erase, so listeners that read the registry see the shortened list.
    onUpdated.Invoke();
}

void PhotoSetsManager::Clean() {
    // A sequence presenting a snap of the previous build ends here, and gives back input and
    // the preview at once: the level being rebuilt must not stay locked.
    for (const auto& ref : std::vector(sequences))
        if (PhotoSetCompletionSequence* sequence = ref.Get()) sequence->End();
    sequences.clear();
    // Remove changes photoSets, so the loop needs its own list. The copy also keeps the snaps
    // alive until the last notification: with three different snaps, listeners find 2, then 1,
    // then 0 left.
    const auto copy = photoSets;
    for (const auto& photoSet : copy) Remove(photoSet.get());
}

bool PhotoSetsManager::AreAllSnapsCompleted() const {
    return std::all_of(photoSets.begin(), photoSets.end(), [](const auto& photoSet) { return photoSet->IsCompleted(); });
}

// The completed test comes first and spares finished snaps the requirement check. If two snaps
// match the same items, the one registered earlier wins. The returned pointer does not own the
// snap; it relies on the registry still holding it.
RuntimePhotoSet* PhotoSetsManager::TryToCompletePhotoSet(const std::vector<Entity*>& entities,
                                                         Engine::Vec3 centerWorldPosition) {
    // A copy: a requirement check must not be disturbed by a snap leaving meanwhile.
    const auto candidates = photoSets;
    for (const auto& photoSet : candidates)
        if (!photoSet->IsCompleted() && photoSet->CheckIfRequirementsAreFulfilled(entities, centerWorldPosition, true))
            return photoSet.get();
    return nullptr;
}

// The counterpart of TryToCompletePhotoSet for finished snaps: it recognises a repeated photo and
// reports it without starting anything.
bool PhotoSetsManager::TryToReCompletePhotoSet(const std::vector<Entity*>& entities, Engine::Vec3 centerWorldPosition) {
    const auto candidates = photoSets;
    return std::any_of(candidates.begin(), candidates.end(), [&](const auto& photoSet) {
        return photoSet->IsCompleted() && photoSet->CheckIfRequirementsAreFulfilled(entities, centerWorldPosition, true);
    });
}

bool PhotoSetsManager::CheckIfPlacingEntityCompletesSnap(const Entity& entity) {
    const auto candidates = photoSets;
    const std::vector<Entity*> items = LiveItems();
    // The check is centred on the item itself, not on a camera frame, and takes all live items, so
    // the snap's reach alone limits which of them are near enough.
    const Engine::Vec3 at = entity.gameObject().transform().position();
    return std::any_of(candidates.begin(), candidates.end(), [&](const auto& photoSet) {
        // The relation test runs before the requirement check, so snaps that have nothing to do
        // with this item skip the costlier step.
        return !photoSet->IsCompleted() && photoSet->IsEntityRelated(entity) &&
               photoSet->CheckIfRequirementsAreFulfilled(items, at, true);
    });
}

// Turns a caller's plain pointer into shared ownership. Only addresses are compared and the
// argument is not dereferenced, so null or a snap that has left simply finds nothing.
std::shared_ptr<RuntimePhotoSet> PhotoSetsManager::Find(const RuntimePhotoSet* photoSet) const {
    const auto it = std::find_if(photoSets.begin(), photoSets.end(),
                                 [photoSet](const auto& registered) { return registered.get() == photoSet; });
    return it != photoSets.end() ? *it : nullptr;
}

bool PhotoSetsManager::CompleteProcess(RuntimePhotoSet* photoSet, Engine::GameObject* completedSnapPreview) {
    std::shared_ptr<RuntimePhotoSet> registered = Find(photoSet);
    if (!registered) {
        Engine::Log::Error("A snap that is not in this level cannot be completed", GetName());
        return false;
    }
    // Completed and paid once: a repeated shutter press or a repeated photo changes nothing.
    if (registered->IsCompleted()) {
        Engine::Log::Warning("The snap is completed already", GetName());
        return false;
    }
    // Set before the sequence starts, because the sequence's first step runs inside StartSequence
    // and must already find the snap completed. A second call from then on is refused above.
    registered->SetIsCompleted(true);
    StartSequence(std::move(registered), completedSnapPreview);
    return true;
}

void PhotoSetsManager::StartSequence(std::shared_ptr<RuntimePhotoSet> photoSet, Engine::GameObject* completedSnapPreview) {
    // Drops references to sequences whose objects are gone, so the list does not grow with each
    // completion.
    std::erase_if(sequences, [](const Engine::Ref<PhotoSetCompletionSequence>& ref) { return !ref; });
    // Begin returns before its result is stored, so during the sequence's first step
    // RunningSequences does not count it yet.
    sequences.emplace_back(PhotoSetCompletionSequence::Begin(*this, std::move(photoSet), completedSnapPreview));
}

int PhotoSetsManager::RunningSequences() const {
    return static_cast<int>(std::count_if(sequences.begin(), sequences.end(), [](const auto& ref) {
        const PhotoSetCompletionSequence* sequence = ref.Get();
        // A sequence object can outlive its hold on input and the preview; from that point it no
        // longer counts as running.
        return sequence && !sequence->HasGivenBack();
    }));
}

void PhotoSetsManager::CheckIfAllSnapsAreCompleted() {
    // With two of three snaps done this returns at once, so the check can follow each completion.
    if (!AreAllSnapsCompleted()) return;
    if (hooks.isFirstLevelTutorialActive && hooks.isFirstLevelTutorialActive())
        ShowCompletedMessage();
    else
        CompleteObjective();
}

void PhotoSetsManager::CompleteObjective() {
    if (hooks.completeSnapsObjective) hooks.completeSnapsObjective();
}

void PhotoSetsManager::DEBUG_CompleteNextSnap() {
    const auto it = std::find_if(photoSets.begin(), photoSets.end(), [](const auto& photoSet) { return !photoSet->IsCompleted(); });
    if (it == photoSets.end()) return;
    // Shares ownership, so the snap outlives a removal while its sequence runs. The search has
    // already proved it registered and uncompleted, so CompleteProcess and its checks are not
    // needed.
    std::shared_ptr<RuntimePhotoSet> next = *it;
    next->SetIsCompleted(true);
    StartSequence(std::move(next), nullptr);
}

Engine::Bounds PhotoSetsManager::CalculateBoundsOfEntities(const RuntimePhotoSet& photoset, Engine::Vec3 tempCenter) {
    // The start point stays inside the result: with tempCenter at x 5 and one renderer from x 7 to
    // 8, the box spans x 5 to 8, and its centre is no longer tempCenter.
    Engine::Bounds bounds{tempCenter, {0, 0, 0}};
    for (const auto& ref : photoset.CurrentEntities())
        if (const Entity* entity = ref.Get())
            for (const Engine::SpriteRenderer* renderer :
                 entity->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false))
                bounds.Encapsulate(renderer->WorldBounds());
    return bounds;
}

SimpleModalWindow* PhotoSetsManager::Window() const { return window.Get(); }

void PhotoSetsManager::ShowCompletedMessage() {
    // One message at a time: a further check while it is open changes nothing.
    if (window) return;
    using Project::Localization::VennickLocalization;
    SimpleModalWindow* created = SimpleModalWindow::Create(true);
    if (!created) {
        // No window to show (logged): the snaps are still done.
        onCongratulationsWindowClose.Invoke();
        // Same order as in OnMessageHide: the close event first, then the objective, so listeners
        // waiting for the message to close are not left waiting.
        CompleteObjective();
        return;
    }
    window = created;
    const Engine::Ref<PhotoSetsManager> self(this);
    // Both subscriptions are made before Show below, so the opening itself is heard and input is
    // held from the start.
    windowSubscriptions += created->onShow.Subscribe([self] {
        if (PhotoSetsManager* registry = self.Get()) registry->OnMessageShow();
    });
    windowSubscriptions += created->onHide.Subscribe([self] {
        if (PhotoSetsManager* registry = self.Get()) registry->OnMessageHide();
    });
    created->SetHeader(VennickLocalization::GetTranslation(kMessageCategory, kMessageTitle, true))
        .SetBody(VennickLocalization::GetTranslation(kMessageCategory, kMessageBody, true))
        .AddButton(kMessageButton, {}, ModalButtonType::Normal)
        .SetMentor()
        .Show();
}

void PhotoSetsManager::OnMessageShow() {
    // Held by the window: a message that goes with the scene lets gameplay input go.
    if (InputController* input = Input()) {
        if (SimpleModalWindow* shown = window.Get())
            input->Stop(kMessageInputKey, *shown);
        else
            input->Stop(kMessageInputKey, *this);
    }
}

// The order matters: the subscriptions and the window reference go first, so listeners of the
// close event already find Window() empty. Input is still held while they run and is released
// next; the objective comes last.
void PhotoSetsManager::OnMessageHide() {
    windowSubscriptions.Clear();
    window.Reset();
    onCongratulationsWindowClose.Invoke();
    if (InputController* input = Input()) input->Resume(kMessageInputKey);
    CompleteObjective();
}

PhotoSetsManager* PhotoSetsManager::AddTo(LevelEditor::LevelLoader* loader) {
    Engine::GameObject* root = Engine::GameObject::Create("PhotoSetsManager");
    auto* registry = root->AddComponent<PhotoSetsManager>();
    auto& resources = Engine::Resources::Current();
    // Registered only if the path is still free, so building another registry reuses the existing
    // template.
    if (!resources.IsRegistered(SnapCompletedEffect::kResourcePath))
        resources.Register(SnapCompletedEffect::kResourcePath, SnapCompletedEffect::BuildTemplate);
    // If the effect cannot be loaded, congratulationsVfx stays empty and the registry works
    // without it.
    if (Engine::GameObject* effect = resources.Load(SnapCompletedEffect::kResourcePath))
        registry->congratulationsVfx = effect->GetComponent<Quellis::Pooling::SimplePoolObject>();
    if (!loader) loader = LevelEditor::LevelLoader::Instance();
    if (loader) registry->InstallLoaderHooks(*loader);
    return registry;
}

}  // namespace Game::ThumbnailCreatorUtilities
