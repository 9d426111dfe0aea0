#include "world/ui/BlockGrabberUIElement.h"

#include <algorithm>

namespace Game {

std::vector<Engine::ObjectId>& BlockGrabberUIElement::elements() {
    static std::vector<Engine::ObjectId> set;
    return set;
}

bool BlockGrabberUIElement::IsAnyBeingTouched() {
    // An element that died without being disabled (its world torn down at once) must not
    // block the next scene for ever.
    std::erase_if(elements(), [](Engine::ObjectId id) { return !Engine::IsAlive(id); });
    return !elements().empty();
}

void BlockGrabberUIElement::Enter() {
    auto& set = elements();
    if (std::find(set.begin(), set.end(), GetId()) == set.end()) set.push_back(GetId());
}

void BlockGrabberUIElement::Leave() { std::erase(elements(), GetId()); }

void BlockGrabberUIElement::OnPointerEnter(Engine::PointerEventData&) { Enter(); }
void BlockGrabberUIElement::OnPointerDown(Engine::PointerEventData&) { Enter(); }
void BlockGrabberUIElement::OnPointerExit(Engine::PointerEventData&) { Leave(); }
void BlockGrabberUIElement::OnPointerUp(Engine::PointerEventData&) {}
void BlockGrabberUIElement::OnDisable() { Leave(); }

}  // namespace Game
