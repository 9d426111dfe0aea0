// The photo filters: the database's lookups, the loader's filter step on a drawn picture (read
// back from the screen), and the editor's filter buttons switching the camera's grading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/ColorLookup.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/filters/PhotoFilterView.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "level/filters/PhotoFiltersSetup.h"
#include "level/loading/LevelLoader.h"
#include "tests/support/HeadlessDevice.h"

namespace {

using Game::PhotoFilters::PhotoFilterData;
using Game::PhotoFilters::PhotoFiltersDatabase;

// Checks the filter database by itself, with entries made in memory and with the default pack, and
// then in a small scene drawn on a hidden device. The drawn tests share one row of six colour
// patches: a filter reaches the camera through the loader's hook or an editor button, Draw steps
// the world and reads the screen back, and Patch picks out single pixels to set against the plain
// picture. Comparing the camera's lookup with an entry's own tells which filter is on, not merely
// that there is one.
PhotoFilterData Entry(std::string name, std::string lut = {}) {
    PhotoFilterData entry;
    entry.name = std::move(name);
    entry.lut = std::move(lut);
    return entry;
}

TEST(PhotoFiltersDatabase, NamesMatchExactlyAndNeverAnEmptyName) {
    PhotoFiltersDatabase database;
    // Two entries share the name Warm, and index 2 is expected below, so the first one wins. The
    // unnamed entry at index 0 is there to show that asking for an empty name does not find it.
    database.filters = {Entry(""), Entry("NO_LUT"), Entry("Warm", "a/Warm.png"), Entry("Warm", "b/Warm2.png"),
                        Entry("warm cool")};
    struct Case {
        const char* asked;
        int expected;  // index of the entry found; -1 for none
    };
    const Case cases[] = {{"Warm", 2}, {"NO_LUT", 1}, {"warm", -1}, {"Warm ", -1}, {"", -1}, {"Night", -1},
                          {"warm cool", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const PhotoFilterData* found = database.Get(std::string(c.asked));
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            // Compares addresses, so the lookup must hand out the database's own entry; an equal
            // copy would fail.
            EXPECT_EQ(found, &database.filters[static_cast<std::size_t>(c.expected)]);
        }
    }
    // The cast picks the lookup by texture. A null texture must find nothing, although three of
    // the entries here have no strip.
    EXPECT_EQ(database.Get(static_cast<const Engine::Gfx::Texture*>(nullptr)), nullptr);
    // The list view sees the entries themselves, in order.
    const auto elements = database.ElementsData();
    ASSERT_EQ(elements.size(), database.filters.size());
    for (std::size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(elements[i], &database.filters[i]);
}

TEST(PhotoFiltersDatabase, AStripWithoutANameTakesItsFileName) {
    PhotoFiltersDatabase database;
    // One entry for each case: a strip but no name, neither, and both. The first takes Dusk from
    // art/filters/luts/Dusk.png, with the folders and the extension dropped, and the last keeps
    // its own name over the file's.
    database.filters = {Entry("", "art/filters/luts/Dusk.png"), Entry(""), Entry("Kept", "art/filters/luts/Cool.png")};
    database.Validate();
    EXPECT_EQ(database.filters[0].name, "Dusk");
    EXPECT_EQ(database.filters[1].name, "") << "an entry without a strip has no name to take";
    EXPECT_EQ(database.filters[2].name, "Kept");
    EXPECT_NE(database.Get(std::string("Dusk")), nullptr);
}

TEST(PhotoFiltersDatabase, ThePackNamesNoFilterAndFiveColourFilters) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    const auto database = PhotoFiltersDatabase::LoadDefault();
    ASSERT_TRUE(database);
    const PhotoFilterData* none = database->Get(std::string(PhotoFiltersDatabase::kNoFilterName));
    ASSERT_NE(none, nullptr);
    // The entry for no filter exists but has no strip, which sets it apart from an unknown name,
    // for which Get returns null.
    EXPECT_FALSE(none->HasLut());
    for (const char* name : {"Warm", "Cool", "Sepia", "Dusk", "Night"}) {
        SCOPED_TRACE(name);
        const PhotoFilterData* filter = database->Get(std::string(name));
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(filter->HasLut());
        // Reading the file as text only shows that the path leads to something readable; the
        // picture is not decoded here.
        EXPECT_TRUE(Engine::Assets::ReadText(filter->lut).has_value());
    }
    for (const PhotoFilterData& filter : database->Filters())
        EXPECT_TRUE(Engine::Assets::ReadText(filter.thumbnail).has_value()) << filter.name;
    Engine::Assets::SetRoot("");
}

// --- drawn --------------------------------------------------------------------------------

constexpr int kWidth = 320, kHeight = 180;

// Six colour patches side by side filling the view: grey, red, green, blue, skin, white.
const std::vector<std::uint8_t> kPatches = {128, 128, 128, 255, 200, 40, 40, 255,  60, 170, 60,  255,
                                            50,  90,  200, 255, 235, 190, 160, 255, 250, 250, 250, 255};
// Must agree with kPatches, which holds four bytes a patch: 24 bytes make 6.
constexpr int kPatchCount = 6;

class PhotoFiltersDrawn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("photo filters", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        database = PhotoFiltersDatabase::LoadDefault();
        ASSERT_TRUE(database);
        world = std::make_unique<Engine::World>();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(1);
        auto texture = Engine::Gfx::Texture::FromPixels(kPatchCount, 1, kPatches.data(), Engine::Gfx::TextureFilter::Nearest);
        // One unit a patch; the view is 2 units high and 3.56 wide, so stretch the row over it.
        auto* patches = Engine::GameObject::Create("Patches")->AddComponent<Engine::SpriteRenderer>();
        patches->SetSprite(Engine::Sprite::FromTexture(texture, {0.5f, 0.5f}, 1));
        // The half width is 16/9, so each patch becomes 3.56 / 6, about 0.59 units wide, and the
        // six fill the view exactly. The height of 2.2 reaches past the 2 units in view, so no
        // backdrop shows above or below.
        patches->transform().SetLocalScale({2 * camera->HalfExtents().x / kPatchCount, 2.2f, 1});
    }
    void TearDown() override {
        // The filter views made by a test point at the database's entries, so the world that holds
        // them goes before the database.
        world.reset();
        database.reset();
        Engine::Assets::SetRoot("");
    }

