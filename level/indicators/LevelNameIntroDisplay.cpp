#include "level/indicators/LevelNameIntroDisplay.h"

#include "core/localization/VennickLocalization.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/profanity/ProfanityCheck.h"
#include "level/loading/LevelLoader.h"
#include "level/tutorials/TutorialsController.h"

namespace Game::UI::Common {

namespace {

// The ribbon on a 1920 x 1080 heads-up canvas: across the upper middle of the screen, below
// the counters of the top edge and clear of the hidden-objects strip at the bottom.
constexpr Engine::Vec2 kAnchor{0.5f, 0.7f};
constexpr Engine::Vec2 kSize{1180, 200};
// The name's room inside the ribbon (its folded ends and its border take the rest).
constexpr Engine::Vec2 kLabelInset{170, 40};
constexpr int kFontSize = 64;
constexpr int kSmallestFontSize = 34;
constexpr Engine::Color kNameColor = Engine::Color::FromBytes(92, 46, 24);

// A long name (another player's) gets a smaller size until it fits on one line; the smallest
// size wraps.
void FitOnOneLine(Engine::Text& text, float width) {
    text.SetWrap(false);
    text.SetFontSize(kFontSize);
    for (int size = kFontSize; size > kSmallestFontSize && text.PreferredSize().x > width; size -= 2)
        text.SetFontSize(size - 2);
    text.SetWrap(text.PreferredSize().x > width);
}

bool SceneChanging() {
    const auto* scenes = Global::IsReady() ? Global::Get<SceneController>() : nullptr;
    return scenes && scenes->IsChangingScene();
}

}  // namespace

void LevelNameIntroDisplay::Awake() {
    if (LevelEditor::LevelLoader* l = LevelEditor::LevelLoader::Instance()) {
        loader = l;
        loadedSubscription = l->onLevelLoadFinished.Subscribe(*this, [this] { OnLevelLoaded(); });
    }
}

void LevelNameIntroDisplay::Start() { Clear(); }

void LevelNameIntroDisplay::OnDestroy() {
    if (LevelEditor::LevelLoader* l = loader.Get()) l->onLevelLoadFinished.Remove(loadedSubscription);
    loader.Reset();
}

void LevelNameIntroDisplay::Clear() {
    step.Kill();
    waitingForCover.Stop();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween::KillAll(&group->gameObject());
        group->SetAlpha(0);
    }
    if (Engine::Text* text = label.Get()) text->SetText("");
}

std::string LevelNameIntroDisplay::LevelName(const LevelEditor::LevelLoader& loader) {
    const auto& meta = loader.CurrentLevelMetaData();
    if (!meta) return "";
    if (loader.IsDesignedLevel())
        if (const auto& designed = loader.CurrentDesignedLevelMetaData())
            return Project::Localization::VennickLocalization::GetTranslation(kLevelNameCategory,
                                                                              designed->LevelNameKey());
    // Another player wrote it.
    if (loader.IsOnlineLevel()) return Scripts::Utils::ProfanityCheck::Replace(meta->levelName);
    return meta->levelName;
}

void LevelNameIntroDisplay::OnLevelLoaded() {
    if (Global::GameState() != GameState::Gameplay) return;
    // A rebuild starts the banner again rather than running a second one over the first.
    Clear();
    const LevelEditor::LevelLoader* l = loader.Get();
    if (!l) l = LevelEditor::LevelLoader::Instance();
    const std::string name = l ? LevelName(*l) : "";
    if (Engine::Text* text = label.Get()) {
        text->SetText(name);
        if (const auto* rect = text->GetComponent<Engine::RectTransform>()) FitOnOneLine(*text, rect->rect().width);
    }
    if (SceneChanging())
        waitingForCover = StartRoutine(BeginWhenUncovered());
    else
        Begin();
}

Engine::Routine LevelNameIntroDisplay::BeginWhenUncovered() {
    co_await Engine::Until([] { return !SceneChanging(); });
    Begin();
}

void LevelNameIntroDisplay::Begin() {
    step = Engine::Scheduler::DelayedCall(delay, [this] { FadeIn(); }, &gameObject());
}

void LevelNameIntroDisplay::FadeIn() {
    // Without a name (a level that came without its details) there is nothing to show; the
    // timeline still runs, so whoever waits for the banner is told at the usual time.
    const bool named = label && !label->text().empty();
    if (Engine::CanvasGroup* group = canvasGroup.Get(); group && named) group->FadeTo(1, kFadeDuration);
    step = Engine::Scheduler::DelayedCall(durationInScreen + kExtraTimeInScreen, [this] { FadeOut(); }, &gameObject());
}

void LevelNameIntroDisplay::FadeOut() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->FadeTo(0, kFadeDuration);
    step = Engine::Scheduler::DelayedCall(kHideNoticeDelay, [this] { onHide.Invoke(); }, &gameObject());
}

LevelNameIntroDisplay* LevelNameIntroDisplay::AddTo(Engine::GameObject& hud, Tutorials::TutorialsController* tutorials) {
    Engine::GameObject* root = Engine::GameObject::Create("LevelNameIntro", &hud.transform());
    auto* rect = root->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(kAnchor, kAnchor);
    rect->SetSizeDelta(kSize);
    rect->SetAnchoredPosition({0, 0});
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    // The banner only shows; touches go through to the level.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* ribbon = root->AddComponent<Engine::Image>();
    ribbon->SetRaycastTarget(false);
    if (Engine::Gfx::GraphicsDevice::Current()) ribbon->SetSprite(Engine::Sprite::Load("art/indicators/level_name_ribbon.svg"));

    Engine::GameObject* nameObject = Engine::GameObject::Create("Name", &root->transform());
    auto* nameRect = nameObject->AddComponent<Engine::RectTransform>();
    nameRect->SetAnchors({0, 0}, {1, 1});
    nameRect->SetOffsetMin({kLabelInset.x, kLabelInset.y});
    nameRect->SetOffsetMax({-kLabelInset.x, -kLabelInset.y + 8});
    auto* text = nameObject->AddComponent<Engine::Text>();
    text->SetFontSize(kFontSize);
    text->SetBold(true);
    text->SetColor(kNameColor);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    auto* banner = root->AddComponent<LevelNameIntroDisplay>();
    banner->label = text;
    banner->canvasGroup = group;
    banner->tutorialsController = tutorials;
    if (tutorials) tutorials->SetLevelNameIntroDisplay(banner->onHide);
    return banner;
}

}  // namespace Game::UI::Common
