#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/canvasviews/BaseViewElement.h"
#include "foundation/canvasviews/ViewAnimatedElement.h"
#include "foundation/canvasviews/ViewFadeAnimation.h"
#include "foundation/canvasviews/ViewsBackInput.h"
#include "tests/foundation/canvasviews/ViewsRig.h"

using namespace Quellis::CanvasViews;
using ViewsTesting::ViewsRig;

namespace {

// Writes every callback it hears into the shared journal.
class Journal : public BaseViewElement {
public:
    std::shared_ptr<std::vector<std::string>> entries = std::make_shared<std::vector<std::string>>();
    void OnShowStarted() override { entries->push_back("show started"); }
    void OnShowFinished() override { entries->push_back("show finished"); }
    void OnHideStarted() override { entries->push_back("hide started"); }
    void OnHideFinished() override { entries->push_back("hide finished"); }
};

struct Fading {
    View* view;
    ViewFadeAnimation* fade;
    std::shared_ptr<std::vector<std::string>> journal;
};

// A view that fades with the default durations (in 0.5 s, out 0.25 s) and keeps a journal of
// its callbacks and onShow.
Fading AddFadingView(ViewsRig& rig, const char* name) {
    View* view = rig.AddView(name, {"red"});
    auto& go = view->gameObject();
    go.AddComponent<ViewAnimatedElement>();
    auto* fade = go.AddComponent<ViewFadeAnimation>();
    auto* journal = go.AddComponent<Journal>();
    auto entries = journal->entries;
    view->onShow.Add([entries] { entries->push_back("onShow"); });
    return {view, fade, entries};
}

struct Settled {
    bool visible, canvasOn, interactable, blocksRaycasts;
    bool operator==(const Settled&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Settled& s) {
    return out << "visible " << s.visible << " canvas " << s.canvasOn << " interactable " << s.interactable
               << " raycasts " << s.blocksRaycasts;
}
Settled StateOf(View& view) {
    return {view.IsVisible(), view.canvas()->enabled(), view.canvasGroup()->interactable(),
            view.canvasGroup()->blocksRaycasts()};
}

TEST(ViewTransition, FadeShowsAndHidesOverItsDurations) {
    ViewsRig rig;
    auto [view, fade, journal] = AddFadingView(rig, "Fading");
    rig.Start();
    EXPECT_TRUE(journal->empty());  // the hide at creation came before the element started
    EXPECT_EQ(view->canvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(StateOf(*view), (Settled{false, false, false, false}));

    view->Show();
    EXPECT_EQ(StateOf(*view), (Settled{true, true, false, false}));  // no input until shown
    rig.Step(5);                                                     // 0.25 s
    EXPECT_GT(view->canvasGroup()->alpha(), 0.2f);
    EXPECT_LT(view->canvasGroup()->alpha(), 0.8f);
    EXPECT_EQ(*journal, (std::vector<std::string>{"show started"}));
    rig.Wait(0.25f);
    EXPECT_EQ(view->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(StateOf(*view), (Settled{true, true, true, true}));
    EXPECT_EQ(*journal, (std::vector<std::string>{"show started", "show finished", "onShow"}));

    journal->clear();
    view->Hide();
    EXPECT_EQ(StateOf(*view), (Settled{false, true, false, false}));  // still drawn while fading
    rig.Wait(0.25f);
    EXPECT_EQ(view->canvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(StateOf(*view), (Settled{false, false, false, false}));
    EXPECT_EQ(*journal, (std::vector<std::string>{"hide started", "hide finished"}));

    view->Hide();  // already hidden: nothing
    EXPECT_EQ(journal->size(), 2u);
}

TEST(ViewTransition, EachAnimatedElementFinishesTheShowOnce) {
    ViewsRig rig;
    View* view = rig.AddView("Two", {"red"});
    view->gameObject().AddComponent<ViewAnimatedElement>();
    view->gameObject().AddComponent<ViewFadeAnimation>()->showAnimationDuration = 0.2f;
    auto* slow = Engine::GameObject::Create("Slow", &view->transform());
    slow->AddComponent<ViewAnimatedElement>()->maxShowDuration = 0.6f;
    int shows = 0;
    view->onShow.Add([&shows] { ++shows; });
    rig.Start();

    view->Show();
    rig.Wait(0.2f);
    EXPECT_EQ(shows, 1);
    rig.Wait(0.2f);
    EXPECT_EQ(shows, 1);
    rig.Wait(0.2f);
    EXPECT_EQ(shows, 2);
}

struct FocusTarget : Engine::Selectable {
    FocusTarget() = default;
};

TEST(ViewTransition, AnInterruptedTransitionSettlesOnTheLastOne) {
    ViewsRig rig;
    auto [view, fade, journal] = AddFadingView(rig, "Fading");
    // Configured to take input but let rays through: that is what a shown view must get back.
    view->canvasGroup()->SetBlocksRaycasts(false);
    auto* control = Engine::GameObject::Create("Control", &view->transform());
    view->defaultSelectable = control->AddComponent<FocusTarget>();
    rig.Start();
    const Settled configured{true, true, true, false};

    // A hide during a show: the stale show finish neither raises onShow nor takes the focus.
    view->Show();
    rig.Step(2);
    view->Hide();
    rig.Wait(1);
    EXPECT_EQ(StateOf(*view), (Settled{false, false, false, false}));
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "onShow"), 0);
    EXPECT_EQ(Engine::EventSystem::Current().currentSelectedGameObject(), nullptr);

    // The flags saved at that hide were the cleared ones; a full show still restores the
    // configured ones.
    view->Show();
    rig.Wait(0.5f);
    EXPECT_EQ(StateOf(*view), configured);
    EXPECT_EQ(Engine::EventSystem::Current().currentSelectedGameObject(), control);

    // A show during a hide: the stale hide finish does not switch the canvas off.
    view->Hide();
    rig.Step(2);
    view->Show();
    rig.Wait(1);
    EXPECT_EQ(StateOf(*view), configured);
    EXPECT_EQ(view->canvasGroup()->alpha(), 1.0f);

    // A view destroyed mid-show: its pending finish calls come to nothing.
    view->Hide();
    rig.Wait(0.25f);
    view->Show();
    Engine::Destroy(&view->gameObject());
    rig.Wait(1);
    SUCCEED();
}

TEST(ViewTransition, BackPressClicksTheEarliestVisibleViewsBackButton) {
    ViewsRig rig;
    std::vector<std::pair<View*, int>> clicks;
    auto withBack = [&](const char* name, bool hidden) {
        View* view = rig.AddView(name, {"red"}, hidden);
        auto* button = Engine::GameObject::Create(std::string(name) + "Back", &view->transform())
                           ->AddComponent<Engine::Button>();
        view->backButton = button;
        return view;
    };
    View* hidden = withBack("Hidden", true);
    View* first = withBack("First", false);
    View* second = withBack("Second", false);
    rig.AddView("NoButton", {"red"}, false);
    rig.Start();
    first->backButton->SetInteractable(false);  // the view takes the press all the same
    std::vector<int> count(3, 0);
    View* order[] = {hidden, first, second};
    for (int i = 0; i < 3; ++i) order[i]->backButton->onClick.Add([&count, i] { ++count[i]; });

    auto& input = ViewsBackInput::Current();
    input.Press();
    EXPECT_EQ(count, (std::vector<int>{0, 1, 0}));
    Engine::Destroy(&first->gameObject());
    rig.Step();
    input.Press();  // the destroyed view has left
    EXPECT_EQ(count, (std::vector<int>{0, 1, 1}));
    second->InstantHide();
    input.Press();
    EXPECT_FALSE(input.ConsumeBack());  // a press nobody took does not linger
    EXPECT_EQ(count, (std::vector<int>{0, 1, 1}));
}

// With an input service connected, views are subscribers of its back notice like any other
// screen: a press reaches everyone in the order they subscribed, and the first to take the
// service's token handles it.
TEST(ViewTransition, ConnectedViewsHearBackPressesAmongTheOtherScreensInSubscriptionOrder) {
    Engine::World world;
    struct StandInService {
        Engine::Event<> onBack;
        int token = 0;
        void Press() {
            token = 1;
            onBack.Invoke();
        }
    } service;
    int earlyClicks = 0, lateClicks = 0, popupTakes = 0;
    View* early = ViewsTesting::MakeViewWithBack("Early", false, earlyClicks);  // before the service connects

    auto& hook = ViewsBackInput::Current();
    const auto connection = hook.Connect(
        [&service](std::function<void()> callback) { return service.onBack.Subscribe(std::move(callback)); },
        [&service] { return std::exchange(service.token, 0) > 0; });
    auto popup = service.onBack.Subscribe([&] {
        if (hook.ConsumeBack()) ++popupTakes;
    });
    ViewsTesting::MakeViewWithBack("Late", false, lateClicks);
    world.Step(0.05f);
    EXPECT_EQ(service.onBack.Count(), 3);

    struct Expect {
        int early, popup, late;
        bool operator==(const Expect&) const = default;
    };
    const auto now = [&] { return Expect{earlyClicks, popupTakes, lateClicks}; };
    service.Press();
    EXPECT_EQ(now(), (Expect{1, 0, 0}));  // the view that joined first takes it
    hook.Press();                          // the service raises its own notice; nothing twice
    EXPECT_EQ(now(), (Expect{1, 0, 0}));
    early->InstantHide();
    service.Press();
    EXPECT_EQ(now(), (Expect{1, 1, 0}));  // then the screen that subscribed before the later view
    popup.Reset();
    service.Press();
    EXPECT_EQ(now(), (Expect{1, 1, 1}));

    Engine::Destroy(&early->gameObject());
    world.Step(0.05f);
    EXPECT_EQ(service.onBack.Count(), 1);  // a destroyed view leaves the service's notice

    hook.Disconnect(connection + 1);  // not the current connection: nothing changes
    EXPECT_EQ(service.onBack.Count(), 1);
    hook.Disconnect(connection);
    EXPECT_EQ(service.onBack.Count(), 0);
    hook.Press();  // back on the built-in rule
    EXPECT_EQ(now(), (Expect{1, 1, 2}));
}

}  // namespace
