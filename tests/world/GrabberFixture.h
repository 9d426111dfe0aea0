/*
 * Builds a small level in code and lets a test play it by frame number. SetUp registers the item
 * templates, makes the camera, input service, registry and grabber, and hooks the grabber's events
 * to one text log. A test then places items, picks a device with Use if it is not touch, scripts
 * Down, MoveTo and Up for coming frames, and steps the world to them. What happened is read from
 * the log, the positions and the tints. Script calls should go in rising frame order, since those
 * for the pad step the world themselves.
 */
#pragma once
// A level scene for the grabber: the input service (fed by scripted fingers, mouse and pad),
// a main camera of orthographic size 5 over a 1280x720 screen (72 pixels a unit), the item
// registry, the grabber switched on, and three kinds of items made in code with rectangles
// for colliders, so every case can be read off the numbers:
//   Crate  1 x 1, footprint 1 x 0.2
//   Table  3 x 1.8, footprint 3 x 0.3, a top area x -1.4..1.4, y 1.2..1.8 (drawn in front)
//   Cup    0.5 x 0.5, footprint 0.4 x 0.15
// Every event of the grabber and every tap behaviour is logged as "frame what item".
// Frames are 1/16 s (exact in binary): a hold comes 4 frames after the press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualMouse.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/EntityMaskState.h"
#include "world/entities/Grabbable.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/IInteractable.h"
#include "world/entities/InstancedEntities.h"
#include "world/entities/SortingLayerController.h"
#include "world/grabbing/Grabber.h"

namespace GrabTest {

using Engine::Vec2;
using Engine::Vec3;

// Logs every tap of its item.
class TapCounter : public Engine::Component, public Game::IInteractable {
public:
    // Points at the fixture's log and is set by Place; while it is null, taps are counted but not
    // written.
    std::vector<std::string>* log = nullptr;
    // Gives the frame number for the log line; when it is empty, the line is stamped 0.
    std::function<std::int64_t()> now;
    int taps = 0;
    // Writes lines of the same form as the grabber's events, such as "5 tap Crate", into the same
    // list, so the order of taps and events can be compared.
    void Interact() override {
        ++taps;
        if (log) log->push_back(std::to_string(now ? now() : 0) + " tap " + gameObject().GetName());
    }
};

// Chosen with Use; Down, MoveTo and Up turn the same world points into the events of this device.
enum class Device { Touch, Mouse, Pad };

// Holds the scene, the scripted pointer and the clock for tests of the grabber. A derived fixture
// with its own SetUp must call this one first.
class GrabberFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 16.0f;

    void SetUp() override {
        Engine::Screen::SetFallbackSize(1280, 720);
        // Registers with the current resources, so it needs the world member, which is already
        // built here, and must run before the first Place.
        RegisterTemplates();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        input = Engine::GameObject::Create("InputController")->AddComponent<Game::InputController>();
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        grabber = Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        grabber->SetActive(true);
        // Makes a listener for the events that pass their item. The inner lambda keeps only the
        // pointer to the word, which is fine for string literals, as they live as long as the
        // program.
        const auto note = [this](const char* what) {
            return [this, what](Game::Entity& e) { log.push_back(Stamp() + what + " " + e.gameObject().GetName()); };
        };
        grabber->onGrabbed.Add([this] {
            // This event passes no item, so the name is read from the grabber while the event
            // runs; "?" stands in the log if it holds nothing.
            const Game::Grabbable* g = grabber->CurrentGrabbedElement();
            log.push_back(Stamp() + "grabbed " + (g ? g->gameObject().GetName() : std::string("?")));
        });
        grabber->onQuickPressed.Add(note("quick"));
        grabber->onMovedAndReleased.Add(note("moved"));
        grabber->onPressedOrReleased.Add(note("released"));
        grabber->onCanceled.Add(note("canceled"));
    }

    // ---- scene ----

