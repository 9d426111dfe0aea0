/*
 * Builds the animator controller that windows appear and disappear with, once, and hands out the
 * same pointer afterwards. Two clips, each fading the root's canvas group and scaling the panel,
 * are tied to three states, and the bool that SetVisible writes moves between them.
 */
#include "core/modals/ModalWindowAnimation.h"

#include "engine/anim/AnimationClip.h"

namespace Game {

namespace {

using Engine::AnimatedValue;
using Engine::Ease;
using Engine::Key;

std::shared_ptr<const Engine::AnimatorController> Build() {
    auto show = std::make_shared<Engine::AnimationClip>();
    show->AddTrack("", "CanvasGroup.alpha", true).keys = {Key(0, AnimatedValue::Float(0)),
                                                           Key(0.2f, AnimatedValue::Float(1), Ease::OutQuad)};
    // The panel reaches full size 0.1 s after the fade has ended.
    show->AddTrack(ModalWindowAnimation::kPanelPath, "Transform.localScale").keys = {
        Key(0, AnimatedValue::Vector({0.85f, 0.85f, 1})), Key(0.3f, AnimatedValue::Vector({1, 1, 1}), Ease::OutBack)};

    auto hide = std::make_shared<Engine::AnimationClip>();
    hide->AddTrack("", "CanvasGroup.alpha", true).keys = {Key(0, AnimatedValue::Float(1)),
                                                           Key(0.25f, AnimatedValue::Float(0), Ease::OutQuad)};
    hide->AddTrack(ModalWindowAnimation::kPanelPath, "Transform.localScale", true).keys = {
        Key(0, AnimatedValue::Vector({1, 1, 1})), Key(0.25f, AnimatedValue::Vector({0.9f, 0.9f, 0.9f}), Ease::InCubic)};

    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter(ModalWindowAnimation::kVisibleParameter, Engine::AnimatorParameterType::Bool);
    // No clip here, so the template's own alpha of 0 keeps a new window unseen until it is shown.
    controller->AddState("Hidden");
    controller->AddState("Show", show);
    controller->AddState("Hide", hide);
    controller->AddTransition("Hidden", "Show").When(ModalWindowAnimation::kVisibleParameter, true);
    controller->AddTransition("Show", "Hide").When(ModalWindowAnimation::kVisibleParameter, false);
    // Nothing leads back to Hidden: a closed window rests at the end of the 0.25 s Hide until
    // Close's 1 s destroy delay runs out, and raising the bool before then shows it again.
    controller->AddTransition("Hide", "Show").When(ModalWindowAnimation::kVisibleParameter, true);
    return controller;
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> ModalWindowAnimation::Controller() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = Build();
    return controller;
}

}  // namespace Game
