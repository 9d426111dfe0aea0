/*
 * Checks how a BasicListView follows its data: updates by difference, feeding at start or after a
 * delay, adding, removing, clearing, and elements destroyed from outside. A test builds its own
 * rig, sets the list's fields, calls Start, and compares the list's order, the visible children
 * and the journal. The journal is cleared just before the call under test, so it holds that call's
 * work alone. Removed objects are checked after a further frame, which lets their destruction
 * finish.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/foundation/listview/ListViewRig.h"

using namespace ListViewTesting;

namespace {

struct DiffCase {
    const char* name;
    std::vector<const char*> before;  // added one by one
    std::vector<const char*> after;   // the new sequence
    const char* listed;
    std::vector<std::string> calls;  // what the update asked of the elements, in order
};

// Removals come first, in list order; then the new sequence is walked once, updating items that
// have an element and appending one for those that don't. So a, b, c against d, c, a gives uninit
// b, init d, update c, update a, and the list reads a c d because kept elements don't move.
const std::vector<DiffCase> kDiffCases = {
    {"removals", {"a", "b", "c"}, {"a", "c"}, "a c", {"uninit b", "update a", "update c"}},
    {"refreshes", {"a", "b"}, {"a", "b"}, "a b", {"update a", "update b"}},
    {"a new first item is appended, not put first", {"b", "c"}, {"a", "b", "c"}, "b c a",
     {"init a", "update b", "update c"}},
    {"an item listed twice gets one element", {}, {"a", "a", "b"}, "a b", {"init a", "update a", "init b"}},
    {"an empty sequence removes all", {"a", "b"}, {}, "", {"uninit a", "uninit b"}},
    {"removals, appends and refreshes together", {"a", "b", "c"}, {"d", "c", "a"}, "a c d",
     {"uninit b", "init d", "update c", "update a"}},
    {"every element of a removed item goes", {"a", "a", "c"}, {"c"}, "c", {"uninit a", "uninit a", "update c"}},
};

// The rig's own Seq takes an initializer_list, which can't be made from the vectors stored in a
// DiffCase.
std::vector<const IElementData*> Seq(const ListViewRig& rig, const std::vector<const char*>& names) {
    std::vector<const IElementData*> out;
    for (const char* name : names) out.push_back(rig.I(name));
    return out;
}

TEST(ListView, UpdateByDifference) {
    for (const DiffCase& c : kDiffCases) {
        SCOPED_TRACE(c.name);
        ListViewRig rig;
        rig.Start();
        for (const char* name : c.before) rig.list->Add(rig.I(name));
        // Ref turns false once its object is destroyed, so it can be tested after the update. With
        // a duplicate name, emplace keeps the first object.
        std::map<std::string, Engine::Ref<Engine::GameObject>> objects;
        for (IElementDataHandler* handler : rig.list->GenericElements())
            objects.emplace(NameOf(handler->Data()), handler->SceneObject());
        rig.journal->clear();

        const auto after = Seq(rig, c.after);
        rig.list->UpdateDatabase(after);
        EXPECT_EQ(rig.Listed(), c.listed);
        EXPECT_EQ(*rig.journal, c.calls);

        rig.Step();
        EXPECT_EQ(rig.Visible(), c.listed);  // the children follow the list, removed ones are gone
        for (const auto& [name, object] : objects) {
            // A kept item must still have the very object it had before; a rebuilt element with
            // the same data would fail here.
            const bool kept = std::find(c.after.begin(), c.after.end(), name) != c.after.end();
            EXPECT_EQ(static_cast<bool>(object), kept) << name;
            if (kept) {
                EXPECT_EQ(rig.list->Get(rig.I(name))->SceneObject(), object.Get()) << name;
            }
        }
    }
}

TEST(ListView, FeedAddRemoveAndClear) {
    ListViewRig rig;
    Engine::GameObject::Create("Placeholder 1", &rig.content->transform());
    Engine::GameObject::Create("Placeholder 2", &rig.content->transform());
    auto database = std::make_shared<Database>();
    database->items = rig.Seq({"a", "b"});
    rig.list->database = database;
    rig.Start();
    EXPECT_EQ(rig.Visible(), "a b");  // fed at once, placeholders gone

    // Feed appends without looking for items already listed, unlike UpdateDatabase, so the same
    // database gives a second pair.
    rig.list->Feed(*database);
    EXPECT_EQ(rig.Listed(), "a b a b");
    EXPECT_TRUE(rig.list->Remove(rig.I("a")));
    EXPECT_EQ(rig.Listed(), "b a b");  // the first one only
    EXPECT_FALSE(rig.list->Remove(rig.I("e")));
    EXPECT_EQ(rig.list->Get(rig.I("e")), nullptr);
    EXPECT_TRUE(rig.list->Contains(rig.I("a")));

    // A filter with no tags still switches filtering on, which gives the check after Clear
    // something to observe.
    rig.list->Filter(std::vector<const Quellis::Tagging::Tag*>{});
    rig.journal->clear();
    rig.list->Clear();
    EXPECT_EQ(rig.list->Count(), 0);
    EXPECT_EQ(*rig.journal, (std::vector<std::string>{"uninit b", "uninit a", "uninit b"}));
    EXPECT_TRUE(rig.list->IsFiltering());  // clearing the list leaves the filter state alone
    rig.Step();
    EXPECT_TRUE(rig.content->children().empty());
}

TEST(ListView, DelayedFeedAndAnElementDestroyedElsewhere) {
    ListViewRig rig;
    auto database = std::make_shared<Database>();
    database->items = rig.Seq({"a", "b"});
    rig.list->database = database;
    rig.list->delay = 0.3f;
    rig.Start();
    EXPECT_EQ(rig.list->Count(), 0);
    // Start has already run one frame with the list still empty; six more at 0.05 s cover the 0.3
    // s delay.
    rig.Step(6);
    EXPECT_EQ(rig.Listed(), "a b");

    // Someone else destroys an element: it drops out, and the next update makes it again.
    Engine::Destroy(rig.list->Get(rig.I("a"))->SceneObject());
    rig.Step();
    EXPECT_EQ(rig.Listed(), "b");
    rig.journal->clear();
    // The item a has lost its element, so it is made anew and appended behind b, although the
    // database lists it first.
    rig.list->UpdateDatabase(*database);
    EXPECT_EQ(rig.Listed(), "b a");
    EXPECT_EQ(*rig.journal, (std::vector<std::string>{"init a", "update b"}));
}

TEST(ListView, ATemplateAmongThePlaceholdersStays) {
    ListViewRig rig;
    // This template sits inside the content object, where the start clears out placeholders, so
    // the list must recognise its own template and spare it.
    auto* inScene = Engine::Instantiate(*rig.world.resources().Load("Tests/ListElement"), &rig.content->transform());
    inScene->SetActive(false);
    Engine::GameObject::Create("Placeholder", &rig.content->transform());
    rig.list->elementTemplate = inScene->GetComponent<ItemElement>();
    rig.Start();
    ASSERT_EQ(rig.content->children().size(), 1u);

    ASSERT_NE(rig.list->Add(rig.I("a")), nullptr);
    // Listed is used because Visible skips inactive children, and this element is inactive like
    // its template.
    EXPECT_EQ(rig.Listed(), "a");
    EXPECT_FALSE(rig.list->Get(rig.I("a"))->SceneObject()->activeSelf());  // as the template is
}

}  // namespace
