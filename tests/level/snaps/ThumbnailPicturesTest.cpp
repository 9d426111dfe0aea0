// Snap pictures of real items, drawn headless: a café table with a coffee cup on its top and a
// planter beside it. The pictures are shown side by side on a green backdrop and written to
// the test output for a look by eye ("snap_thumbnails.png"): the snap, the same snap with a
// part shown only outside masks, and that snap's second picture without the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "level/snaps/ThumbnailCreator.h"
#include "tests/support/HeadlessDevice.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Game::EntityData;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Game::ThumbnailCreatorUtilities::SnapPictures;
using Game::ThumbnailCreatorUtilities::SnapRegistration;
using Game::ThumbnailCreatorUtilities::SnapRequirements;
using Game::ThumbnailCreatorUtilities::ThumbnailCreator;

constexpr int kWidth = 768, kHeight = 256;
constexpr const char* kCafeTable = "9504b886-5053-4270-8ffb-1c60f8114fb9";
constexpr const char* kCafeTableTop = "45ee6155-b29e-401b-9e6f-404d895193b6";
constexpr const char* kCoffeeCup = "fe465af9-e942-4755-a425-6e7c9262c216";
constexpr const char* kPlanter = "57beab87-4061-4f13-afe3-bf6367d5e988";
const Engine::Color kBackdrop = Engine::Color::FromBytes(142, 200, 104);

EntityData Record(const char* definition, const char* instance, Engine::Vec2 position, const char* area = "DefaultGroundLocation") {
    EntityData record;
    record.definitionGuid = definition;
    record.instanceGuid = instance;
    record.locationInstanceGuid = area;
    record.position = position;
    return record;
}

std::vector<EntityData> CafeCorner() {
    EntityData table = Record(kCafeTable, "corner-table", {0, 0});
    EntityData cup = Record(kCoffeeCup, "corner-cup", {0.2f, 0}, kCafeTableTop);
    cup.parentEntityInstanceGuid = table.instanceGuid;
    table.children.push_back(cup);
    return {table, Record(kPlanter, "corner-planter", {1.6f, 0})};
}

class ThumbnailPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("thumbnails", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Screen::SetFallbackSize(kWidth, kHeight);
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Far from the copies, which stand at the origin while they wait to be drawn.
        cameraObject->transform().SetPosition({100, 0, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(kHeight / 200.0f);
        camera->SetBackgroundColor(kBackdrop);
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    std::shared_ptr<RuntimePhotoSet> Snap() {
        auto snap = std::make_shared<RuntimePhotoSet>();
        snap->Setup(std::make_shared<Project::SavingSystem::PhotoSetData>(CafeCorner()), SnapRequirements::Preprocess,
                    nullptr, SnapPictures::RuntimeOnly, SnapRegistration::None);
        return snap;
    }
    void FinishAll(const std::vector<RuntimePhotoSet*>& snaps) {
        for (int i = 0; i < 10; ++i) {
            bool done = true;
            for (const RuntimePhotoSet* snap : snaps) done = done && snap->IsFinished();
            if (done) return;
            world_.Step(1.0f / 60.0f);
        }
    }
    // Shows a picture at 100 pixels a unit, its centre at x pixels from the left of the screen.
    static void Show(const std::shared_ptr<Engine::Gfx::Texture>& picture, float x) {
        auto* go = Engine::GameObject::Create("Picture");
        go->transform().SetPosition({100 + (x - kWidth / 2.0f) / 100.0f, 0, 0});
        go->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::Sprite::FromTexture(picture, {0.5f, 0.5f}, 100));
    }

    Engine::World world_;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(ThumbnailPictures, TheSnapIsDrawnAndASecondPictureLeavesOutTheOutsideMaskPart) {
    auto plain = Snap();
    auto masked = Snap();
    // Both holders stand in the scene now; the second one's cup shows only outside masks.
    std::vector<Engine::GameObject*> holders;
    for (Game::Entity* copy : Engine::FindObjectsOfType<Game::Entity>())
        if (Engine::Transform* parent = copy->transform().parent(); parent && !parent->parent())
            if (std::find(holders.begin(), holders.end(), &parent->gameObject()) == holders.end())
                holders.push_back(&parent->gameObject());
    ASSERT_EQ(holders.size(), 2u);
    int changed = 0;
    for (Game::Entity* copy : holders[1]->GetComponentsInChildren<Game::Entity>(false))
        if (copy->InstanceId() == "corner-cup")
            for (auto* renderer : copy->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
                renderer->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
                ++changed;
            }
    ASSERT_GT(changed, 0);

    FinishAll({plain.get(), masked.get()});
    ASSERT_TRUE(plain->IsFinished());
    ASSERT_TRUE(masked->IsFinished());
    ASSERT_TRUE(plain->Thumbnail());
    EXPECT_EQ(plain->Thumbnail()->Width(), 256);
    EXPECT_EQ(plain->Thumbnail()->Height(), 256);
    EXPECT_FALSE(plain->HasUnmaskedThumbnail());
    ASSERT_TRUE(masked->Thumbnail());
    ASSERT_TRUE(masked->HasUnmaskedThumbnail());
    EXPECT_GT(plain->MaxDistance(), 0);

    Show(plain->Thumbnail(), 128);
    Show(masked->Thumbnail(), 384);
    Show(masked->ThumbnailUnmasked(), 640);
    world_.Step(1.0f / 60.0f);
    device_->BindDefaultTarget();
    Engine::Gfx::ImageRGBA shot{kWidth, kHeight, {}};
    ASSERT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, shot.pixels));
    EXPECT_TRUE(Engine::Gfx::SavePng(shot, std::string(FF_TEST_OUTPUT_DIR) + "/snap_thumbnails.png"));

    // Pixels of the backdrop: the picture's own background is transparent.
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &shot.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return Engine::Color::FromBytes(p[0], p[1], p[2]);
    };
    const auto isBackdrop = [&](int x, int y) {
        const Engine::Color c = pixel(x, y);
        return std::abs(c.r - kBackdrop.r) < 0.02f && std::abs(c.g - kBackdrop.g) < 0.02f &&
               std::abs(c.b - kBackdrop.b) < 0.02f;
    };
    // How much of each third the items cover.
    const auto covered = [&](int left) {
        int n = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = left; x < left + 256; x += 2) n += isBackdrop(x, y) ? 0 : 1;
        return n;
    };
    EXPECT_TRUE(isBackdrop(2, 2));
    EXPECT_TRUE(isBackdrop(kWidth - 3, kHeight - 3));
    const int plainCover = covered(0), maskedCover = covered(256), unmaskedCover = covered(512);
    EXPECT_GT(plainCover, 256 * 256 / 4 / 10);  // the items fill a fair part of the picture
    // With nothing masking it, the outside-mask cup draws as usual in the first picture...
    EXPECT_NEAR(maskedCover, plainCover, plainCover / 50 + 2);
    // ...and is left out of the second.
    EXPECT_LT(unmaskedCover, maskedCover);
}

}  // namespace
