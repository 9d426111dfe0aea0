/*
 * Shows how many of the level's fairies are found and builds the panel that holds the label. The
 * controller's setup and find events and the loader's load-finished event all lead to Refresh,
 * which reads both counts afresh instead of adding up events, so a repeated event cannot skew the
 * number. The controller or the loader may not exist yet when the component wakes, so the
 * subscribing step runs from Awake and again from Start.
 */
#include "level/fairies/FairyAmountDisplay.h"

#include "core/widgets/CounterPunchAnimation.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/fairies/FairiesController.h"
#include "level/fairies/FairyCounterTarget.h"
#include "level/loading/LevelLoader.h"

namespace Game::Fairies {

namespace {

// The counter's place on the heads-up canvas (reference pixels from its top right corner):
// left of the grabbing switch, clear of the guide at the top left.
constexpr Engine::Vec2 kPanelMin{-468, -152};
constexpr Engine::Vec2 kPanelMax{-204, -64};
constexpr float kIconSize = 104;
constexpr int kFontSize = 46;
constexpr float kPunchForce = 0.3f;

// Offsets are measured from the anchors: where the two anchors are equal they fix the size
// outright, and where the anchors are spread they act as insets from the parent's edges.
Engine::GameObject* Rect(const char* name, Engine::Transform& parent, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
                         Engine::Vec2 offsetMin, Engine::Vec2 offsetMax) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return go;
}

Engine::Image* Picture(Engine::GameObject& on, const char* art) {
    auto* image = on.AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    // Without a graphics device the image keeps no sprite, but the object and its layout are still
    // built.
    if (Engine::Gfx::GraphicsDevice::Current()) image->SetSprite(Engine::Sprite::Load(art));
    return image;
}

}  // namespace

void FairyAmountDisplay::Awake() { Subscribe(); }

void FairyAmountDisplay::Start() { Subscribe(); }

// Each source is hooked up only while its reference is empty, so the second call retries what was
// missing and never subscribes twice to the same source.
void FairyAmountDisplay::Subscribe() {
    if (!controller)
        if (FairiesController* c = FairiesController::Instance()) {
            controller = c;
            setupSubscription = c->onSetup.Subscribe(*this, [this] { Refresh(); });
            foundSubscription = c->onFairyFound.Subscribe(*this, [this](Entity&) { Refresh(); });
        }
    if (!loader)
        if (LevelEditor::LevelLoader* l = LevelEditor::LevelLoader::Instance()) {
            loader = l;
            loadedSubscription = l->onLevelLoadFinished.Subscribe(*this, [this] { Refresh(); });
        }
}

void FairyAmountDisplay::OnDestroy() {
    // The stored ids are handed back only to a source that can still be reached; one that was
    // never found is skipped.
    if (FairiesController* c = controller.Get()) {
        c->onSetup.Remove(setupSubscription);
        c->onFairyFound.Remove(foundSubscription);
    }
    if (LevelEditor::LevelLoader* l = loader.Get()) l->onLevelLoadFinished.Remove(loadedSubscription);
}

std::string FairyAmountDisplay::Format(int found, int total) {
    return std::to_string(found) + " / " + std::to_string(total);
}

void FairyAmountDisplay::Refresh() {
    const FairiesController* c = controller.Get();
    // Covers a refresh that comes before the controller was recorded here. With no controller at
    // all the label reads "0 / 0".
    if (!c) c = FairiesController::Instance();
    const int found = c ? c->FairiesFoundCount() : 0;
    const int total = c ? static_cast<int>(c->AllFairies().size()) : 0;
    if (Engine::Text* text = label.Get()) text->SetText(Format(found, total));
    // The punch plays on every refresh, even when the numbers have not changed.
    if (CounterPunchAnimation* punch = animation.Get()) punch->Animate();
}

FairyAmountDisplay* FairyAmountDisplay::Build(Engine::GameObject& hud) {
    Engine::GameObject* panel = Rect("Fairy Counter", hud.transform(), {1, 1}, {1, 1}, kPanelMin, kPanelMax);
    auto* background = panel->AddComponent<Engine::Image>();
    background->SetRaycastTarget(false);
    if (Engine::Gfx::GraphicsDevice::Current()) background->SetSprite(Engine::Sprite::Load("art/fairies/counter_panel.svg"));

    const float height = kPanelMax.y - kPanelMin.y;
    // The icon is taller than the panel, so the inset is negative: the height is -64 + 152 = 88,
    // and (88 - 104) / 2 = -8. The icon therefore sticks out 8 above and 8 below, and its x
    // offsets of -8 to 96 keep it 104 wide, a square.
    const float iconInset = (height - kIconSize) * 0.5f;
    Engine::GameObject* icon =
        Rect("Icon", panel->transform(), {0, 0}, {0, 1}, {-8, iconInset}, {kIconSize - 8, -iconInset});
    Picture(*icon, "art/fairies/fairy_icon.svg");
    icon->AddComponent<FairyCounterTarget>();

    // Starts at 104, 8 clear of the icon's right edge at 96, and stops 16 short of the panel's
    // right edge.
    Engine::GameObject* count = Rect("Count", panel->transform(), {0, 0}, {1, 1}, {kIconSize, 0}, {-16, 0});
    auto* text = count->AddComponent<Engine::Text>();
    text->SetText(Format(0, 0));
    text->SetFontSize(kFontSize);
    text->SetBold(true);
    text->SetColor(Engine::Color::FromBytes(110, 52, 120));
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    auto* display = panel->AddComponent<FairyAmountDisplay>();
    display->label = text;
    auto* punch = panel->AddComponent<CounterPunchAnimation>();
    punch->animationForce = kPunchForce;
    display->animation = punch;
    return display;
}

}  // namespace Game::Fairies
