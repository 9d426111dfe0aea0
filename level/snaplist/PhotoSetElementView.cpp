/*
 * Shows one snap on a card and, in the level editor, writes the author's edits back into it.
 * Setting a snap, by whichever route, ends in UpdateVisuals, which refills the pictures, texts and
 * values and rebuilds the flat list of records that hints are drawn from. The snap is kept as a
 * raw pointer for use, next to a shared one that keeps it alive when it has a shared owner. Input
 * fields are filled without notification, so a redraw does not come back as an edit.
 */
#include "level/snaplist/PhotoSetElementView.h"

#include <string>

#include "core/localization/VennickLocalization.h"
#include "core/startup/Global.h"
#include "foundation/profanity/ProfanityCheck.h"
#include "level/hidden/HelpController.h"
#include "level/loading/LevelLoader.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace Game::UI::PhotoSets {

namespace {

// The view's accessor of the same name hides the class inside its members.
using Snap = ThumbnailCreatorUtilities::RuntimePhotoSet;
using Project::Localization::VennickLocalization;

// The carrier comes before what stands on it: A carrying B, followed by D, gives A, B, D. Hints
// are offered in this order.
void AppendDepthFirst(const EntityData& record, std::vector<EntityData>& out) {
    out.push_back(record);
    for (const EntityData& child : record.children) AppendDepthFirst(child, out);
}

void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool value) {
    if (Engine::GameObject* go = ref.Get()) go->SetActive(value);
}

// Switches the object that owns the component. A handle to a GameObject takes the overload above,
// as a plain function wins over an equally good template.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool value) {
    if (T* on = component.Get()) on->gameObject().SetActive(value);
}

}  // namespace

void PhotoSetElementView::Awake() {
    if (Engine::Button* hint = hintButton.Get()) hint->onClick.Subscribe(*this, [this] { TryLocalize(); });
    if (Engine::Button* toggle = toggleImagesButton.Get()) toggle->onClick.Subscribe(*this, [this] { ToggleImages(); });
    if (Engine::Button* remove = deleteButton.Get()) {
        remove->onClick.Subscribe(*this, [this] { Delete(); });
        // Decided once, when the card wakes; redraws do not revisit it.
        remove->gameObject().SetActive(Global::GameState() == GameState::LevelEditor);
    }
    if (Engine::InputField* coins = coinsInput.Get()) coins->onEndEdit.Subscribe(*this, [this](const std::string&) { SaveCoinValue(); });
    if (Engine::InputField* tickets = ticketsInput.Get())
        tickets->onEndEdit.Subscribe(*this, [this](const std::string&) { SaveTicketsValue(); });
    if (Global::GameState() == GameState::LevelEditor) FollowDescriptionInput();
    VennickLocalization::onLanguageChanged().Subscribe(*this, [this] { UpdateVisuals(); });
}

void PhotoSetElementView::OnDestroy() { Forget(); }

void PhotoSetElementView::FollowDescriptionInput() {
    Engine::InputField* input = descriptionInput.Get();
    if (!input) return;
    // Only while the field is on screen: a hidden card must not write into a snap's record.
    const auto write = [this](const std::string& text) {
        if (runtimePhotoSet && gameObject().activeInHierarchy()) runtimePhotoSet->SetDescription(text);
    };
    // Both events write the whole text, so the record follows each change and also gets the final
    // text when editing ends.
    input->onValueChanged.Subscribe(*this, write);
    input->onEndEdit.Subscribe(*this, write);
}

const Quellis::UI::ListView::IElementData* PhotoSetElementView::Data() const { return runtimePhotoSet; }

void PhotoSetElementView::Init(const Quellis::UI::ListView::IElementData* data) { UpdateData(data); }

void PhotoSetElementView::UpdateData(const Quellis::UI::ListView::IElementData* data) {
    // The list hands out its data read-only; the card edits the snap's description in the
    // editor, and the snap is the registry's own, not a constant.
    // Data of another kind changes nothing but the redraw.
    if (const auto* snap = dynamic_cast<const Snap*>(data))
        SetRuntimePhotoSet(const_cast<Snap*>(snap));
    else
        UpdateVisuals();
}

void PhotoSetElementView::SetRuntimePhotoSet(Snap* photoSet) {
    // Held while shown, when it is a shared snap (as every snap of the game is).
    std::shared_ptr<Snap> held = photoSet ? photoSet->weak_from_this().lock() : nullptr;
    // The move selects the overload taking a shared pointer, which does the rest, redraw included.
    if (held)
        SetRuntimePhotoSet(std::move(held));
    else {
        // No shared owner exists, so nothing here keeps the snap alive: the caller must keep it
        // for as long as the card shows it. The previous snap's hold is released.
        heldPhotoSet.reset();
        runtimePhotoSet = photoSet;
        UpdateVisuals();
    }
}

void PhotoSetElementView::SetRuntimePhotoSet(std::shared_ptr<Snap> photoSet) {
    // The raw pointer is taken first, because the move below empties photoSet.
    runtimePhotoSet = photoSet.get();
    heldPhotoSet = std::move(photoSet);
    UpdateVisuals();
}

// The text goes through the word filter on online levels, then, on a designed level in play,
// serves as the key of its own translation. The editor shows such a key untranslated, so the
// author edits the key itself and not one language's wording.
std::string PhotoSetElementView::ShownDescription() const {
    if (!runtimePhotoSet) return {};
    const auto& record = runtimePhotoSet->PhotoSetData();
    if (!record) return {};
    std::string text = record->description;
    const auto* loader = LevelEditor::LevelLoader::Instance();
    if (loader && loader->IsOnlineLevel()) text = Scripts::Utils::ProfanityCheck::Replace(text);
    const bool storyLevel = loader && loader->IsDesignedLevel();
    if (storyLevel && Global::GameState() == GameState::Gameplay && !text.empty())
        text = VennickLocalization::GetTranslation(kDescriptionsCategory, text);
    return text;
}

