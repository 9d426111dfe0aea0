/*
 * Keeps a set of reasons for hiding and switches the canvases only when that set starts or stops
 * being empty. Instance finds the controller lazily and Start and OnDisable maintain the shared
 * reference.
 */
#include "core/widgets/UIController.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Game {

UIController* UIController::Instance() {
    if (UIController* stored = instance.Get()) return stored;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    instance = Engine::FindObjectOfType<UIController>();
    return instance.Get();
}

void UIController::Start() {
    UIController* stored = instance.Get();
    // A stored controller that is still active wins over a newcomer.
    if (!stored || !stored->gameObject().activeInHierarchy()) instance = this;
}

void UIController::OnDisable() {
    if (instance.Get() == this) instance = nullptr;
}

void UIController::HideCanvas(const std::string& key) {
    hideKeys.insert(key);
    // With keys "a" and "b" hidden, showing "a" leaves one key and changes nothing; showing "b"
    // then empties the set and restores the canvases.
    if (hideKeys.size() == 1) SetCanvases(false);
}

void UIController::ShowCanvas(const std::string& key) {
    // A key that was never hidden must not bring the canvases back.
    if (hideKeys.erase(key) == 0) return;
    if (hideKeys.empty()) SetCanvases(true);
}

void UIController::SpecialEnableOnlyCanvas(bool value) {
    for (const auto& canvas : canvases)
        if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(value);
}

void UIController::SetCanvases(bool on) {
    for (const auto& canvas : canvases) {
        Engine::Canvas* c = canvas.Get();
        if (!c) continue;
        c->SetEnabled(on);
        c->gameObject().SetActive(on);
    }
}

}  // namespace Game
