#pragma once
// The base of every popup: a window template loaded from "Modal Windows/<class name>", built
// fluently by its opener (Create, SetHeader, SetBody, AddButton, Show) and destroyed 1 s after
// it closes. T is the concrete window, so every fluent call hands back the concrete type.
//
// Visible is the bool "Visible" of the root's animator, which plays the show and hide
// (ModalWindowAnimation.h); the root's canvas group takes the pointer only while visible.
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/modals/ModalButtonType.h"
#include "core/modals/ModalWindowButton.h"
#include "core/modals/ModalWindowAnimation.h"
#include "core/modals/ModalWindowCharacters.h"
#include "core/startup/Global.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/object/Resources.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/anim/Animator.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Game {

namespace ModalWindowDetail {
// The input service: the global one, or any in the scene when the global object is absent
// (tools and tests).
inline InputController* FindInput() {
    if (Global::IsReady())
        if (auto* input = Global::Get<InputController>()) return input;
    return Engine::FindObjectOfType<InputController>();
}
// Active and not squashed to nothing.
inline bool IsShownObject(const Engine::GameObject* go) {
    return go && go->activeInHierarchy() &&
           go->transform().localScale().x >= std::numeric_limits<float>::denorm_min();
}
}  // namespace ModalWindowDetail

template <class T>
class ModalWindow : public Engine::Component {
public:
    // ---- set on the template ----
    Engine::Ref<Engine::Animator> animator;        // plays show and hide by its bool "Visible"
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // interactable only while visible
    Engine::Ref<Engine::Text> headerText;          // may be absent
    Engine::Ref<Engine::Text> bodyText;
    Engine::Ref<Engine::Button> closeButton;       // may be absent
    Engine::Ref<Engine::Button> backgroundButton;  // may be absent
    Engine::Ref<Engine::GameObject> buttonsRoot;   // may be absent
    bool tapClosesWindowOnMobile = false;
    Engine::Ref<Engine::GameObject> popupBackground;
    bool disableAllButtons = false;
    float waitTimeToHideFromAction = 0.25f;
    float waitTimeToHideFromTap = 1.0f;

    Engine::Event<> onShow, onHide;

    std::vector<Engine::Ref<ModalWindowButton>> buttons;
    bool updateTazmiraSorting = true;
    bool updateMainCharacterSorting = true;
    float timeOfShow = 0;

    // A live window from the template of T, at the scene's root, hidden; null (logged) when
    // the template is missing or has no T on its root.
    static T* Create(bool ignorable) {
        const std::string path = std::string(kModalWindowsResourceFolder) + T::kTypeName;
        Engine::GameObject* source = nullptr;
        if (auto it = resourcesCache.find(path); it != resourcesCache.end()) source = it->second.Get();
        if (!source) {
            resourcesCache.erase(path);
            source = Engine::Resources::Current().Load(path);
            if (!source) return nullptr;  // not cached: a later registration can still load
            resourcesCache[path] = source;
        }
        Engine::GameObject* copy = Engine::Instantiate(*source);
        if (!copy) return nullptr;
        copy->SetName(T::kTypeName);
        T* window = copy->GetComponent<T>();
        if (!window) {
            Engine::Log::Error(std::string("The modal window template has no window on its root: ") + path);
            Engine::Destroy(copy);
            return nullptr;
        }
        window->SetIgnorable(ignorable);
        return window;
    }

    T& Instance() { return static_cast<T&>(*this); }

    bool Ignorable() const { return ignorable; }
    virtual void SetIgnorable(bool value) {
        ignorable = value;
        if (auto* b = backgroundButton.Get()) b->SetInteractable(value);
        if (auto* b = closeButton.Get()) b->gameObject().SetActive(value);
    }

    bool Visible() const {
        if (auto* a = animator.Get()) return a->GetBool(ModalWindowAnimation::kVisibleParameter);
        return visibleWithoutAnimator;
    }
    virtual void SetVisible(bool value) {
        if (auto* a = animator.Get()) {
            a->SetBool(ModalWindowAnimation::kVisibleParameter, value);
        } else {
            visibleWithoutAnimator = value;
        }
        if (auto* group = canvasGroup.Get()) {
            group->SetInteractable(value);
            group->SetBlocksRaycasts(value);
        }
    }

