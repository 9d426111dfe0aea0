#include "level/tutorials/FirstLevelSteps.h"

#include "engine/ui/RectTransform.h"

namespace Game::Tutorials {

namespace {

struct StepLook {
    const char* name;  // also the completion key's tail
    const char* body;  // term in the "Narrative" texts
    Engine::Vec2 anchor;  // where on the screen the bubble goes
    Engine::Vec2 pivot;
    Engine::Vec2 guideOffset;  // the guide stands beside the bubble
    float guideLook;
};

// On a 1920×1080 reference canvas: the bubbles keep clear of the screen's middle, where the
// level's items are, and the guide stands at the bubble's outer side facing it.
constexpr StepLook kSteps[] = {
    {"FirstLevel_HiddenObjects", "TUTORIAL_HIDDEN_OBJECTS", {0.5f, 0.8f}, {0.5f, 0.5f}, {-640, -40}, 1},
    {"FirstLevel_MoveObjects", "TUTORIAL_MOVE_OBJECTS", {0.5f, 0.8f}, {0.5f, 0.5f}, {-640, -40}, 1},
    {"FirstLevel_Snaps", "TUTORIAL_SNAPS", {0.5f, 0.22f}, {0.5f, 0.5f}, {640, -40}, -1},
    {"FirstLevel_Fairies", "TUTORIAL_FAIRIES", {0.5f, 0.8f}, {0.5f, 0.5f}, {-640, -40}, 1},
};
constexpr float kBubbleWidth = 1000;

Engine::RectTransform* Point(const char* name, Engine::Transform& parent, Engine::Vec2 anchor, Engine::Vec2 offset) {
    auto* rect = Engine::GameObject::Create(name, &parent)->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition(offset);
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
        step->popupPivot = look.pivot;
        step->popupTarget = Point("Bubble", go->transform(), look.anchor, {0, 0});
        step->tazmiraTargetPoint = Point("Guide", go->transform(), look.anchor, look.guideOffset);
        step->tazmiraLookDirection = {look.guideLook, 0};
        if (steps) steps->push_back(step);
    }
    holder->SetActive(false);
    return holder;
}

}  // namespace Game::Tutorials