void PhotoSetElementView::UpdateVisuals() {
    Snap* snap = runtimePhotoSet;
    // Without a snap the card keeps what it last showed.
    if (!snap) return;
    if (Engine::RawImage* picture = image.Get()) picture->texture = snap->Thumbnail();
    if (Engine::RawImage* picture = imageUnmasked.Get()) picture->texture = snap->ThumbnailUnmasked();
    if (Engine::Button* toggle = toggleImagesButton.Get()) {
        toggle->gameObject().SetActive(snap->HasUnmaskedThumbnail());
        if (Engine::Image* icon = toggleImage.Get()) icon->SetSprite(toggleImageEnabledSprite);
    }
    // Each redraw returns to the first picture, even if the player had switched to the unmasked
    // one.
    ShowDefaultImage(true);

    if (Engine::Text* label = description.Get()) {
        const std::string text = ShownDescription();
        label->SetText(text);
        // A notifying call would run the handlers from FollowDescriptionInput and store the shown
        // text, possibly filtered, as the snap's description.
        if (Engine::InputField* input = descriptionInput.Get()) input->SetTextWithoutNotify(text);
        const GameState state = Global::GameState();
        SetActive(descriptionHolder, state == GameState::Gameplay);
        SetActive(descriptionInputHolder, state == GameState::LevelEditor);
    }

    SetAsCompleted(snap->IsCompleted());

    if (const auto& record = snap->PhotoSetData()) {
        if (Engine::InputField* coins = coinsInput.Get()) coins->SetTextWithoutNotify(std::to_string(record->coinsValue));
        if (Engine::InputField* tickets = ticketsInput.Get())
            tickets->SetTextWithoutNotify(std::to_string(record->ticketsValue));
    }

    // Rebuilt on each redraw, so the hints match the snap now on the card.
    RebuildRelatedEntities();
}

// The list holds copies of the records and is cleared first, so a card with no snap or no record
// offers no hints.
void PhotoSetElementView::RebuildRelatedEntities() {
    relatedEntities.clear();
    if (!runtimePhotoSet || !runtimePhotoSet->PhotoSetData()) return;
    for (const EntityData& record : runtimePhotoSet->PhotoSetData()->entities) AppendDepthFirst(record, relatedEntities);
}

void PhotoSetElementView::ShowDefaultImage(bool value) {
    showingDefaultImage = value;
    SetActive(image, value);
    SetActive(imageUnmasked, !value);
    if (toggleImagesButton)
        if (Engine::Image* icon = toggleImage.Get()) icon->SetSprite(value ? toggleImageEnabledSprite : toggleImageDisabledSprite);
}

// Goes to the second picture only from the first and only if there is one; in the other cases it
// shows the first.
void PhotoSetElementView::ToggleImages() {
    const bool hasSecond = runtimePhotoSet && runtimePhotoSet->HasUnmaskedThumbnail();
    ShowDefaultImage(!(showingDefaultImage && hasSecond));
}

void PhotoSetElementView::SetAsCompleted(bool value) { SetActive(onCompletedView, value); }

void PhotoSetElementView::SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* background = imageBackground.Get()) background->SetSprite(std::move(sprite));
}

void PhotoSetElementView::Delete() {
    if (runtimePhotoSet) runtimePhotoSet->Delete();
}

// Picks the record for one press and advances pressIndex past it. During the first pass, grabbed
// records are skipped; from then on they are taken in turn, grabbed or not, which also ends the
// loop. With 3 records of which 0 and 1 are grabbed, the first press returns 2 and leaves the
// index at 3, and the next returns 0. A count of 0 also returns 0, which is no valid record, so
// callers check for an empty list first.
std::size_t PhotoSetElementView::TakeHintStep(std::int32_t& pressIndex, std::size_t count,
                                              const std::function<bool(std::size_t)>& alreadyGrabbed) {
    const auto records = static_cast<std::int32_t>(count);
    if (records <= 0) return 0;
    while (true) {
        const std::int32_t before = pressIndex;
        const auto record = static_cast<std::size_t>(before % records);
        ++pressIndex;
        if (before >= records || !alreadyGrabbed || !alreadyGrabbed(record)) return record;
    }
}

void PhotoSetElementView::TryLocalize() {
    if (relatedEntities.empty()) return;
    const Grabber* grabber = Grabber::Instance();
    // Definitions found during this press, filled on demand: the skipping test and the final hint
    // may ask for the same record. The vector has its full size from the start, so the references
    // handed out stay valid.
    std::vector<std::shared_ptr<EntityDefinition>> definitions(relatedEntities.size());
    const auto definitionOf = [&](std::size_t record) -> const std::shared_ptr<EntityDefinition>& {
        if (!definitions[record]) definitions[record] = InstancedEntities::GetDefinitionFromId(relatedEntities[record].definitionGuid);
        return definitions[record];
    };
    // With no grabber nothing counts as grabbed, and the presses simply walk through the records
    // in order.
    const std::size_t record = TakeHintStep(localizePressIndex, relatedEntities.size(), [&](std::size_t at) {
        return grabber && grabber->IsEntityAlreadyGrabbedAtLeastOnce(definitionOf(at).get());
    });
    // The registered controller is preferred; the class's own instance serves when the globals are
    // not ready or hold none. With neither, the press has still moved the index on.
    auto* help = Global::IsReady() ? Global::Get<HelpingSystem::HelpController>() : nullptr;
    if (!help) help = HelpingSystem::HelpController::Instance();
    if (help) help->TryLocalize(definitionOf(record));
}

}  // namespace Game::UI::PhotoSets