    virtual T& SetHeader(const std::string& text) {
        if (auto* t = headerText.Get()) t->SetText(text);
        return Instance();
    }
    virtual T& SetBody(const std::string& text) {
        if (auto* t = bodyText.Get()) t->SetText(text);
        return Instance();
    }
    virtual T& AddButton(const std::string& text, std::function<void()> action = {},
                         ModalButtonType type = ModalButtonType::Normal) {
        Engine::GameObject* root = buttonsRoot.Get();
        if (!root) return Instance();
        const std::string path = ModalButtonResourcePath(type);
        if (path.empty()) {
            Engine::Log::Error("A modal window button was asked for with an unknown look");
            return Instance();
        }
        Engine::GameObject* look = Engine::Resources::Current().Load(path);
        if (!look) return Instance();
        Engine::GameObject* copy = Engine::Instantiate(*look, &root->transform());
        auto* button = copy ? copy->GetComponent<ModalWindowButton>() : nullptr;
        if (!button) {
            Engine::Log::Error(std::string("The button template has no window button: ") + path);
            if (copy) Engine::Destroy(copy);
            return Instance();
        }
        Engine::Ref<ModalWindow> self(this);
        button->Init(
            [self](ModalWindowButton& pressed) {
                if (auto* w = self.Get()) w->ButtonPressedCallback(pressed);
            },
            text, std::move(action), type);
        buttons.emplace_back(button);
        return Instance();
    }

    virtual T& SetIgnoreTazmiraSorting(bool value) {
        updateTazmiraSorting = !value;
        return Instance();
    }
    virtual T& SetIgnoreMainCharacterSorting(bool value) {
        updateMainCharacterSorting = !value;
        return Instance();
    }
    T& DisableAllButtons() {
        if (auto* root = buttonsRoot.Get()) root->SetActive(false);
        return Instance();
    }

    virtual T& Show() {
        OnBeforeShow();
        if (updateMainCharacterSorting && ModalWindowCharacters::MainCharacterExists())
            ModalWindowCharacters::Call(ModalWindowCharacters::raiseMainCharacter);
        if (updateTazmiraSorting && ModalWindowCharacters::GuideExists())
            ModalWindowCharacters::Call(ModalWindowCharacters::raiseGuide);
        SetVisible(true);
        transform().SetAsLastSibling();
        Audio::Audios::Play(Audio::Audios::UI_Popup);
        onShow.Invoke();
        timeOfShow = Engine::Time::time();
        return Instance();
    }

    virtual T& Close() {
        if (ModalWindowCharacters::MainCharacterExists())
            ModalWindowCharacters::Call(ModalWindowCharacters::resetMainCharacter);
        if (ModalWindowCharacters::GuideExists()) ModalWindowCharacters::Call(ModalWindowCharacters::resetGuide);
        onHide.Invoke();
        SetVisible(false);
        Engine::Destroy(&gameObject(), 1.0f);  // the hide animation plays meanwhile
        return Instance();
    }

    virtual void UI_IgnorePopup() {
        if (ignorable) Close();
    }
    virtual void ButtonPressedCallback(ModalWindowButton& /*button*/) { Close(); }

    void Awake() override {
        Engine::Ref<ModalWindow> self(this);
        const auto ignore = [self] {
            if (auto* w = self.Get()) w->UI_IgnorePopup();
        };
        if (auto* b = backgroundButton.Get()) b->onClick.Subscribe(*this, ignore);
        if (auto* b = closeButton.Get()) b->onClick.Subscribe(*this, ignore);
        if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetWorldCamera(Engine::Camera::Main());
        if (auto* in = ModalWindowDetail::FindInput()) {
            input = in;
            backId = in->onBack.Subscribe(*this, [self] {
                if (auto* w = self.Get()) w->OnBackPressed();
            });
            acceptId = in->onGrabbed.Subscribe(*this, [self] {
                if (auto* w = self.Get()) w->OnAccept();
            });
            if (tapClosesWindowOnMobile)
                tapId = in->onGrabbed.Subscribe(*this, [self] {
                    if (auto* w = self.Get()) w->OnTap();
                });
        }
    }