    Game::Entity* Place(const std::string& kind, const std::string& name, Vec2 at) {
        auto definition = Definition(kind);
        // A kind without a registered template is not caught here; a null result is handed on to
        // the test.
        Game::Entity* entity = Game::InstancedEntities::CreateNewEntity(definition, {at, 0});
        if (!entity) return nullptr;
        // The log shows object names, so two items of one kind need different names to be told
        // apart.
        entity->gameObject().SetName(name);
        if (auto* counter = entity->GetComponent<TapCounter>()) {
            counter->log = &log;
            counter->now = [this] { return Now(); };
        }
        return entity;
    }

    // Gives one shared definition per kind, made on first use: two crates placed in a test have
    // the same definition object.
    std::shared_ptr<Game::EntityDefinition> Definition(const std::string& kind) {
        for (const auto& d : definitions)
            if (d->AssetName() == kind) return d;
        auto d = std::make_shared<Game::EntityDefinition>();
        // Has to match a name in RegisterTemplates: "Crate" becomes "GrabTest/Crate".
        d->template_ = "GrabTest/" + kind;
        d->SetAssetName(kind);
        definitions.push_back(d);
        return d;
    }

    // Stands child in parent's area, as a put-down there leaves it.
    static void PutIn(Game::Entity& child, Game::Entity& parent) {
        // Build gives this id to the table's area. With a parent that has none, such as a crate,
        // the assertion fails and leaves this helper only; the calling test runs on.
        Game::PlacementAreaCollider* area = parent.GetPlacementAreaWithId("table-top");
        ASSERT_NE(area, nullptr);
        // The location is set before the release, so the item is let go when it already belongs to
        // the area.
        child.Grabbable()->SetLocation(*area);
        child.Grabbable()->SetReleased();
    }

    // ---- input ----

    Engine::ScriptedInput& script() { return Engine::InputSystem::Current().script(); }
    // World (1, 1) becomes pixel (640 + 72, 360 + 72) = (712, 432). The point is worked out at the
    // call, so a camera that moves before the scripted frame does not change it.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint({world, 0}).xy(); }

    // Mouse and pad play with their own timings; the touch scheme is the service's default.
    void Use(Device device) {
        // The parameter hides the member of the same name, hence this->.
        this->device = device;
        if (device == Device::Pad) {
            pad = Engine::GameObject::Create("Pointer")->AddComponent<Engine::VirtualMouse>();
            // Now() is the last frame run, so Now() + 1 is the one stepped just below.
            script().ConnectGamepad(Now() + 1, 0);
        }
        Frame();  // the virtual pointer is handed over in this frame
        if (device == Device::Touch) return;
        // Automatic switching goes off before the scheme is forced, so that later input cannot
        // change it back.
        input->PlayerInput()->autoSwitch = false;
        input->ForceControlScheme(device == Device::Mouse ? Game::ControlScheme::MouseKeyboard
                                                          : Game::ControlScheme::GenericGamepad);
    }

    // The pointer goes down, moves or comes up at a world point on the given frame.
    void Down(std::int64_t frame, Vec2 world, int finger = 0) {
        // Frame numbers are absolute, as Now() counts them, not relative to the call. The finger
        // number matters for touch only.
        switch (device) {
            case Device::Touch: script().Finger(frame, finger, Engine::TouchPhase::Down, Screen(world)); break;
            case Device::Mouse:
                // The move is scripted for the same frame ahead of the press, so the pointer is at
                // the point when the button goes down.
                script().MouseMove(frame, Screen(world));
                script().MouseButton(frame, Screen(world), true);
                break;
            case Device::Pad:
                // This one runs the world: called at frame 5 for frame 10, it steps to frame 9,
                // places the pointer and leaves the button for frame 10. Anything else meant for
                // frames 6 to 9 must be scripted before.
                PlacePad(frame, world);
                script().PadButton(frame, 0, Engine::GamepadButton::Confirm, true);
                break;
        }
    }
    void MoveTo(std::int64_t frame, Vec2 world, int finger = 0) {
        switch (device) {
            case Device::Touch: script().Finger(frame, finger, Engine::TouchPhase::Move, Screen(world)); break;
            case Device::Mouse: script().MouseMove(frame, Screen(world)); break;
            // Sets the pointer directly, with no scripted event, and steps the world up to the
            // frame before.
            case Device::Pad: PlacePad(frame, world); break;
        }
    }
    void Up(std::int64_t frame, Vec2 world, int finger = 0) {
        switch (device) {
            case Device::Touch: script().Finger(frame, finger, Engine::TouchPhase::Up, Screen(world)); break;
            case Device::Mouse: script().MouseButton(frame, Screen(world), false); break;
            case Device::Pad:
                // The pointer is placed again, so the release counts at this point even without a
                // MoveTo before it.
                PlacePad(frame, world);
                script().PadButton(frame, 0, Engine::GamepadButton::Confirm, false);
                break;
        }
    }

