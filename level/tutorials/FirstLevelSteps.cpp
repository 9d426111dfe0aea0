#include "level/tutorials/FirstLevelSteps.h"

#include "engine/ui/RectTransform.h"

namespace Game::Tutorials {

namespace {

struct StepLook {
    const char* name;  // also the completion key's tail
    const char* body;  // term in the "Narrative" texts
    Engine::Vec2 bubble;  // where the bubble goes, as a fraction of the screen
    Engine::Vec2 guide;  // where the guide stands
    float guideLook;  // -1 facing left
};

// The bubbles keep to the top or the bottom of the screen, clear of the items in its middle,
// and the guide stands at the bubble's right end, facing it.
constexpr StepLook kSteps[] = {
    {"FirstLevel_HiddenObjects", "TUTORIAL_HIDDEN_OBJECTS", {0.45f, 0.78f}, {0.86f, 0.66f}, -1},
    {"FirstLevel_MoveObjects", "TUTORIAL_MOVE_OBJECTS", {0.45f, 0.78f}, {0.86f, 0.66f}, -1},
    {"FirstLevel_Snaps", "TUTORIAL_SNAPS", {0.45f, 0.24f}, {0.86f, 0.12f}, -1},
    {"FirstLevel_Fairies", "TUTORIAL_FAIRIES", {0.45f, 0.78f}, {0.86f, 0.66f}, -1},
};
constexpr float kBubbleWidth = 800;

Engine::RectTransform* Point(const char* name, Engine::Transform& parent, Engine::Vec2 anchor) {
    auto* rect = Engine::GameObject::Create(name, &parent)->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

Engine::GameObject* FirstLevelSteps::Build(Engine::GameObject& hud, std::vector<TutorialPopUpController*>* steps) {
    Engine::GameObject* holder = Engine::GameObject::Create(kHolderName, &hud.transform());
    auto* holderRect = holder->AddComponent<Engine::RectTransform>();
    holderRect->SetAnchors({0, 0}, {1, 1});
    holderRect->SetOffsetMin({0, 0});
    holderRect->SetOffsetMax({0, 0});
    for (const StepLook& look : kSteps) {
        Engine::GameObject* go = Engine::GameObject::Create(look.name, &holder->transform());
        auto* stepRect = go->AddComponent<Engine::RectTransform>();
        stepRect->SetAnchors({0, 0}, {1, 1});
        stepRect->SetOffsetMin({0, 0});
        stepRect->SetOffsetMax({0, 0});
        auto* step = go->AddComponent<TutorialPopUpController>();
        step->individualSave = true;
        step->body = look.body;
        step->localizationCategory = kCategory;
        step->popupWidth = kBubbleWidth;
        step->popupPivot = {0.5f, 0.5f};
        step->popupTarget = Point("Bubble", go->transform(), look.bubble);
        step->tazmiraTargetPoint = Point("Guide", go->transform(), look.guide);
        step->tazmiraLookDirection = {look.guideLook, 0};
        if (steps) steps->push_back(step);
    }
    holder->SetActive(false);
    return holder;
}

}  // namespace Game::Tutorials
