#pragma once
// A root canvas with a views controller and tagged views below it, built inactive so every
// field is set before the views are created, then started with Start().
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewsController.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/Taggable.h"

namespace ViewsTesting {

using Quellis::CanvasViews::View;
using Quellis::CanvasViews::ViewsController;
using Quellis::Tagging::Tag;

inline const Tag* T(const char* name) { return Engine::Assets::Load<Tag>(name).get(); }

class ViewsRig {
public:
    static constexpr float kFrame = 0.05f;

    ViewsRig() {
        Engine::Assets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "tagging").string());
        root = Engine::GameObject::Create("Views");
        root->SetActive(false);
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        controller = root->AddComponent<ViewsController>();
        controller->useStartTags = false;
    }
    ~ViewsRig() { Engine::Assets::SetRoot(""); }
    ViewsRig(const ViewsRig&) = delete;
    ViewsRig& operator=(const ViewsRig&) = delete;

    View* AddView(const std::string& name, const std::vector<const char*>& tags, bool hiddenOnCreation = true) {
        auto* go = Engine::GameObject::Create(name, &root->transform());
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<Engine::Canvas>();
        go->AddComponent<Engine::CanvasGroup>();
        auto* taggable = go->AddComponent<Quellis::Tagging::Taggable>();
        for (const char* tag : tags) taggable->tags.selectedTags.emplace_back(tag);
        auto* view = go->AddComponent<View>();
        view->hiddenOnCreation = hiddenOnCreation;
        views.push_back(view);
        return view;
    }

    void Start() {
        root->SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Seconds of game time in whole frames (rounded up, plus one so a wait due exactly then ends).
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }

    // The shown views' names, joined by spaces, in creation order.
    std::string Shown() const {
        std::string out;
        for (View* view : views)
            if (view->IsVisible()) out += (out.empty() ? "" : " ") + view->GetName();
        return out;
    }

    Engine::World world;
    Engine::GameObject* root = nullptr;
    ViewsController* controller = nullptr;
    std::vector<View*> views;
};

// A view with a back button, on its own object outside any controller; built inactive so the
// button is set before the view is created. Each click of the button adds one to clicks.
inline View* MakeViewWithBack(const std::string& name, bool hiddenOnCreation, int& clicks) {
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Engine::Canvas>();
    go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<Quellis::Tagging::Taggable>();
    auto* view = go->AddComponent<View>();
    view->hiddenOnCreation = hiddenOnCreation;
    view->backButton = Engine::GameObject::Create(name + "Back", &go->transform())->AddComponent<Engine::Button>();
    view->backButton->onClick.Add([&clicks] { ++clicks; });
    go->SetActive(true);
    return view;
}

}  // namespace ViewsTesting
