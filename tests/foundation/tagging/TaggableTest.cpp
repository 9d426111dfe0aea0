/*
 * Checks the live tags of a Taggable and the helper that finds the Taggable of an object. The live
 * tags are filled from the component's tag set, on first use or in its creation step; adding and
 * removing change the live tags and leave the set alone. The helper remembers its first answer for
 * an object and gives one shared, empty Taggable where there is none, so callers get a usable
 * component either way.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "foundation/tagging/Taggable.h"
#include "foundation/tagging/TaggableExtension.h"

using namespace Quellis::Tagging;

namespace {

class TaggableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
                                 "tagging")
                                    .string());
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }
    static const Tag* T(const char* name) { return Engine::Assets::Load<Tag>(name).get(); }

    Engine::World world;
};

TEST_F(TaggableTest, LiveTagsStartFromTheSetEachTimeOneIsCreated) {
    auto* source = Engine::GameObject::Create("View");
    source->SetActive(false);  // so the template is copied before it is created
    auto* taggable = source->AddComponent<Taggable>();
    taggable->tags.selectedTags = {Engine::AssetRef<Tag>("red")};

    EXPECT_TRUE(taggable->Has(T("red")));  // built on first use
    // TryAdd and TryRemove return true when they changed something. From {red}, adding red again
    // fails, adding blue works, removing green fails and removing red works, which leaves {blue}.
    EXPECT_FALSE(taggable->TryAdd(T("red")));
    EXPECT_TRUE(taggable->TryAdd(T("blue")));
    EXPECT_TRUE(taggable->HasAny(std::vector<const Tag*>{T("green"), T("blue")}));
    EXPECT_FALSE(taggable->TryRemove(T("green")));
    EXPECT_TRUE(taggable->TryRemove(T("red")));
    EXPECT_FALSE(taggable->Has(T("red")));
    EXPECT_EQ(taggable->TagSet().selectedTags.size(), 1u);  // the set stays as given

    // The source now holds {blue} live, yet the copy starts with {red}: it is filled from the tag
    // set, not from the source's live tags.
    auto* copy = Engine::Instantiate(*source)->GetComponent<Taggable>();
    copy->gameObject().SetActive(true);
    EXPECT_TRUE(copy->Has(T("red")));
    EXPECT_FALSE(copy->Has(T("blue")));
    source->SetActive(true);  // its creation step starts it again as well
    // Changes made before the creation step are lost: the removed red is back and the added blue
    // is gone.
    EXPECT_TRUE(taggable->Has(T("red")));
    EXPECT_FALSE(taggable->Has(T("blue")));
}

TEST_F(TaggableTest, HelperRemembersEachObjectsTaggable) {
    auto* plain = Engine::GameObject::Create("Plain");
    auto* tagged = Engine::GameObject::Create("Tagged");
    auto* own = tagged->AddComponent<Taggable>();
    own->tags.selectedTags = {Engine::AssetRef<Tag>("green")};

    Taggable* empty = TaggableExtension::GetTaggable(*plain);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Tags().empty());
    EXPECT_EQ(TaggableExtension::GetTaggable(*tagged), own);

    // The helper already answered for this object, so a Taggable added afterwards is not picked
    // up.
    plain->AddComponent<Taggable>();
    EXPECT_EQ(TaggableExtension::GetTaggable(*plain), empty);  // the first answer is kept
    Engine::Destroy(own);
    world.Step(0.016f);
    // A remembered component that has been destroyed is replaced by the shared empty one, the same
    // instance that the plain object got.
    EXPECT_EQ(TaggableExtension::GetTaggable(*tagged), empty);  // its own is gone

    // The helper lives on its own object and survives a scene change.
    TaggableHelper* helper = TaggableExtension::Helper();
    world.scenes().Register("Next", [](Engine::Scene&) {});
    world.scenes().LoadScene("Next");
    world.Step(0.016f);
    EXPECT_EQ(TaggableExtension::Helper(), helper);
    EXPECT_EQ(helper->GetName(), "TaggableHelper");
}

}  // namespace