    Engine::Gfx::ImageRGBA Draw() {
        // The step draws the frame, so the picture shows whatever filter was set since the last
        // call.
        world->Step(0.1f);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        return picture;
    }
    // The middle pixel of a patch.
    static const std::uint8_t* Patch(const Engine::Gfx::ImageRGBA& picture, int index) {
        // Patch i is centred at (2i + 1) / 12 of the width: patch 0 at column 26 and patch 5 at
        // column 293 of the 320.
        const int x = (2 * index + 1) * kWidth / (2 * kPatchCount);
        // Points into the picture passed in, so the result is valid only while that picture lives.
        return &picture.pixels[(static_cast<std::size_t>(kHeight / 2) * kWidth + x) * 4];
    }

    // What the loader's filter step does with the level's name.
    void ApplyLevelFilter(const std::string& name) {
        // Each call adds another holder, which stays in the world until TearDown.
        Engine::GameObject* holder = Engine::GameObject::Create("LevelLoader");
        holder->SetActive(false);  // its build never starts; only its hooks are used
        auto* loader = holder->AddComponent<Game::LevelEditor::LevelLoader>();
        Game::PhotoFilters::PhotoFiltersSetup::InstallLoaderHook(*loader, database);
        auto lookup = loader->hooks.filterLookup(name);
        // Clears the old filter both when the name gives no lookup and when the camera does not
        // accept the one it is given, so an earlier filter cannot stay on by accident.
        if (!lookup || !camera->SetColorLookup(std::move(lookup))) camera->ClearColorLookup();
    }