    // ---- clock ----

    std::int64_t Now() const { return world.clock().frameCount; }
    std::string Stamp() const { return std::to_string(Now()) + " "; }
    void Frame() { world.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until the given frame has run.
    void RunTo(std::int64_t frame) {
        while (Now() < frame) Frame();
    }

    // Strength of the tint on the first renderer; the items built here have just one, "Body". -1
    // means there is no renderer, which a test can tell from an untinted 0.
    static float Tint(const Game::Entity& e) {
        const auto& renderers = e.Grabbable()->VisualFeedback()->SpriteRenderers();
        if (renderers.empty() || !renderers.front()) return -1;
        return renderers.front()->replacementValue();
    }
    // Gives a default colour when there is no renderer, so a test that must know the difference
    // should ask Tint.
    static Engine::Color TintColor(const Game::Entity& e) {
        const auto& renderers = e.Grabbable()->VisualFeedback()->SpriteRenderers();
        if (renderers.empty() || !renderers.front()) return {};
        return renderers.front()->replacementColor();
    }
    // The item's origin, which is the middle of its bottom edge and not the centre of its body.
    static Vec2 At(const Game::Entity& e) { return e.transform().position().xy(); }

    // Declared first, so it exists before the other members and SetUp can create objects in it. It
    // is mutable so that const helpers such as Now() can reach its clock.
    mutable Engine::World world;
    Engine::LogCapture captured;
    // This pointer and those below point to components living on the world's objects; the fixture
    // does not delete them.
    Engine::Camera* camera = nullptr;
    Game::InputController* input = nullptr;
    Game::InstancedEntities* registry = nullptr;
    Game::Grabber* grabber = nullptr;
    // Null until Use(Device::Pad) makes it.
    Engine::VirtualMouse* pad = nullptr;
    // Touch from the start, so Down, MoveTo and Up work without a call to Use.
    Device device = Device::Touch;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Game::EntityDefinition>> definitions;

public:
    // "GrabTest/Crate", "GrabTest/Table" and "GrabTest/Cup" for the current world.
    static void RegisterTemplates() {
        auto& resources = Engine::Resources::Current();
        resources.Register("GrabTest/Crate", [](Engine::GameObject& root) {
            // Box centre (0, 0.5) and size 1 x 1 give x -0.5 to 0.5 and y 0 to 1, standing on the
            // origin; the footprint is the lowest 0.2 of it.
            Build(root, {0, 0.5f}, {1, 1}, {-0.5f, 0}, {0.5f, 0.2f}, false);
        });
        resources.Register("GrabTest/Table", [](Engine::GameObject& root) {
            // Centre y 0.9 with height 1.8 spans y 0 to 1.8, the same upper edge as the top
            // area's. The last argument asks for that area.
            Build(root, {0, 0.9f}, {3, 1.8f}, {-1.5f, 0}, {1.5f, 0.3f}, true);
        });
        resources.Register("GrabTest/Cup", [](Engine::GameObject& root) {
            // The footprint is narrower than the grab box, x -0.2 to 0.2 inside -0.25 to 0.25, so
            // a cup can be grabbed slightly outside its footprint.
            Build(root, {0, 0.25f}, {0.5f, 0.5f}, {-0.2f, 0}, {0.2f, 0.15f}, false);
        });
    }

private:
    // The virtual pointer is placed a frame ahead, so the press reads it where the pad put it.
    void PlacePad(std::int64_t frame, Vec2 world) {
        // Taken before the frames below run, so the pixel belongs to the camera as it stands at
        // the call.
        const Vec2 at = Screen(world);
        // Frames run between here and the use of the pointer, and its object may be destroyed in
        // them; the reference then gives null and nothing is placed.
        Engine::Ref<Engine::VirtualMouse> p(pad);
        while (Now() < frame - 1) Frame();
        if (Engine::VirtualMouse* m = p.Get()) m->SetPosition(at);
    }

    // Adds a child with a box collider centred on a point relative to the item's origin. The layer
    // decides which of the grabber's lookups can meet it, and as a trigger it pushes nothing.
    static void Box(Engine::GameObject& root, const char* name, int layer, Vec2 centre, Vec2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &root.transform());
        object->SetLayer(layer);
        object->transform().SetLocalPosition({centre, 0});
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
    }
    static void Footprint(Engine::GameObject& root, Vec2 min, Vec2 max) {
        Engine::GameObject* object = Engine::GameObject::Create("WorldCollider", &root.transform());
        object->SetLayer(Game::GrabLayerMask::WorldColliderLayer());
        auto* polygon = object->AddComponent<Engine::PolygonCollider2D>();
        // The four corners run counter-clockwise from the lower left, relative to the item's
        // origin, as the child is not moved.
        polygon->SetPath(0, {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}});
        polygon->SetIsTrigger(true);
        object->AddComponent<Game::WorldCollider>();
    }

    // Puts one item together: behaviours on the root, colliders and visuals as children. The order
    // matters where a step takes the last child or looks for what was added before.
    static void Build(Engine::GameObject& root, Vec2 grabCentre, Vec2 grabSize, Vec2 footMin, Vec2 footMax, bool area) {
        root.AddComponent<Game::Entity>();
        root.AddComponent<Game::Grabbable>();
        root.AddComponent<Engine::SortingGroup>();
        root.AddComponent<Game::SortingLayerController>();
        root.AddComponent<Game::EntityMaskState>();
        root.AddComponent<Game::EntityLitMaterialController>();
        root.AddComponent<Game::EntityLightToggle>();
        root.AddComponent<TapCounter>();
        Box(root, "GrabCollider", Game::GrabLayerMask::GrabColliderLayer(), grabCentre, grabSize);
        // Takes the child Box has just added as the last one, so no other child may be created
        // between the two lines.
        root.children().back()->AddComponent<Game::GrabCollider>();
        Footprint(root, footMin, footMax);
        Engine::GameObject* visuals = Engine::GameObject::Create("Visuals", &root.transform());
        Engine::GameObject::Create("Body", &visuals->transform())->AddComponent<Engine::SpriteRenderer>();
        // The tint reaches the renderers found when the feedback is created: after the visuals.
        root.AddComponent<Game::GrabbableVisualFeedback>();
        if (area) {
            // Centre (0, 1.5) and size 2.8 x 0.6 give x -1.4 to 1.4 and y 1.2 to 1.8, 0.1 in from
            // each side of the table.
            Box(root, "PlacementAreaCollider", Game::GrabLayerMask::PlacementAreaColliderLayer(), {0, 1.5f},
                {2.8f, 0.6f});
            auto* a = root.children().back()->AddComponent<Game::PlacementAreaCollider>();
            // The id PutIn looks for. All tables share it, which works there because the search
            // starts from the parent item.
            a->guid = "table-top";
            a->layerOrder = 1;
        }
    }
};

}  // namespace GrabTest
