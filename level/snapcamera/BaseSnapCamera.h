#pragma once
// The snap camera: an on-screen frame the player lays over part of the level and triggers.
// While open it follows which live items stand wholly inside the frame (by their grab
// colliders); the shutter runs the shot: a refusal toast, or the subclass's preparation and
// check, its photo, and the flash timeline (the main character shoots at 0.1 s, white covers
// the screen from 0.2 s, the photo shows at 0.4 s as the screen uncovers).
//
// The camera lives on a camera-space canvas of the main camera, so the frame's transform sits
// in the world and its box is found from its world position and size. The component stays on
// the camera object; a closed camera is an inactive object and costs nothing per frame.
//
// The shutter is locked from an accepted press until the camera closes (and, when the camera
// was cancelled mid-shot, until that shot's flash has run): a second press can never start a
// second shot of the same frame.
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Camera.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game {
class Entity;
}
namespace Game::UI::PhotoSets {
class PhotoSetElementView;
}

namespace Game::PhotoSets {

class BaseSnapCamera : public Engine::Component {
public:
    // ---- set by the builder ----
    Engine::Ref<Engine::RectTransform> frame;  // its on-screen rectangle is what is framed
    Engine::Ref<Engine::Button> takeSnapButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<UI::PhotoSets::PhotoSetElementView> preview;  // the card that shows the result
    Engine::Ref<Engine::GameObject> previewObject;             // the object holding that card

    // Seconds of the shot, from the press.
    static constexpr float kOpenScaleDuration = 0.4f;
    static constexpr float kShootDelay = 0.1f;
    static constexpr float kFlashDelay = 0.1f;        // after the shoot
    static constexpr float kFlashCoverDuration = 0.1f;
    static constexpr float kPhotoDelay = 0.2f;        // after the flash starts (0.4 s from the press)
    static constexpr float kUncoverDuration = 0.3f;
    // How far in front of the main camera the opened camera stands.
    static constexpr float kCameraDepth = 100;
    // The canvas reference the frame's size is given in.
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;

    Engine::Camera* Camera() const { return camera_.Get(); }
    void RefreshCamera();

    // The frame's box in the world and the items wholly inside it, as of the last refresh.
    const Engine::Bounds& FrameWorldBounds() const { return frameWorldBounds; }
    const std::vector<Engine::Ref<Entity>>& EntitiesInsideFrame() const { return entitiesInsideFrame; }
    // The framed items that are still alive, in registry order.
    std::vector<Entity*> LiveEntitiesInsideFrame() const;

    // Opens the camera in the middle of the view; nothing while gameplay input is suspended.
    void Open();
    // Hides the photo and the camera and lowers the main character's camera.
    void Close();
    bool IsOpen() const;
    // The shutter. Refused (a toast) when the frame is not wholly on screen or the subclass's
    // check fails; otherwise locks the shutter and runs the shot.
    virtual void TakeSnap();
    virtual void Cancel();
    // Whether the shutter takes a press now.
    bool IsShutterLocked() const { return shutterLocked_; }

    // The frame's box from its world position and size (refreshed every frame while open).
    void RefreshData();
    // RefreshData, then the live items whose grab-collider bounds lie wholly inside the box.
    void UpdateStatus();
    // RefreshData, then whether all four corners of the box lie within the main camera's view
    // (edges included).
    bool IsFrameInsideViewport();

    void Awake() override;
    void Update() override;

protected:
    // The shot's steps, in this order: prepare the records of the framed items; check them
    // (false: refused, the subclass has shown why); start the photo; at 0.4 s, show the result.
    virtual void PreSnapPreparation() = 0;
    virtual bool VerifyPreSnapData() = 0;
    virtual void PreSnapAnimation() = 0;
    virtual void OnSnapFlash() = 0;

    // A toast with the "Menu_Common" header term and the "Menu_Game" body term.
    static void ShowToast(const char* headerTerm, const char* bodyTerm, bool danger);

    Engine::Bounds frameWorldBounds;
    std::vector<Engine::Ref<Entity>> entitiesInsideFrame;

private:
    void SetShutterLocked(bool locked);
    void RunShotTimeline();

    Engine::Ref<Engine::Camera> camera_;
    bool shutterLocked_ = false;
    // The flash steps of a shot are still to run (they outlive a cancel).
    bool shotStepsPending_ = false;
};

}  // namespace Game::PhotoSets