    std::unique_ptr<Engine::World> world;
    std::shared_ptr<PhotoFiltersDatabase> database;
    Engine::Camera* camera = nullptr;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(PhotoFiltersDrawn, NoFilterAndAnUnknownNameLeaveThePictureAsItIs) {
    const Engine::Gfx::ImageRGBA plain = Draw();
    for (int i = 0; i < kPatchCount; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(Patch(plain, i)[c], kPatches[static_cast<std::size_t>(i) * 4 + c], 1) << "patch " << i;

    struct Case {
        const char* name;
        bool logged;
    };
    // All three names leave the camera without a filter, but only the entry for no filter does so
    // silently; an unknown name and an empty one are both logged.
    for (const Case c : {Case{"NO_LUT", false}, Case{"No Such Filter", true}, Case{"", true}}) {
        SCOPED_TRACE(c.name);
        camera->SetColorLookup(database->Get(std::string("Warm"))->Lut());  // a filter from before goes
        // Created anew on each pass, just before the filter step, so a warning from an earlier
        // name is not counted for this one.
        Engine::LogCapture log;
        ApplyLevelFilter(c.name);
        EXPECT_EQ(camera->colorLookup(), nullptr);
        // Every byte has to match, so even a slight tint left over from Warm would fail.
        EXPECT_EQ(plain.pixels, Draw().pixels);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "not in the photo filters database"), c.logged);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
}

// Each filter by name tints the picture its own way, keeps it recognisable, and is the strip
// the database holds (the level saver finds the name again from it).
TEST_F(PhotoFiltersDrawn, AFilterNamedByTheLevelGradesThePicture) {
    const Engine::Gfx::ImageRGBA plain = Draw();
    // Red minus blue, which is 0 for the grey patch's 128, 128, 128, so any tint toward either end
    // shows in it directly.
    const auto warmth = [](const std::uint8_t* p) { return static_cast<int>(p[0]) - static_cast<int>(p[2]); };
    const auto brightness = [](const std::uint8_t* p) { return static_cast<int>(p[0]) + p[1] + p[2]; };
    struct Case {
        const char* name;
        int warmthChange;      // sign of the grey patch's red minus blue, against the plain one
        int brightnessChange;  // sign of the white patch's sum, against the plain one (0: any)
    };
    const Case cases[] = {{"Warm", +1, 0}, {"Cool", -1, 0}, {"Sepia", +1, 0}, {"Dusk", +1, -1}, {"Night", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyLevelFilter(c.name);
        const PhotoFilterData* entry = database->Get(std::string(c.name));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(camera->colorLookup(), nullptr);
        EXPECT_EQ(camera->colorLookup(), entry->Lut());
        EXPECT_EQ(database->Get(camera->colorLookup().get()), entry);

        const Engine::Gfx::ImageRGBA graded = Draw();
        const int change = warmth(Patch(graded, 0)) - warmth(Patch(plain, 0));
        // Multiplying by the expected sign lets one test serve both directions: a change of -20
        // with an expected -1 gives 20 and passes, while +20 gives -20 and fails.
        EXPECT_GT(change * c.warmthChange, 8) << "grey moved by " << change;
        // A 0 in the table has to skip the test, since a product with 0 could never exceed 30.
        if (c.brightnessChange != 0) {
            EXPECT_GT((brightness(Patch(graded, 5)) - brightness(Patch(plain, 5))) * c.brightnessChange, 30);
        }
        // Still a picture of the same things: the red patch stays the reddest, the blue the bluest.
        EXPECT_GT(Patch(graded, 1)[0], Patch(graded, 3)[0]);
        EXPECT_GT(Patch(graded, 3)[2], Patch(graded, 1)[2]);
        EXPECT_GT(brightness(Patch(graded, 5)), brightness(Patch(graded, 0)));
    }
}

// The editor's filter buttons: the press is the whole switch, on the camera alone.
TEST_F(PhotoFiltersDrawn, FilterButtonsPutOnSwapAndTakeOffTheFilter) {
    using Game::PhotoFilters::UI::PhotoFilterView;
    // Filled in the order of the database's filters, so views[1] belongs to the second entry; the
    // check with foreign data further down relies on this.
    std::vector<PhotoFilterView*> views;
    for (const PhotoFilterData& filter : database->Filters()) {
        Engine::GameObject* go = Engine::GameObject::Create("Filter " + filter.name);
        auto* image = go->AddComponent<Engine::Image>();
        // The button is a child of the view's object and is there before the view is added; press
        // reaches it through the view's Button().
        Engine::GameObject::Create("Button", &go->transform())->AddComponent<Engine::Button>();
        auto* view = go->AddComponent<PhotoFilterView>();
        view->image = image;
        view->Init(&filter);
        EXPECT_EQ(view->Data(), &filter);
        ASSERT_NE(image->sprite(), nullptr) << filter.name << " shows its picture";
        views.push_back(view);
    }
    const auto press = [&](const char* name) {
        // Matches on the name in the data the view holds now, so a view that had lost its entry or
        // taken another one would not answer to its name.
        for (PhotoFilterView* view : views)
            if (view->PhotoFilterData()->name == name) view->Button()->onClick.Invoke();
    };
    const auto lutOf = [&](const char* name) { return database->Get(std::string(name))->Lut(); };
    struct Step {
        const char* pressed;
        const char* on;  // the filter on the camera afterwards; null for none
    };
    // Pressing the filter that is already on takes it off, as the second Cool shows, while the
    // entry for no filter leaves the camera clear however often it is pressed. The last step
    // leaves Sepia on for the checks after the loop.
    const Step steps[] = {{"Warm", "Warm"}, {"Cool", "Cool"}, {"Cool", nullptr}, {"Night", "Night"},
                          {"NO_LUT", nullptr}, {"NO_LUT", nullptr}, {"Sepia", "Sepia"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pressed);
        press(step.pressed);
        if (step.on) {
            EXPECT_EQ(camera->colorLookup(), lutOf(step.on));
        } else {
            EXPECT_EQ(camera->colorLookup(), nullptr);
        }
    }

    // Data of another kind is not shown; without a camera a press does nothing.
    struct Other : Quellis::UI::ListView::IElementData {
        // TagSet returns a reference, so the set is a member that lives as long as the object.
        Quellis::Tagging::EmptyTagSet tags;
        const Quellis::Tagging::BaseTagSet& TagSet() const override { return tags; }
    } other;
    // The foreign data is ignored and the view keeps the entry it had.
    views[1]->UpdateData(&other);
    EXPECT_EQ(views[1]->PhotoFilterData(), &database->Filters()[1]);
    // The camera is switched off only for the press and is back on before the check. Sepia still
    // being there shows that the press neither put Warm on nor cleared the filter.
    camera->gameObject().SetActive(false);
    press("Warm");
    camera->gameObject().SetActive(true);
    EXPECT_EQ(camera->colorLookup(), lutOf("Sepia"));
}

}  // namespace
