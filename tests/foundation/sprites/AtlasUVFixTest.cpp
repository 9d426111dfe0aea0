// Per-sprite materials that tell a shader where a sprite sits on its texture or atlas page.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FixSpriteInAtlasUVManager.h"
#include "foundation/sprites/FixUVFromSpriteInAtlas.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;
using Game::Utils::FixSpriteInAtlasUV::FixSpriteInAtlasUVManager;
using Game::Utils::FixSpriteInAtlasUV::FixUVFromSpriteInAtlas;

namespace {

// Checks that renderers are given a material copy per sprite, with the sprite's place on its
// texture written into it as the vectors _U and _V. One hidden device serves the whole suite,
// while each test gets a new World and a 200 by 100 white texture. Region cuts sprites out of that
// texture, MakeRenderer brings an object alive with the component under test, and by the time it
// returns the renderer's shared material has been swapped. ExpectExtents then reads the two
// vectors back.
class AtlasUVFixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("atlas uv tests", 64, 64); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // A skip here leaves the test body out, but TearDown still runs, so it has to cope with a
        // world and texture that were never made.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        world_ = std::make_unique<World>();
        // Four bytes per pixel, all 255. The 200 by 100 size makes expected values easy to work
        // out: x 50 becomes 50 / 200 = 0.25.
        const std::vector<std::uint8_t> pixels(200 * 100 * 4, 255);
        texture_ = Gfx::Texture::FromPixels(200, 100, pixels.data());
        ASSERT_TRUE(texture_);
    }
    void TearDown() override {
        // The world goes first, so its renderers let go of their sprites and materials before the
        // test drops its own hold on the texture. All of this happens while the suite's device is
        // still open.
        world_.reset();
        texture_.reset();
        Sprite::ClearCache();
        // The asset root is global state, and the atlas page test changes it, so it is put back
        // for whichever test comes next.
        Assets::SetRoot("");
    }

    std::shared_ptr<Sprite> Region(Rect r) const { return Sprite::FromTexture(texture_, r); }

    // A renderer on an object that comes alive with the given components set up.
    static SpriteRenderer* MakeRenderer(std::shared_ptr<Sprite> sprite, std::shared_ptr<Gfx::Material> material,
                                        bool withFix) {
        GameObject* go = GameObject::Create("Glint");
        // The object stays inactive until the sprite and material are in place, so the component
        // first sees the renderer fully set up.
        go->SetActive(false);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        // With a null material the renderer keeps the one it was created with, which lets tests
        // cover that case too.
        if (material) renderer->SetSharedMaterial(std::move(material));
        if (withFix) go->AddComponent<FixUVFromSpriteInAtlas>();
        go->SetActive(true);
        return renderer;
    }
    // The first two components are the minimum and maximum of the extent, and the callers expect
    // the last two to be zero. The ASSERT lines leave only this helper, not the test that called
    // it.
    static void ExpectExtents(const Gfx::Material& m, Vec4 u, Vec4 v) {
        ASSERT_TRUE(m.properties().Has("_U"));
        ASSERT_TRUE(m.properties().Has("_V"));
        const Vec4 gotU = m.GetVector("_U"), gotV = m.GetVector("_V");
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR((&gotU.x)[i], (&u.x)[i], 1e-6f) << "_U " << i;
            EXPECT_NEAR((&gotV.x)[i], (&v.x)[i], 1e-6f) << "_V " << i;
        }
    }

    static inline Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<World> world_;
    std::shared_ptr<Gfx::Texture> texture_;
};

