// The small components around the grabber: the effect left where a moved item is put down,
// and the button that switches grabbing on and off.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/pooling/PoolManager.h"
#include "tests/world/GrabberFixture.h"
#include "world/grabbing/EntityReleasedParticles.h"
#include "world/grabbing/GrabbingEnableButton.h"

namespace GrabTest {
namespace {

// Puts one crate into the grabber scene and watches what follows from the grabber's events. The
// effect test moves the crate and counts the pool objects in play against those waiting in the
// pool; the button test switches the grabber from both sides and compares the icon. Neither
// scripts a pointer: the grab, the release and the click are called directly.
class GrabberCompanionsTest : public GrabberFixture {
protected:
    void SetUp() override {
        // The base comes first: Place needs the templates and the item registry it sets up.
        GrabberFixture::SetUp();
        crate = Place("Crate", "Crate", {-6, -1});
    }
    // Picks the crate up, stands it at `to` and lets go.
    void PutDown(Vec2 to) {
        // Grabs at once, without the frames of a hold, and lets go through the input service's
        // event, so the grabber runs its own release path.
        grabber->TryGrabHold(crate->Grabbable());
        crate->Grabbable()->Move({to, 0});
        input->onReleased.Invoke();
    }
    Game::Entity* crate = nullptr;
};

TEST_F(GrabberCompanionsTest, AMovedPutDownLeavesAPooledEffectForFiveSeconds) {
    Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
    Engine::GameObject* source = Engine::GameObject::Create("EntityReleasedVfx");
    // Must come before the vfx field is filled below, which reads the pool component from this
    // object.
    Game::EntityReleasedParticles::BuildVfxTemplate(*source);
    auto* particles = Engine::GameObject::Create("ReleasedParticles")->AddComponent<Game::EntityReleasedParticles>();
    particles->grabber = grabber;
    particles->vfx = source->GetComponent<Quellis::Pooling::SimplePoolObject>();
    Frame();

    // The template carries the same component and would be counted too, so it is left out by
    // address.
    const auto live = [source] {  // the effects in play (not the template)
        std::vector<Quellis::Pooling::SimplePoolObject*> out;
        for (auto* p : Engine::FindObjectsOfType<Quellis::Pooling::SimplePoolObject>())
            if (&p->gameObject() != source) out.push_back(p);
        return out;
    };
    // The crate stands at x -6, so this is a shift of 0.05 units, small enough to count as staying
    // put.
    PutDown({-6.05f, -1});  // not moved: no effect
    EXPECT_TRUE(live().empty());

    PutDown({-3, 1});
    auto effects = live();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front()->transform().position(), (Vec3{-3, 1, 0}));
    ASSERT_FALSE(effects.front()->gameObject().children().empty());
    EXPECT_EQ(effects.front()->gameObject().children().front()->GetName(),
              Game::EntityReleasedParticles::kParticlesChildName);

    Frames(79);  // 4.94 s
    EXPECT_EQ(live().size(), 1u);
    // 81 frames of 1/16 s are 5.0625 s, just past the five seconds; the check before stood at
    // 4.9375 s.
    Frames(2);
    EXPECT_TRUE(live().empty()) << "back in its pool";
    // The pool is looked up by the name of the template object made above.
    const auto* pool = Quellis::Pooling::PoolManager::Instance()->FindPool("EntityReleasedVfx");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Objects().size(), 1u);

    // Adds 0.5625 s, so 90 frames or 5.625 s lie between the two put-downs.
    Frames(9);  // the crate may be moved again
    PutDown({-3, 3});
    EXPECT_EQ(live().size(), 1u) << "the pooled effect is used again";
    // The waiting object left the pool, 1 down to 0; a newly made effect would have left it there.
    EXPECT_EQ(pool->Objects().size(), 0u);
}

TEST_F(GrabberCompanionsTest, TheToggleButtonFlipsGrabbingAndShowsTheState) {
    Engine::GameObject* root = Engine::GameObject::Create("Toggle");
    // Inactive while it is put together, so the toggle starts with its icon and both sprites
    // already set.
    root->SetActive(false);
    auto* image = Engine::GameObject::Create("Icon", &root->transform())->AddComponent<Engine::Image>();
    auto* button = image->gameObject().AddComponent<Engine::Button>();
    auto* toggle = root->AddComponent<Game::GrabbingEnableButton>();
    toggle->icon = image;
    // Two separate sprites, both blank: the checks compare pointers, so they only have to be
    // different objects.
    toggle->enabledIcon = std::make_shared<Engine::Sprite>();
    toggle->disabledIcon = std::make_shared<Engine::Sprite>();
    root->SetActive(true);
    Frame();
    // Nothing assigned the button; the toggle found it on its child.
    EXPECT_EQ(toggle->Button(), button);
    EXPECT_EQ(image->sprite(), toggle->enabledIcon) << "shown at start";

    // The fixture switched grabbing on, so the first click switches it off.
    button->onClick.Invoke();
    EXPECT_FALSE(grabber->IsGrabbingActive());
    EXPECT_EQ(image->sprite(), toggle->disabledIcon);
    grabber->SetActive(true);  // switched elsewhere: the icon follows
    EXPECT_EQ(image->sprite(), toggle->enabledIcon);

    Engine::Destroy(root);
    Frame();
    // Grabbing was on since the direct call above, so this is a real change, and it comes after
    // the toggle is gone.
    grabber->SetActive(false);  // no dead button is called
    EXPECT_FALSE(grabber->IsGrabbingActive());
}

}  // namespace
}  // namespace GrabTest
