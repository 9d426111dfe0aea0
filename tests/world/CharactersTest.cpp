// The screen characters: anchoring to their markers whatever the camera does, facing, walks
// and following, the current-instance slots, their sorting while windows show, the mentor
// beside a simple window, a tutorial step walking the guide, the main character's poses, and
// a tap on a character.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/clickers/WorldClickable.h"
#include "core/modals/BasicTutorialModalWindow.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/data/Localization.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/world/CharacterFixture.h"
#include "world/characters/CharacterClickedListener.h"
#include "world/characters/MainCharacterAnimations.h"

using namespace Game;
using Engine::Vec2;
using Engine::Vec3;

namespace {

::testing::AssertionResult Close(Vec2 a, Vec2 b, float tolerance = 0.05f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

Vec2 MarkerOnScreen(Engine::Component* marker) { return marker->transform().position().xy(); }

// The object at a path of child names below go ("visuals/body"), or null.
Engine::GameObject* FindPath(Engine::GameObject& go, const std::string& path) {
    Engine::GameObject* at = &go;
    std::size_t from = 0;
    while (at && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        Engine::GameObject* next = nullptr;
        for (const auto& child : at->children())
            if (child->GetName() == name) next = child.get();
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

class Characters : public CharacterFixture {};

TEST_F(Characters, KeepTheirPlaceAndSizeOnScreenWhateverTheCameraDoes) {
    struct View {
        const char* name;
        float orthographicSize;
        Vec2 cameraAt;
    };
    const std::vector<View> views = {
        {"the first view", 5, {0, 0}},
        {"zoomed out twice as far", 10, {0, 0}},
        {"zoomed in and panned", 2.5f, {3, -2}},
    };
    for (bool autoUpdate : {true, false}) {
        SCOPED_TRACE(autoUpdate ? "re-anchoring itself" : "re-anchored by the camera's late step");
        PlaceCharacters(autoUpdate);
        auto* mainMarker = MainCharacterTargetPoint::Instance();
        auto* guideMarker = TazmiraCharacterTargetPoint::Instance();
        ASSERT_TRUE(Main() && Guide() && Mentor() && mainMarker && guideMarker);
        for (const View& v : views) {
            SCOPED_TRACE(v.name);
            camera->SetOrthographicSize(v.orthographicSize);
            camera->transform().SetPosition({v.cameraAt, -10});
            Frame();
            if (!autoUpdate) {
                Main()->RefreshPosition();
                Guide()->RefreshPosition();
            }
            Mentor()->RefreshPosition();  // the level camera's late step; the mentor has no other
            EXPECT_TRUE(Close(OnScreen(Main()->transform().position()), MarkerOnScreen(mainMarker)));
            EXPECT_TRUE(Close(OnScreen(Guide()->transform().position()), MarkerOnScreen(guideMarker)));
            // Size on screen: the marker's scale of the camera's height, in pixels.
            const float mainPixels = std::abs(Main()->transform().localScale().y) * PixelsPerUnit();
            const float guidePixels = std::abs(Guide()->transform().localScale().y) * PixelsPerUnit();
            EXPECT_NEAR(mainPixels, mainMarker->scale * 360, 1e-3f);
            EXPECT_NEAR(guidePixels, guideMarker->scale * 360, 1e-3f);
            const float mentorPixels = Mentor()->target->transform().localScale().y * PixelsPerUnit();
            EXPECT_NEAR(mentorPixels, Mentor()->scale * 360, 1e-3f);
        }
        // Back to the first view, and a fresh set of characters for the next pass.
        camera->SetOrthographicSize(5);
        camera->transform().SetPosition({0, 0, -10});
        for (auto* m : Engine::FindObjectsOfType<MainCharacterController>()) Engine::Destroy(&m->gameObject());
        for (auto* g : Engine::FindObjectsOfType<TazmiraController>()) Engine::Destroy(&g->gameObject());
        for (auto* m : Engine::FindObjectsOfType<MentorController>()) Engine::Destroy(&m->gameObject());
        for (auto* m : Engine::FindObjectsOfType<MainCharacterTargetPoint>()) Engine::Destroy(&m->gameObject());
        for (auto* m : Engine::FindObjectsOfType<TazmiraCharacterTargetPoint>()) Engine::Destroy(&m->gameObject());
        Frame();
    }
}

TEST_F(Characters, FaceTheirMarkersLookAndMirrorWhenLookingRight) {
    PlaceCharacters();
    // The guide looks into the screen from the left: mirrored; the main character looks left.
    EXPECT_TRUE(Guide()->IsFlipped());
    EXPECT_LT(Guide()->transform().localScale().x, 0);
    EXPECT_FALSE(Main()->IsFlipped());
    EXPECT_GT(Main()->transform().localScale().x, 0);
    EXPECT_EQ(Guide()->DefaultLookDirection(), (Vec2{1, 0}));
}

TEST_F(Characters, AWalkInterruptedByAnotherEndsTheSecondWay) {
    PlaceCharacters();
    TazmiraController* guide = Guide();
    guide->FixedInDefaultPosition = false;  // as a tutorial window walks it
    const Vec3 start = guide->transform().position();
    guide->MoveTo(start + Vec3{-2, 0, 0}, {-1, 0});
    StepSeconds(0.2f);
    // The second walk heads right (mirrored) and ends looking left.
    guide->MoveTo(start + Vec3{1, 1, 0}, {-1, 0});
    EXPECT_TRUE(guide->IsFlipped());
    StepSeconds(0.35f);  // past the first walk's end: its completion must not run
    EXPECT_TRUE(guide->IsMoving());
    EXPECT_TRUE(guide->IsFlipped());
    StepSeconds(0.3f);
    EXPECT_FALSE(guide->IsMoving());
    EXPECT_FALSE(guide->IsFlipped());
    EXPECT_TRUE(Close(guide->transform().position().xy(), (start + Vec3{1, 1, 0}).xy(), 1e-4f));
    Frame();
    EXPECT_TRUE(Close(guide->transform().position().xy(), (start + Vec3{1, 1, 0}).xy(), 1e-4f));
    // Held at its default place again, it snaps back under its marker.
    guide->FixedInDefaultPosition = true;
    Frame();
    EXPECT_TRUE(Close(OnScreen(guide->transform().position()), MarkerOnScreen(TazmiraCharacterTargetPoint::Instance())));
}

TEST_F(Characters, AWalkToWhereItStandsFacesAtOnceAndStillTakesHalfASecond) {
    PlaceCharacters();
    TazmiraController* guide = Guide();
    ASSERT_TRUE(guide->IsFlipped());
    guide->MoveTo(guide->transform().position(), {-1, 0});
    EXPECT_FALSE(guide->IsFlipped());
    EXPECT_GT(guide->transform().localScale().x, 0);
    StepSeconds(0.45f);
    EXPECT_TRUE(guide->IsMoving());
    StepSeconds(0.1f);
    EXPECT_FALSE(guide->IsMoving());
    EXPECT_FALSE(guide->IsFlipped());
}

TEST_F(Characters, FollowAnOverrideTargetSmoothlyAndJumpOnALongFrame) {
    PlaceCharacters();
    TazmiraController* guide = Guide();
    auto* target = Engine::GameObject::Create("Target");
    target->transform().SetPosition({4, 1, 0});
    guide->SetOverrideTargetPoint(target);
    guide->FixedInDefaultPosition = false;
    const Vec3 before = guide->transform().position();
    world.Step(1.0f / 60.0f);
    const Vec3 after = guide->transform().position();
    EXPECT_NEAR(after.x, before.x + (4 - before.x) * 0.25f, 1e-3f);
    EXPECT_NEAR(after.y, before.y + (1 - before.y) * 0.25f, 1e-3f);
    EXPECT_EQ(after.z, before.z);
    world.Step(0.1f);  // longer than a fifteenth of a second
    EXPECT_TRUE(Close(guide->transform().position().xy(), {4, 1}, 1e-4f));

    // A target drawn on the heads-up canvas is followed to the world point under it.
    auto* onCanvas = Engine::GameObject::Create("Bubble", &hud->transform());
    auto* rect = onCanvas->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({300, 200});
    Engine::Canvas::ForceUpdateCanvases();
    guide->SetOverrideTargetPoint(onCanvas);
    world.Step(0.1f);
    EXPECT_TRUE(Close(OnScreen(guide->transform().position()), onCanvas->transform().position().xy(), 0.5f));

    // No target and not held at its place: it stays where it was last put.
    guide->SetOverrideTargetPoint(nullptr);
    const Vec3 kept = guide->transform().position();
    camera->transform().SetPosition({2, 0, -10});
    Frame();
    EXPECT_EQ(guide->transform().position(), kept);
}

TEST_F(Characters, DisablingTheCurrentCharacterHandsTheSlotOnOrEmptiesIt) {
    PlaceCharacters();
    MainCharacterController* first = Main();
    Engine::GameObject* second = Engine::InstantiateResource("Characters/MainCharacter");
    ASSERT_TRUE(second);
    EXPECT_EQ(Main(), second->GetComponent<MainCharacterController>());  // the latest created
    second->SetActive(false);
    EXPECT_EQ(Main(), first);  // searched again
    first->gameObject().SetActive(false);
    EXPECT_EQ(Main(), nullptr);
    EXPECT_FALSE(ModalWindowCharacters::MainCharacterExists());
    // The markers keep their slot the same way.
    auto* marker = MainCharacterTargetPoint::Instance();
    ASSERT_TRUE(marker);
    marker->gameObject().SetActive(false);
    EXPECT_EQ(MainCharacterTargetPoint::Instance(), nullptr);
}

TEST_F(Characters, WindowsRaiseThemWhileShownAndLowerThemWhenClosed) {
    PlaceCharacters();
    auto layerOf = [](Engine::Component* c) {
        auto* g = c->GetComponent<Engine::SortingGroup>();
        return g->sortingLayerName() + " " + std::to_string(g->sortingOrder());
    };
    EXPECT_EQ(layerOf(Main()), "UI -1");
    EXPECT_EQ(layerOf(Guide()), "UI -1");

    SimpleModalWindow* window = SimpleModalWindow::Create(true);
    ASSERT_TRUE(window);
    window->SetMentor().Show();
    EXPECT_EQ(layerOf(Main()), "Topmost 300");
    EXPECT_EQ(layerOf(Guide()), "Topmost 300");
    // The mentor stands at the window's point and grows in over half a second.
    Engine::Canvas::ForceUpdateCanvases();
    StepSeconds(0.55f);
    EXPECT_NEAR(Mentor()->transform().localScale().x, 1, 1e-4f);
    window->Close();
    EXPECT_EQ(layerOf(Main()), "UI -1");
    EXPECT_EQ(layerOf(Guide()), "UI -1");
    StepSeconds(0.55f);
    EXPECT_NEAR(Mentor()->transform().localScale().x, 0, 1e-4f);

    // A window that leaves the main character alone still lowers both when it closes.
    Main()->SetTopmostSorting();
    SimpleModalWindow* other = SimpleModalWindow::Create(true);
    other->SetIgnoreMainCharacterSorting(true);
    Main()->SetDefaultSorting();
    other->Show();
    EXPECT_EQ(layerOf(Main()), "UI -1");
    EXPECT_EQ(layerOf(Guide()), "Topmost 300");
    other->Close();
    EXPECT_EQ(layerOf(Guide()), "UI -1");
}

TEST_F(Characters, TheMentorStandsOnTheWindowsPointOnScreen) {
    PlaceCharacters();
    // Placed as the window is built, in the same frame, before any layout.
    SimpleModalWindow* window = SimpleModalWindow::Create(true);
    window->SetMentor().Show();
    Engine::Canvas::ForceUpdateCanvases();
    const Vec2 point = window->mentorPoint->transform().position().xy();
    EXPECT_TRUE(Close(OnScreen(Mentor()->transform().position()), point, 0.5f));
    EXPECT_EQ(Mentor()->transform().position().z, 0);
}

TEST_F(Characters, ATutorialStepShowsWithTheGuideAndWalksItThereAndBack) {
    Engine::Localization::Instance().LoadTable("Term\ten\tes\nTutorial/HELLO\tHello\tHola\n");
    PlaceCharacters();
    auto* spot = Engine::GameObject::Create("GuideSpot", &hud->transform());
    auto* spotRect = spot->AddComponent<Engine::RectTransform>();
    spotRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    spotRect->SetAnchoredPosition({400, 100});
    Engine::Canvas::ForceUpdateCanvases();

    auto* step = Engine::GameObject::Create("HelloStep")->AddComponent<TutorialPopUpController>();
    step->body = "HELLO";
    step->localizationCategory = "Tutorial";
    step->showTazmira = true;
    step->tazmiraTargetPoint = spotRect;
    step->tazmiraLookDirection = {-1, 0};
    step->Show();
    ASSERT_TRUE(step->IsActive());  // the guide exists: the step no longer refuses
    TazmiraController* guide = Guide();
    EXPECT_TRUE(guide->IsMoving());
    EXPECT_FALSE(guide->FixedInDefaultPosition);
    EXPECT_EQ(guide->OverrideTargetPoint(), spot);
    StepSeconds(0.6f);
    EXPECT_TRUE(Close(OnScreen(guide->transform().position()), spot->transform().position().xy(), 0.5f));
    EXPECT_FALSE(guide->IsFlipped());  // looking left, as the step asked

    step->Window()->Close();
    EXPECT_FALSE(step->IsActive());
    EXPECT_TRUE(guide->FixedInDefaultPosition);
    EXPECT_EQ(guide->OverrideTargetPoint(), nullptr);
    StepSeconds(0.6f);
    EXPECT_TRUE(Close(OnScreen(guide->transform().position()), MarkerOnScreen(TazmiraCharacterTargetPoint::Instance())));
    EXPECT_TRUE(guide->IsFlipped());  // the marker's look again
}

TEST_F(Characters, TheMainCharactersPosesFollowItsReactions) {
    Engine::LogCapture log;
    PlaceCharacters();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // every clip's parts were found
    auto* reactions = MainCharacterAnimations::Instance();
    ASSERT_TRUE(reactions);
    Engine::Animator* animator = reactions->animator.Get();
    ASSERT_TRUE(animator);
    Engine::GameObject* arm = FindPath(Main()->gameObject(), "visuals/body/arm_front");
    ASSERT_TRUE(arm);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    struct Reaction {
        const char* name;
        void (*act)(MainCharacterAnimations&);
        const char* state;       // the state it plays at once
        float after;             // seconds into it when
        float armAngle;          // the front arm stands here
        const char* afterwards;  // where it settles 1.5 s later
    };
    const std::vector<Reaction> reactions_ = {
        {"aiming", [](MainCharacterAnimations& r) { r.SetSnapAim(true); }, "AimRaise", 0.3f, -100, "AimRaise"},
        {"shooting while aiming", [](MainCharacterAnimations& r) { r.TriggerSnapShoot(); }, "Shoot", 0.32f, -100, "AimRaise"},
        {"lowering the camera", [](MainCharacterAnimations& r) { r.SetSnapAim(false); }, "Relax", 0.25f, 0, "Idle"},
        {"a found object", [](MainCharacterAnimations& r) { r.TriggerObjectFoundAnimation(); }, "Found", 0.4f, -120, "Idle"},
        {"a quick snap", [](MainCharacterAnimations& r) { r.TriggerSnapAnimation(); }, "Snap", 0.6f, -100, "Idle"},
    };
    for (const Reaction& r : reactions_) {
        SCOPED_TRACE(r.name);
        r.act(*reactions);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(animator->CurrentStateName(), r.state);
        StepSeconds(r.after);
        EXPECT_NEAR(arm->transform().localEulerAngles().z, r.armAngle, 1.0f);
        StepSeconds(1.5f);
        EXPECT_EQ(animator->CurrentStateName(), r.afterwards);
    }
}

TEST_F(Characters, ATapSaysTheCharactersLineOnlyWhenItHasOne) {
    Engine::Localization::Instance().LoadTable("Term\ten\tes\nNarrative/HI\tHi there\tHola\n");
    PlaceCharacters();
    auto* listener = Main()->GetComponent<CharacterClickedListener>();
    ASSERT_TRUE(listener);
    const auto bubbles = [] { return Engine::FindObjectsOfType<BasicTutorialModalWindow>().size(); };

    listener->dialogueKey = "";
    Main()->GetComponent<WorldClickable>()->Click();
    EXPECT_EQ(bubbles(), 0u);

    listener->dialogueKey = "HI";
    Main()->GetComponent<WorldClickable>()->Click();
    const auto shown = Engine::FindObjectsOfType<BasicTutorialModalWindow>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->bodyText->text(), "Hi there");
    EXPECT_FALSE(shown[0]->darkBackground->activeSelf());
    EXPECT_TRUE(shown[0]->Visible());
}

}  // namespace
