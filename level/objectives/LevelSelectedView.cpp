/*
 * Builds the level popup in code and drives it from opening to closing. Create assembles the
 * closed hierarchy and wires its buttons. Setup then takes a level, fetches its current and
 * archived progress and calls RefreshUI, which recomputes the objective flags, writes them into
 * those two records and draws the result. Play hands the level on and requests the next scene,
 * ResetProgress folds the current record into the archive and redraws, and Close undoes what Setup
 * changed in the menu. The back-button subscription spans Setup to Close or destruction, with
 * isBackRegistered telling whether it exists.
 */
#include "level/objectives/LevelSelectedView.h"

#include <string>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/localization/LocalizedText.h"
#include "core/localization/VennickLocalization.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/anim/Tween.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/loading/LevelConfiguration.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelObjectivesController.h"

namespace Game::UI::LevelSelector {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;
using LevelObjectives::LevelObjectivesController;
using Project::Localization::VennickLocalization;
using Project::SavingSystem::LevelProgressData;

constexpr Color kInk = Color::FromBytes(58, 42, 85);
// Above the story map and its badges, below every modal window.
constexpr int kPopupCanvasOrder = 300;

// Falls back to a scene search when Global is not ready or holds no controller. The result can
// still be null, so callers check it.
InputController* Input() {
    if (Global::IsReady())
        if (auto* input = Global::Get<InputController>()) return input;
    return Engine::FindObjectOfType<InputController>();
}

// Null without a save manager: Setup then makes blank records, and RefreshUI treats the story as
// not completed.
Project::SavingSystem::SaveData* Save() {
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    return manager ? &manager->SaveData() : nullptr;
}

// Ratio(2, 5) gives "2 / 5". Nothing is clamped, so done may exceed total.
std::string Ratio(int done, int total) { return std::to_string(done) + " / " + std::to_string(total); }

// ---- building ----

std::shared_ptr<Engine::Sprite> Art(const std::string& path, float border = 0) {
    // Without a graphics device no sprite is loaded, yet the popup's objects and references are
    // still built in full.
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    auto sprite = Engine::Sprite::Load(path);
    if (sprite && border > 0) sprite->border = {border, border, border, border};
    return sprite;
}

// The Image is added even when its art fails to load, because callers use the returned pointer
// unchecked.
Engine::Image* SetArt(GameObject& on, const std::string& path, float border = 0) {
    auto* image = on.AddComponent<Engine::Image>();
    if (auto sprite = Art(path, border)) {
        // Slicing lets one picture fill boxes of different sizes without distorting its corners.
        if (border > 0) image->SetType(Engine::Image::Type::Sliced);
        image->SetSprite(std::move(sprite));
    }
    return image;
}

GameObject* Box(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Stretch(const std::string& name, GameObject& parent) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    // Anchors in opposite corners with zero offsets make the rectangle follow its parent's size,
    // whatever that becomes.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

Engine::Text* Label(GameObject& go, int size, Color color, TextAnchor alignment, bool bold) {
    auto* text = go.AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetBold(bold);
    // Labels lie on top of button faces, so they must not catch the pointer rays meant for the
    // button below.
    text->SetRaycastTarget(false);
    return text;
}

// One objective line: icon, "found / total", mark.
struct Row {
    GameObject* row = nullptr;
    Engine::Text* amount = nullptr;
    // Stays null in a row built without a mark, as the treasures row is.
    Engine::Image* mark = nullptr;
};

// The amount starts without text and the mark with the open sprite. RefreshUI fills both later,
// through the references that Create copies out of the returned Row.
Row ObjectiveRow(GameObject& panel, const std::string& name, const std::string& icon, float y, bool withMark) {
    GameObject* row = Box(name, panel, {0, y}, {440, 64});
    SetArt(*Box("Icon", *row, {-180, 0}, {56, 56}), icon)->SetRaycastTarget(false);
    Row made;
    made.row = row;
    made.amount = Label(*Box("Amount", *row, {-10, 0}, {240, 56}), 32, kInk, TextAnchor::MiddleLeft, true);
    if (withMark) {
        made.mark = SetArt(*Box("Mark", *row, {180, 0}, {56, 56}), "art/levels/objective_open.svg");
        made.mark->SetRaycastTarget(false);
    }
    return made;
}

Engine::Button* TextButton(GameObject& parent, const std::string& name, Vec2 position, const std::string& art,
                           const std::string& category, const std::string& key) {
    GameObject* go = Box(name, parent, position, {250, 76});
    auto* image = SetArt(*go, art, 26);
    auto* button = go->AddComponent<Engine::Button>();
    button->targetGraphic = image;
    GameObject* labelObject = Stretch("Label", *go);
    Label(*labelObject, 26, Color::White(), TextAnchor::MiddleCenter, true);
    // The caption is not set here as text: the localization component gets the category and key
    // instead.
    auto* localized = labelObject->AddComponent<Project::Localization::LocalizedText>();
    localized->Setup(category, key);
    return button;
}

}  // namespace

// Tests the whole parent chain, so a popup under an inactive parent counts as closed too.
bool LevelSelectedView::IsActive() {
    const LevelSelectedView* view = instance.Get();
    return view && view->gameObject().activeInHierarchy();
}

void LevelSelectedView::Awake() { instance = this; }

void LevelSelectedView::OnDestroy() {
    // The popup can be destroyed while open, without Close having run, so the subscription is
    // dropped here as well.
    ReleaseBack();
    // A newer popup may have taken over the static reference by now, and its entry must survive
    // this one's destruction.
    if (instance.Get() == this) instance.Reset();
}

// May run again while the popup is open: the new level replaces the old one, the opening animation
// restarts and the existing back subscription is kept.
void LevelSelectedView::Setup(std::shared_ptr<LevelEditor::DesignedLevelMetaData> level, Engine::GameObject* camera) {
    data = std::move(level);
    vCam = camera;
    // A null level is tolerated here; RefreshUI then returns before touching any label.
    const std::string guid = data ? data->Guid() : std::string();
    if (auto* save = Save()) {
        currentLevelProgress = save->GetLevelProgress(guid);
        archivedLevelProgress = save->GetLevelArchivedProgress(guid);
    } else {
        // RefreshUI gives up on null records, so blank ones carrying the level's guid let the
        // popup open without a save.
        currentLevelProgress = std::make_shared<LevelProgressData>();
        currentLevelProgress->levelGuid = guid;
        archivedLevelProgress = std::make_shared<LevelProgressData>();
        archivedLevelProgress->levelGuid = guid;
    }
    RefreshUI();

    Engine::Transform& t = transform();
    // Stops tweens still running on the popup, so that none competes with the opening one started
    // below.
    Engine::Tween::KillAll(&gameObject());
    // Flattened before activation, otherwise the popup could show at its previous scale before the
    // tween takes hold.
    t.SetLocalScale({0, 0, 1});
    gameObject().SetActive(true);
    Engine::Tween::Scale(t, {1, 1, 1}, kOpenDuration).SetEase(Engine::Ease::OutBounce);
    if (GameObject* cam = vCam.Get()) cam->SetActive(true);
    if (Engine::CanvasGroup* group = logo.Get()) {
        Engine::Tween::KillAll(group);
        group->FadeTo(0, kLogoFadeDuration);
        // Input is cut off at once rather than when the fade ends, so the vanishing logo cannot
        // take clicks meant for the popup.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (GameObject* characters = charactersPivot.Get()) characters->SetActive(false);

    // A second Setup without a Close in between must not subscribe again, since backId can hold
    // only one subscription. When no controller is found the flag stays false, and the next Setup
    // tries again.
    if (!isBackRegistered)
        if (InputController* input = Input()) {
            // The callback holds a Ref instead of a raw pointer, so it can tell when the view is
            // gone.
            const Engine::Ref<LevelSelectedView> self(this);
            backId = input->onBack.Subscribe(*this, [self] {
                if (LevelSelectedView* view = self.Get()) view->OnBack();
            });
            isBackRegistered = true;
        }
}

void LevelSelectedView::OnBack() {
    // Checked before the press is consumed, so a hidden popup leaves it to other listeners.
    if (!gameObject().activeInHierarchy()) return;
    // One back press is one screen's: an open popup takes it only when nobody did before.
    InputController* input = Input();
    if (!input || !input->ConsumeBack()) return;
    Close();
}

// Reached from both Close and OnDestroy; the flag turns the second call into a no-op.
void LevelSelectedView::ReleaseBack() {
    if (!isBackRegistered) return;
    // When the controller is already gone there is nothing to remove from, but the state below is
    // still reset so that a later Setup can subscribe afresh.
    if (InputController* input = Input()) input->onBack.Remove(backId);
    backId = 0;
    isBackRegistered = false;
}

// More than a redraw: it also updates the objective flags in both records. The order matters, as
// current flags feed the archive and the archive feeds the marks. It does not save by itself.
void LevelSelectedView::RefreshUI() {
    const LevelEditor::DesignedLevelMetaData* level = data.get();
    if (!level || !currentLevelProgress || !archivedLevelProgress) return;
    LevelProgressData& current = *currentLevelProgress;
    LevelProgressData& archived = *archivedLevelProgress;

    if (Engine::Text* t = levelNumberLabel.Get())
        t->SetText(VennickLocalization::GetTranslation("Menu_Game", "MENU_GAMELEVEL_TITLE",
                                                       {{"level_number", std::to_string(level->Number())}}));
    if (Engine::Text* t = levelNameLabel.Get())
        t->SetText(VennickLocalization::GetTranslation("Level_Name", level->LevelNameKey()));

    // These flags are overwritten with the controller's verdict each time and can fall back from
    // true to false. Only the archived ones below are sticky.
    current.foundAllHiddenObjects = LevelObjectivesController::IsHiddenObjectsObjectiveMet(*level, current);
    current.completedAllSnaps = LevelObjectivesController::IsSnapsObjectiveMet(*level, current);
    current.foundAllFairies = LevelObjectivesController::IsFairiesObjectiveMet(*level, current);
    // The archive remembers every objective ever met; it is never cleared here.
    archived.foundAllHiddenObjects = archived.foundAllHiddenObjects || current.foundAllHiddenObjects;
    archived.completedAllSnaps = archived.completedAllSnaps || current.completedAllSnaps;
    archived.foundAllFairies = archived.foundAllFairies || current.foundAllFairies;

    const auto meta = level->GetLevelMetaData();
    // Missing metadata counts as a total of zero, so two completed snaps would then read "2 / 0".
    const int snapsCount = meta ? meta->snapsCount : 0;
    const int hiddenCount = meta ? meta->hiddenObjectsCount : 0;
    const int fairiesCount = meta ? meta->hiddenFairiesCount : 0;
    int hiddenAllFound = 0;
    // An entry counts only once it is marked as found in full. With three entries, two of them
    // complete, and a total of three, the label reads "2 / 3".
    for (const auto& entry : current.hiddenObjectsFoundData)
        if (entry.allFound) ++hiddenAllFound;
    if (Engine::Text* t = snapsAmountLabel.Get())
        t->SetText(Ratio(static_cast<int>(current.completedSnapsGuids.size()), snapsCount));
    if (Engine::Text* t = hiddenAmountLabel.Get()) t->SetText(Ratio(hiddenAllFound, hiddenCount));
    if (Engine::Text* t = fairiesAmountLabel.Get())
        t->SetText(Ratio(static_cast<int>(current.foundFairiesInstanceGuids.size()), fairiesCount));

    // The archive has already absorbed the current flags, so metNow without everMet cannot occur.
    // An objective met earlier but not now gets the completed sprite at alpha 0.5.
    const auto setMark = [this](Engine::Image* image, bool everMet, bool metNow) {
        if (!image) return;
        image->SetSprite(everMet ? completedSprite : uncompletedSprite);
        image->SetColor(Color(1, 1, 1, everMet && !metNow ? kArchivedOnlyAlpha : 1.0f));
    };
    setMark(snapsCompletedImage.Get(), archived.completedAllSnaps, current.completedAllSnaps);
    setMark(hiddenCompletedImage.Get(), archived.foundAllHiddenObjects, current.foundAllHiddenObjects);
    setMark(fairiesCompletedImage.Get(), archived.foundAllFairies, current.foundAllFairies);

    const auto* save = Save();
    const bool storyCompleted = save && save->isBaseStoryModeCompleted;
    // Both conditions are needed: a level without chests hides the row even after the story is
    // completed.
    if (GameObject* area = treasuresArea.Get()) area->SetActive(storyCompleted && current.totalChestCountInLevel > 0);
    if (Engine::Text* t = treasuresAmountLabel.Get())
        t->SetText(Ratio(static_cast<int>(current.specialInteractionsCompletedGuis.size()),
                         current.totalChestCountInLevel));
}

void LevelSelectedView::Play() {
    if (!data) return;
    // The level is put into the configuration before the scene change is requested, so that it is
    // in place when the new scene starts.
    if (auto* configuration = Global::IsReady() ? Global::Get<LevelEditor::LevelConfiguration>() : nullptr)
        configuration->SetDesignLevel(data);
    if (auto* scenes = Global::IsReady() ? Global::Get<SceneController>() : nullptr) scenes->ChangeScene("Game_Loader");
}

void LevelSelectedView::ResetProgress() {
    if (!currentLevelProgress || !archivedLevelProgress) return;
    // Add has to come before Clear, or the archive would be merged with an already emptied record.
    // Saving after both writes out the finished move.
    archivedLevelProgress->Add(*currentLevelProgress);
    currentLevelProgress->Clear();
    if (auto* manager = Project::SavingSystem::SaveProgressManager::Instance()) manager->Save();
    RefreshUI();
    for (LevelButton* marker : Engine::FindObjectsOfType<LevelButton>()) {
        // Compared by guid, so the marker need not hold the same metadata object. The search ends
        // at the first match, which assumes one marker per level.
        if (marker->Data() && data && marker->Data()->Guid() == data->Guid()) {
            marker->Refresh();
            break;
        }
    }
}

// The popup vanishes at once, without a closing animation. The level and its records are kept, so
// the accessors still return them afterwards.
void LevelSelectedView::Close() {
    ReleaseBack();
    gameObject().SetActive(false);
    if (GameObject* characters = charactersPivot.Get()) characters->SetActive(true);
    if (GameObject* cam = vCam.Get()) cam->SetActive(false);
    if (Engine::CanvasGroup* group = logo.Get()) {
        // Closing within 0.25 seconds of opening finds the fade-out still running; left alive, it
        // would pull the logo back towards invisible.
        Engine::Tween::KillAll(group);
        group->FadeTo(1, kLogoFadeDuration);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

// The logo and charactersPivot references are not set here. Until the caller assigns them, Setup
// and Close skip those steps.
LevelSelectedView* LevelSelectedView::Create(Engine::Transform& parent) {
    GameObject* root = GameObject::Create("LevelSelectedCanvas", &parent);
    auto* rootRect = root->AddComponent<Engine::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(kPopupCanvasOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    // Halfway between matching the width and matching the height, so both weigh equally in the
    // scale.
    scaler->SetMatchWidthOrHeight(0.5f);

    GameObject* viewObject = Stretch("LevelSelectedView", *root);
    // Built closed: the popup opens only from a marker.
    viewObject->SetActive(false);
    auto* view = viewObject->AddComponent<LevelSelectedView>();

    // Created before the panel so that it is drawn behind it. Unlike the header, it keeps its
    // raycast setting, so clicks beside the panel land on it and not on the map.
    GameObject* dim = Stretch("Background", *viewObject);
    SetArt(*dim, "art/modals/dim.svg");

    GameObject* panel = Box("Popup", *viewObject, {0, -10}, {620, 520});
    SetArt(*panel, "art/modals/panel.svg", 40);

    GameObject* ribbon = Box("Header", *panel, {0, 260}, {440, 80});
    SetArt(*ribbon, "art/modals/header.svg", 28)->SetRaycastTarget(false);
    view->levelNumberLabel =
        Label(*Box("LevelNumber", *ribbon, {0, 2}, {400, 70}), 34, Color::White(), TextAnchor::MiddleCenter, true);
    view->levelNameLabel =
        Label(*Box("LevelName", *panel, {0, 170}, {540, 60}), 30, kInk, TextAnchor::MiddleCenter, true);

    // Rows are 64 high and placed 70 apart (95, 25, -45, -115), which leaves a gap of 6 between
    // neighbours.
    const Row snaps = ObjectiveRow(*panel, "Snaps", "art/levels/snap_icon.svg", 95, true);
    const Row hidden = ObjectiveRow(*panel, "HiddenObjects", "art/levels/hidden_icon.svg", 25, true);
    const Row fairies = ObjectiveRow(*panel, "Fairies", "art/fairies/fairy_icon.svg", -45, true);
    view->snapsAmountLabel = snaps.amount;
    view->snapsCompletedImage = snaps.mark;
    view->hiddenAmountLabel = hidden.amount;
    view->hiddenCompletedImage = hidden.mark;
    view->fairiesAmountLabel = fairies.amount;
    view->fairiesCompletedImage = fairies.mark;

    const Row treasures = ObjectiveRow(*panel, "Treasures", "art/levels/chest_icon.svg", -115, false);
    view->treasuresAmountLabel = treasures.amount;
    view->treasuresArea = treasures.row;
    // Hidden until RefreshUI finds the story completed and at least one chest in the level.
    view->treasuresArea->SetActive(false);

    // Loaded once and shared by the three marks, so a refresh only swaps pointers.
    view->completedSprite = Art("art/levels/completed_mark.svg");
    view->uncompletedSprite = Art("art/levels/objective_open.svg");

    const Engine::Ref<LevelSelectedView> self(view);
    TextButton(*panel, "ResetProgress", {-140, -205}, "art/modals/button_danger.svg", "Menu_Game",
               "MENU_GAMELEVEL_RESET")
        ->onClick.Subscribe(*view, [self] {
            if (LevelSelectedView* v = self.Get()) {
                Audio::Audios::Play(Audio::Audios::UI_Click);
                v->ResetProgress();
            }
        });
    TextButton(*panel, "Play", {140, -205}, "art/modals/button_success.svg", "Menu_Game", "MENU_GAMELEVEL_PLAY")
        ->onClick.Subscribe(*view, [self] {
            if (LevelSelectedView* v = self.Get()) {
                Audio::Audios::Play(Audio::Audios::UI_Click);
                v->Play();
            }
        });
    // Assembled by hand because TextButton would add a caption, and this button shows only its
    // picture.
    GameObject* close = Box("Close", *panel, {290, 240}, {72, 72});
    auto* closeButton = close->AddComponent<Engine::Button>();
    closeButton->targetGraphic = SetArt(*close, "art/modals/close.svg");
    closeButton->onClick.Subscribe(*view, [self] {
        if (LevelSelectedView* v = self.Get()) {
            Audio::Audios::Play(Audio::Audios::UI_Click);
            v->Close();
        }
    });
    return view;
}

}  // namespace Game::UI::LevelSelector