    void OnDestroy() override {
        if (auto* in = input.Get()) {
            in->onBack.Remove(backId);
            in->onGrabbed.Remove(acceptId);
            in->onGrabbed.Remove(tapId);
        }
    }

protected:
    ModalWindow() = default;
    ModalWindow(const ModalWindow&) = default;

    // Closes the window by itself after seconds of game time (a toast); the call dies with it.
    void CloseAfter(float seconds) {
        if (seconds <= 0) return;
        Engine::Ref<ModalWindow> self(this);
        Engine::Scheduler::DelayedCall(
            seconds,
            [self] {
                if (auto* w = self.Get()) w->Close();
            },
            this);
    }

    // Base: a plain "OK" that only closes, unless the window has buttons or wants none.
    virtual void OnBeforeShow() {
        if (buttons.empty() && !disableAllButtons) AddButton("OK", {}, ModalButtonType::Normal);
    }

    bool ReadyForAction() const {
        return Visible() && ModalWindowDetail::IsShownObject(buttonsRoot.Get()) &&
               Engine::Time::time() - timeOfShow > waitTimeToHideFromAction;
    }

    virtual void OnBackPressed() {
        if (!ReadyForAction()) return;
        auto* in = input.Get();
        if (!in || !in->ConsumeBack()) return;
        bool clicked = false;
        for (auto ref : std::vector<Engine::Ref<ModalWindowButton>>(buttons)) {
            auto* b = ref.Get();
            if (!b || b->ButtonType != ModalButtonType::Danger || !ModalWindowDetail::IsShownObject(&b->gameObject()))
                continue;
            b->OnClick();
            clicked = true;
        }
        if (!clicked && ignorable) Close();
    }

    virtual void OnTap() {
        if (!Visible()) return;
        Engine::GameObject* root = buttonsRoot.Get();
        if (!ModalWindowDetail::IsShownObject(root) || root->children().size() != 1) return;
        if (!ModalWindowDetail::IsShownObject(root->children().front().get())) return;
        if (Engine::Time::time() - timeOfShow <= waitTimeToHideFromTap) return;
        Close();
    }

    // The gamepad's accept on the Switch: presses the window's Normal buttons unless the
    // pointer is on the panel or on a button.
    virtual void OnAccept() {
        auto* in = input.Get();
        if (!in || in->IsUsingTouch() || !in->IsUsingGamepad() ||
            in->CurrentControlScheme() != ControlScheme::SwitchGamepad)
            return;
        if (!ReadyForAction()) return;
        in->UpdateCursor();
        for (const auto& hit : in->LastPointerRaycastResults()) {
            Engine::GameObject* go = hit.gameObject.Get();
            if (!go) continue;
            if (go == popupBackground.Get()) return;
            for (const auto& ref : buttons)
                if (auto* b = ref.Get(); b && b->RaycastTargetObject() == go) return;
        }
        bool clicked = false;
        for (auto ref : std::vector<Engine::Ref<ModalWindowButton>>(buttons)) {
            auto* b = ref.Get();
            if (!b || b->ButtonType != ModalButtonType::Normal || !ModalWindowDetail::IsShownObject(&b->gameObject()))
                continue;
            b->Click();
            clicked = true;
        }
        if (!clicked && ignorable) Close();
    }

    bool ignorable = false;

private:
    // One per concrete window class.
    static inline std::map<std::string, Engine::Ref<Engine::GameObject>> resourcesCache;

    bool visibleWithoutAnimator = false;  // a template without an animator still opens and closes
    Engine::Ref<InputController> input;
    std::uint64_t backId = 0, acceptId = 0, tapId = 0;
};

}  // namespace Game
