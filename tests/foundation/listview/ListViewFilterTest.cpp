/*
 * Checks filtering a list view by tags, first directly on the list and then through a button and a
 * toggle that drive a filter component. Filtering hides elements without removing them, so a later
 * filter or a clear can bring them back. It acts on the elements present when it runs, so one
 * added afterwards stays visible until the filter is applied again. The component tests also count
 * the filter's events and check that showing the surrounding view applies the filter again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/listview/ListViewTagFilter.h"
#include "foundation/listview/ListViewTagFilterButton.h"
#include "foundation/listview/ListViewTagFilterToggle.h"
#include "tests/foundation/canvasviews/ViewsRig.h"
#include "tests/foundation/listview/ListViewRig.h"

using namespace ListViewTesting;
using Quellis::Tagging::Tag;

namespace {

std::vector<const Tag*> Tags(std::initializer_list<const char*> names) {
    std::vector<const Tag*> out;
    for (const char* name : names) out.push_back(Engine::Assets::Load<Tag>(name).get());
    return out;
}

TEST(ListViewFilter, ShowsTheElementsCarryingAnyOfTheTags) {
    ListViewRig rig;
    rig.Start();
    for (const IElementData* data : rig.Seq({"a", "b", "c", "d"})) rig.list->Add(data);

    struct Step {
        std::vector<const Tag*> tags;  // empty with clear set: ClearFilter
        // Needed because an empty tag list is itself a filter, one that hides everything, and so
        // cannot stand for clearing.
        bool clear;
        const char* visible;
    };
    const std::vector<Step> steps = {
        {Tags({"red"}), false, "a c"},
        {Tags({"green", "blue"}), false, "b c"},  // a hidden one matches again
        {Tags({"crimson"}), false, ""},
        {{}, false, ""},  // no tags hide everything
        {{}, true, "a b c d"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.visible);
        if (step.clear)
            rig.list->ClearFilter();
        else
            rig.list->Filter(step.tags);
        EXPECT_EQ(rig.Visible(), step.visible);
        // Filtering is a state of its own, not a matter of what is visible: it stays true when no
        // element matches.
        EXPECT_EQ(rig.list->IsFiltering(), !step.clear);
    }

    // An element added while filtering stays visible until the next filter.
    rig.list->Filter(Tags({"red"}));
    rig.list->Add(rig.I("e"));
    EXPECT_EQ(rig.Visible(), "a c e");
    // The same tags as before still do the full work, which is how "e", not carrying red, gets
    // hidden.
    rig.list->Filter(Tags({"red"}));
    EXPECT_EQ(rig.Visible(), "a c");
}

// With toggleFilter set, three clicks filter, clear and filter again, giving two filtered events
// and one cleaned. Without it each click filters, giving three and none.
TEST(ListViewFilter, FilterButtonFiltersOrTogglesTheFilter) {
    for (bool toggleFilter : {false, true}) {
        SCOPED_TRACE(toggleFilter ? "toggling" : "filtering");
        ListViewRig rig;
        rig.Start();
        for (const IElementData* data : rig.Seq({"a", "b"})) rig.list->Add(data);

        auto* go = Engine::GameObject::Create("FilterButton");
        // Inactive until the list, the tags and toggleFilter are set, so the components are
        // created with their final settings.
        go->SetActive(false);
        auto* button = go->AddComponent<Engine::Button>();
        auto* filter = go->AddComponent<ListViewTagFilter>();
        Quellis::Tagging::TagSet red;
        red.selectedTags.emplace_back("red");
        filter->Setup(rig.list, red);
        go->AddComponent<ListViewTagFilterButton>()->toggleFilter = toggleFilter;
        go->SetActive(true);
        int filtered = 0, cleaned = 0;
        filter->onFiltered.Add([&] { ++filtered; });
        filter->onFilterCleaned.Add([&] { ++cleaned; });

        // Recorded after each click, because the end state is the same in both modes and only the
        // second click tells them apart.
        std::vector<bool> filtering;
        for (int i = 0; i < 3; ++i) {
            button->Click();
            filtering.push_back(rig.list->IsFiltering());
        }
        EXPECT_EQ(rig.Visible(), "a");  // three clicks end filtered either way
        if (toggleFilter) {
            EXPECT_EQ(filtering, (std::vector<bool>{true, false, true}));
            EXPECT_EQ(filtered, 2);
            EXPECT_EQ(cleaned, 1);
        } else {
            EXPECT_EQ(filtering, (std::vector<bool>{true, true, true}));
            EXPECT_EQ(filtered, 3);
            EXPECT_EQ(cleaned, 0);
        }
    }
}

TEST(ListViewFilter, FilterToggleFollowsItsToggleAndRefiltersWhenItsViewShows) {
    ListViewRig rig;
    rig.Start();
    for (const IElementData* data : rig.Seq({"a", "b"})) rig.list->Add(data);

    ViewsTesting::ViewsRig views;
    Quellis::CanvasViews::View* view = views.AddView("Filters", {"red"});
    // Placed below the view, so the filter toggle can respond when that view is shown.
    auto* go = Engine::GameObject::Create("FilterToggle", &view->transform());
    auto* toggle = go->AddComponent<Engine::Toggle>();
    auto* filter = go->AddComponent<ListViewTagFilter>();
    Quellis::Tagging::TagSet red;
    red.selectedTags.emplace_back("red");
    filter->Setup(rig.list, red);
    auto* filterToggle = go->AddComponent<ListViewTagFilterToggle>();
    views.Start();

    // The view is still hidden at this point, but its toggle filters the list all the same.
    toggle->SetIsOn(true);
    EXPECT_EQ(rig.Visible(), "a");
    toggle->SetIsOn(false);  // clearFilterOnToggleOff unset: the list stays filtered
    EXPECT_EQ(rig.Visible(), "a");
    EXPECT_TRUE(rig.list->IsFiltering());

    // Fed while the view is hidden: filtered again as the view starts showing.
    toggle->SetIsOn(true);
    rig.list->Add(rig.I("e"));
    EXPECT_EQ(rig.Visible(), "a e");
    // The toggle is on, so the filter runs within this call, without a frame passing, and hides
    // "e".
    view->Show();
    EXPECT_EQ(rig.Visible(), "a");

    // Takes effect at the next switch-off even though the component is already running. Clearing
    // then brings back "b" and "e", which were only hidden.
    filterToggle->clearFilterOnToggleOff = true;
    toggle->SetIsOn(false);
    EXPECT_EQ(rig.Visible(), "a b e");
    EXPECT_FALSE(rig.list->IsFiltering());

    // A filter whose list is gone reports it and tells nobody it filtered.
    int told = 0;
    filter->onFiltered.Add([&told] { ++told; });
    // The toggle is off here, so switching it on below is a real change that makes the filter run
    // without a list.
    filter->Setup(nullptr, red);
    // Opened just before the switch, so the single error counted belongs to that attempt.
    Engine::LogCapture log;
    toggle->SetIsOn(true);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