TEST_F(AtlasUVFixTest, UVDataIsTheSpritesRegionOnItsTexture) {
    struct Case {
        Rect region;
        float minU, maxU, minV, maxV;
    };
    // Expected values are pixel edges divided by texture size. For {180, 90, 20, 10}, U runs from
    // 180 / 200 = 0.9 to 200 / 200 = 1, and V from 90 / 100 = 0.9 to 100 / 100 = 1.
    const Case cases[] = {
        {{50, 25, 100, 50}, 0.25f, 0.75f, 0.25f, 0.75f},
        {{0, 0, 200, 100}, 0, 1, 0, 1},
        {{180, 90, 20, 10}, 0.9f, 1, 0.9f, 1},
        {{0, 0, 2, 1}, 0, 0.01f, 0, 0.01f},
    };
    for (const Case& c : cases) {
        const auto data = FixSpriteInAtlasUVManager::UVData::Of(*Region(c.region));
        EXPECT_NEAR(data.U.first, c.minU, 1e-6f);
        EXPECT_NEAR(data.U.second, c.maxU, 1e-6f);
        EXPECT_NEAR(data.V.first, c.minV, 1e-6f);
        EXPECT_NEAR(data.V.second, c.maxV, 1e-6f);
    }
    Sprite plain;  // no texture: drawn white over the whole quad
    const auto data = FixSpriteInAtlasUVManager::UVData::Of(plain);
    EXPECT_EQ(data.U, std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(data.V, std::make_pair(0.0f, 1.0f));
}

// Renderers of one sprite share one copy of the first one's material, whatever material they
// came with; the originals are left untouched, and another sprite gets a copy of its own.
TEST_F(AtlasUVFixTest, RenderersOfOneSpriteShareTheCopyOfTheFirstOnesMaterial) {
    auto first = std::make_shared<Gfx::Material>("Sprites/Lit");
    first->SetName("Warm");
    first->SetColor("_Tint", Color{1, 0.5f, 0, 1});
    // This material differs from the first in shader and blend mode and has a property of its own,
    // so anything taken from it by mistake would show in the shared copy.
    auto second = std::make_shared<Gfx::Material>("Sprites/Unlit", Gfx::BlendMode::Additive);
    second->SetFloat("_Glow", 3);
    const auto sprite = Region({50, 25, 100, 50});

    // The order of these three calls matters: the copy is made from the material of whichever
    // renderer comes first for the sprite.
    SpriteRenderer* a = MakeRenderer(sprite, first, true);
    SpriteRenderer* b = MakeRenderer(sprite, second, true);
    SpriteRenderer* c = MakeRenderer(sprite, nullptr, true);
    const auto& shared = a->sharedMaterial();
    EXPECT_NE(shared, first);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(c->sharedMaterial(), shared);
    EXPECT_EQ(shared->shader(), "Sprites/Lit");
    // This is the blend mode the first material has from a constructor call that names none.
    EXPECT_EQ(shared->blendMode(), Gfx::BlendMode::Premultiplied);
    EXPECT_EQ(shared->GetColor("_Tint"), (Color{1, 0.5f, 0, 1}));
    EXPECT_FALSE(shared->properties().Has("_Glow"));
    EXPECT_EQ(a->material(), SpriteMaterial::Lit);
    ExpectExtents(*shared, {0.25f, 0.75f, 0, 0}, {0.25f, 0.75f, 0, 0});
    EXPECT_FALSE(first->properties().Has("_U")) << "the original is not changed";
    EXPECT_FALSE(second->properties().Has("_U"));

    // A different region means a different sprite, so the second material now serves as the source
    // of a copy. U ends at 100 / 200 = 0.5 and V at 100 / 100 = 1.
    SpriteRenderer* other = MakeRenderer(Region({0, 0, 100, 100}), second, true);
    EXPECT_NE(other->sharedMaterial(), shared);
    EXPECT_EQ(other->sharedMaterial()->blendMode(), Gfx::BlendMode::Additive);
    ExpectExtents(*other->sharedMaterial(), {0, 0.5f, 0, 0}, {0, 1, 0, 0});

    FixSpriteInAtlasUVManager* manager = FixSpriteInAtlasUVManager::Instance();
    // Four renderers have been handled by now, but entries are counted per sprite, which makes
    // two.
    EXPECT_EQ(manager->materialsLookup.size(), 2u);
    SpriteRenderer* none = MakeRenderer(nullptr, second, true);
    EXPECT_EQ(none->sharedMaterial(), second) << "nothing to place without a sprite";
    // A null renderer must be accepted and, like the one without a sprite, must add no entry.
    manager->FixSpriteRenderer(nullptr);
    EXPECT_EQ(manager->materialsLookup.size(), 2u);
}

// Sprites loaded from files sit on a shared atlas page, each in its own corner of it.
TEST_F(AtlasUVFixTest, SpritesOnOneAtlasPageGetTheirOwnPlaceOnIt) {
    Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    const auto fern = Sprite::Load("art/items/forest/fern.svg");
    const auto pot = Sprite::Load("art/items/forest/flowerpot.svg");
    ASSERT_TRUE(fern && pot);
    // If the two sprites lay on different pages, the comparison below would no longer show that
    // materials are split by sprite rather than by texture.
    ASSERT_EQ(fern->texture, pot->texture) << "both on one page";
    SpriteRenderer* a = MakeRenderer(fern, nullptr, true);
    SpriteRenderer* b = MakeRenderer(pot, nullptr, true);
    ASSERT_NE(a->sharedMaterial(), b->sharedMaterial());
    for (const auto& [renderer, sprite] : {std::pair{a, fern}, std::pair{b, pot}}) {
        const Rect uv = sprite->UvRect();
        ExpectExtents(*renderer->sharedMaterial(), {uv.x, uv.x + uv.width, 0, 0}, {uv.y, uv.y + uv.height, 0, 0});
        const Vec4 u = renderer->sharedMaterial()->GetVector("_U");
        // The y component holds the maximum and x the minimum, so the difference is the share of
        // the page's width that the sprite covers.
        EXPECT_LT(u.y - u.x, 1.0f) << "a part of the page, not all of it";
    }
}

TEST_F(AtlasUVFixTest, TheManagerIsMadeOnDemandAndOutlivesSceneChanges) {
    SceneManager& scenes = World::Current().scenes();
    scenes.Register("First", [](Scene&) {});
    scenes.Register("Second", [](Scene&) {});
    ASSERT_TRUE(scenes.LoadScene("First"));

    // The manager is first asked for while "First" is loaded, so it would be lost with that scene
    // if it were an ordinary object of it.
    FixSpriteInAtlasUVManager* manager = FixSpriteInAtlasUVManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().GetName(), "[Fix Sprite in Atlas UV Manager]");
    EXPECT_EQ(FixSpriteInAtlasUVManager::Instance(), manager);
    const auto sprite = Region({0, 0, 50, 50});
    SpriteRenderer* before = MakeRenderer(sprite, nullptr, true);
    // The test holds the copy itself, so the later comparison does not depend on the first
    // renderer still being there.
    const auto material = before->sharedMaterial();

    ASSERT_TRUE(scenes.LoadScene("Second"));
    world_->Step(0.02f);
    EXPECT_EQ(FixSpriteInAtlasUVManager::Instance(), manager);
    EXPECT_EQ(MakeRenderer(sprite, nullptr, true)->sharedMaterial(), material) << "the lookup is kept";
    EXPECT_EQ(FindObjectsOfType<FixSpriteInAtlasUVManager>().size(), 1u);

    // Destruction is only completed by a later step, so the old manager still exists when the next
    // line asks for an instance. That is also why the two pointers can be compared.
    Destroy(&manager->gameObject());
    FixSpriteInAtlasUVManager* replacement = FixSpriteInAtlasUVManager::Instance();
    EXPECT_NE(replacement, manager) << "one on its way out is not handed out";
    world_->Step(0.02f);
    // The step has now removed the old manager, and its going must not disturb the replacement.
    EXPECT_EQ(FixSpriteInAtlasUVManager::Instance(), replacement);
    EXPECT_TRUE(replacement->materialsLookup.empty());
}

// The lookup does not keep sprites alive, and forgets those that are gone.
TEST_F(AtlasUVFixTest, TheLookupLetsSpritesGo) {
    FixSpriteInAtlasUVManager* manager = FixSpriteInAtlasUVManager::Instance();
    std::weak_ptr<Sprite> watch;
    {
        // The sprite lives in an inner scope, so the local pointer is gone before the check on the
        // weak one.
        auto sprite = Region({0, 0, 10, 10});
        watch = sprite;
        SpriteRenderer* r = MakeRenderer(sprite, nullptr, true);
        // The renderer holds the sprite as well, so it has to be destroyed, and a step taken,
        // before the sprite can expire.
        Destroy(&r->gameObject());
        world_->Step(0.02f);
    }
    EXPECT_TRUE(watch.expired());
    MakeRenderer(Region({10, 10, 10, 10}), nullptr, true);
    // The new sprite adds one entry. A count of 2 would mean that the entry of the expired sprite
    // had stayed behind.
    EXPECT_EQ(manager->materialsLookup.size(), 1u);
}

}  // namespace
