/*
 * Checks how tag sets and tag groups answer membership questions about Tag assets loaded from the
 * test data. Tags are compared by pointer, so two assets with equal content stay different. A
 * TagSet keeps an editable list and builds its lookup set from it on the first query; later edits
 * to the list do not reach that lookup. Each test needs the asset root that SetUp sets, because
 * both the tag names and the group names are resolved against it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/base/Log.h"
#include "foundation/tagging/EmptyTagSet.h"
#include "foundation/tagging/TagAssetKinds.h"
#include "foundation/tagging/TagGroup.h"
#include "foundation/tagging/TagSet.h"

using namespace Quellis::Tagging;

namespace {

class TagSetTest : public ::testing::Test {
protected:
    // Three parent_path steps lead from this source file up to tests, so the root becomes
    // tests/data/tagging. The path comes from __FILE__, so the source tree must still be reachable
    // from where the test runs.
    void SetUp() override {
        Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
                                 "tagging")
                                    .string());
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // The comparisons below depend on repeated loads of one name giving the same pointer.
    static const Tag* T(const char* name) { return Engine::Assets::Load<Tag>(name).get(); }
    // ASSERT macros cannot be used in a function that returns a value, so a failed read is
    // recorded with its JSON text and the test goes on with the set as it stands.
    static TagSet Set(const std::string& json) {
        TagSet set;
        EXPECT_TRUE(Engine::Json::Read(json, set)) << json;
        return set;
    }

    Engine::LogCapture log;
};

TEST_F(TagSetTest, MembershipIsByAssetNotContent) {
    const TagSet set = Set(R"({"tagGroup": "colours", "selectedTags": ["red", "green"]})");
    struct Case {
        const char* name;
        std::vector<const Tag*> query;
        bool any;
    };
    // The set holds red and green. Blue before green shows that a miss must not end the search,
    // and the null query fails because this set has no empty slot.
    const Case cases[] = {
        {"nothing asked", {}, false},
        {"one member", {T("red")}, true},
        {"a non-member first", {T("blue"), T("green")}, true},
        {"same empty content, other asset", {T("crimson")}, false},
        {"an empty tag", {nullptr}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(set.ContainsAny(c.query), c.any) << c.name;
    EXPECT_TRUE(set.Contains(T("red")));
    EXPECT_EQ(set.GetFirstValidTag(), T("red"));
    EXPECT_EQ(set.SelectedTags(), (std::vector<const Tag*>{T("red"), T("green")}));
}

TEST_F(TagSetTest, EmptySlotsAndLateChanges) {
    // An empty or dangling slot is a member: asking for the empty tag finds it.
    const TagSet holey = Set(R"({"selectedTags": ["", "blue"]})");
    EXPECT_TRUE(holey.Contains(nullptr));
    // Null counts as a member here, but the search for a valid tag steps over the empty slot and
    // returns the second entry.
    EXPECT_EQ(holey.GetFirstValidTag(), T("blue"));
    // With no slots at all, not even null is a member, unlike the set above.
    const TagSet none = Set(R"({"selectedTags": []})");
    EXPECT_FALSE(none.Contains(nullptr));
    EXPECT_FALSE(none.Contains(T("red")));
    EXPECT_EQ(none.GetFirstValidTag(), nullptr);

    // The membership set is built on the first query and never again.
    TagSet set = Set(R"({"selectedTags": ["red"]})");
    // This query matters for its side effect: it fixes the lookup as {red}, so the entry appended
    // next changes the list but not the answer.
    EXPECT_FALSE(set.Contains(T("blue")));
    set.selectedTags.emplace_back("blue");
    EXPECT_FALSE(set.Contains(T("blue")));
    // A copy (like a clone) builds its own from what it holds.
    const TagSet copy = set.Editor_Clone();
    // The clone took both list entries but not the finished lookup, so its own first query sees
    // blue.
    EXPECT_TRUE(copy.Contains(T("blue")));
    EXPECT_EQ(copy.selectedTags.size(), 2u);
}

TEST_F(TagSetTest, SameGroupNeedsTheSameLiveGroup) {
    struct Case {
        const char* mine;
        const char* theirs;
        bool same;
    };
    // Equal names are not enough: both names must also lead to a group that loads. The ghost pair
    // matches by name and still gives false.
    const Case cases[] = {
        {"colours", "colours", true}, {"colours", "shades", false}, {"", "", false},
        {"colours", "", false},       {"", "colours", false},       {"ghost", "ghost", false},
    };
    for (const Case& c : cases) {
        TagSet a, b;
        a.tagGroup.SetName(c.mine);
        b.tagGroup.SetName(c.theirs);
        EXPECT_EQ(a.IsSameTagGroup(b), c.same) << c.mine << " / " << c.theirs;
    }
}

TEST_F(TagSetTest, EmptyTagSetAnswersNoToEverything) {
    EmptyTagSet empty;
    empty.tagGroup.SetName("colours");
    empty.selectedTags.emplace_back("");  // ignored: an empty set is always empty
    // The questions go through a base reference, so they check what a caller sees that does not
    // know the concrete type.
    const BaseTagSet& asBase = empty;
    // This set has the same group name as the empty one, so the false from IsSameTagGroup below
    // comes from the empty set and not from differing groups.
    const TagSet other = Set(R"({"tagGroup": "colours"})");
    EXPECT_TRUE(empty.Tags().empty());
    EXPECT_FALSE(asBase.Contains(nullptr));
    EXPECT_FALSE(asBase.ContainsAny(std::vector<const Tag*>{nullptr, T("red")}));
    EXPECT_FALSE(asBase.IsSameTagGroup(other));
    EXPECT_TRUE(asBase.SelectedTags().empty());
}

TEST_F(TagSetTest, GroupsListTheirTagsInOrder) {
    auto group = Engine::Assets::Load<TagGroup>("colours");
    // An ASSERT, because the lines below dereference the group.
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Contains(T("green")));
    EXPECT_FALSE(group->Contains(T("crimson")));
    EXPECT_TRUE(group->Contains(nullptr));  // the empty and the dangling entries
    // The cleaning is done on a copy, so the loaded group keeps its bad entries. Cleaning drops
    // the null entries and leaves the others in their order.
    TagGroup cleaned = *group;
    cleaned.CleanNulls();
    std::vector<std::string> names;
    for (const auto& tag : cleaned.Tags()) names.push_back(tag.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_FALSE(cleaned.Contains(nullptr));

    // The content check names the dangling entry.
    RegisterAssetKinds();
    // Validation covers the whole asset root, so the loop looks for a problem that mentions this
    // group and lets others pass.
    bool reported = false;
    for (const std::string& problem : Engine::Assets::Validate())
        reported = reported || problem.find("TagGroup/colours") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
