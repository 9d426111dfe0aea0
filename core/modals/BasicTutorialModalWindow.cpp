/*
 * Configures a tutorial bubble through chained setters, each returning the window and skipping
 * parts that are not assigned. A click on the mask closes the window first, then fires the button
 * behind it and any extra callback. The guide character is shared between windows through
 * ModalWindowCharacters, where an owner reference records which window moved it last. Closing
 * consults that owner before sending the guide home.
 */
#include "core/modals/BasicTutorialModalWindow.h"

#include "engine/ui/Canvas.h"

namespace Game {

BasicTutorialModalWindow& BasicTutorialModalWindow::SetUnmaskableSettings(Engine::GameObject* target,
                                                                          Engine::Vec2 size,
                                                                          std::shared_ptr<Engine::Sprite> customSprite,
                                                                          bool /*isPositionWorldSpace*/,
                                                                          bool keepUpdatingPosition) {
    auto* hole = unmaskableController.Get();
    if (!hole) return *this;
    // A null target leaves the hole where it is, and a null sprite leaves its shape alone; the
    // size is applied in either case.
    if (target) hole->SetPosition(target, keepUpdatingPosition);
    if (customSprite) hole->SetCustomSprite(std::move(customSprite));
    hole->SetSize(size.x, size.y);
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetPopupTarget(Engine::GameObject* target, Engine::Vec2 pivot) {
    auto* bubble = popupRectTransform.Get();
    if (!bubble) return *this;
    // The pivot is applied even when there is no target to move the bubble to.
    bubble->SetPivot(pivot);
    if (target) {
        // A window made this frame is not laid out yet: placing the bubble before its canvas
        // has a size would keep an offset from the wrong centre.
        Engine::Canvas::ForceUpdateCanvases();
        Engine::Vec3 p = target->transform().position();
        p.z = 0;
        bubble->transform().SetPosition(p);
    }
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetContainerWidth(float width) {
    if (auto* bubble = popupRectTransform.Get())
        bubble->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetButtonsAlignment(Engine::TextAnchor alignment) {
    if (auto* layout = buttonsLayoutGroup.Get()) layout->childAlignment = alignment;
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetButtonToInvokeEvents(Engine::Button* button) {
    buttonBehindMask = button;
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetAdditionalEventsToInvoke(std::function<void()> events) {
    additionalEventsOnMaskClick = std::move(events);
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetTazmira(bool show, Engine::GameObject* target,
                                                               int lookDirection) {
    // Passing false only skips the walk. It does not send home a guide this window has already
    // moved.
    if (!show || !target || !ModalWindowCharacters::GuideExists()) return *this;
    if (ModalWindowCharacters::walkGuideTo) ModalWindowCharacters::walkGuideTo(target, lookDirection);
    // The latest caller takes ownership. If window A walks the guide and then window B does,
    // closing A leaves the guide in place and closing B sends it home.
    ModalWindowCharacters::guidePositionOwner = &gameObject();
    tazmiraMoved = true;
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetDarkBackground(bool value) {
    if (auto* go = darkBackground.Get()) go->SetActive(value);
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetBlockWindow(bool value) {
    if (auto* go = blockBackground.Get()) go->SetActive(value);
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::SetBlockMaskButton(bool value) {
    blockMaskButton = value;
    return *this;
}

BasicTutorialModalWindow& BasicTutorialModalWindow::Close() {
    // Only the window that walked the guide last brings it home.
    if (ModalWindowCharacters::GuideExists() && tazmiraMoved &&
        ModalWindowCharacters::guidePositionOwner.Get() == &gameObject()) {
        // Ownership is given up before the walk home starts, so closing again does not repeat it.
        ModalWindowCharacters::guidePositionOwner = nullptr;
        ModalWindowCharacters::Call(ModalWindowCharacters::walkGuideHome);
    }
    return ModalWindow::Close();
}

void BasicTutorialModalWindow::OnMaskButtonClick() {
    // While blocked, a click neither closes the window nor reaches the button behind.
    if (blockMaskButton) return;
    // Both are copied out before closing, so the calls below read nothing from a window that may
    // be going away. The button is held by reference and checked again, since closing could also
    // affect it.
    Engine::Ref<Engine::Button> behind = buttonBehindMask;
    auto more = additionalEventsOnMaskClick;
    Close();
    if (auto* b = behind.Get()) b->onClick.Invoke();
    if (more) more();
}

void BasicTutorialModalWindow::Start() {
    Engine::Ref<BasicTutorialModalWindow> self(this);
    // The subscription is made in Start, so mask clicks have no effect before then. The handler
    // checks its reference in case the window is gone.
    if (auto* b = maskButton.Get())
        b->onClick.Subscribe(*this, [self] {
            if (auto* w = self.Get()) w->OnMaskButtonClick();
        });
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetPlaneDistance(999);
}

}  // namespace Game
