#pragma once
// A marker on the heads-up canvas that a screen character stands on: where on the screen it
// goes, how big it is per unit of the camera's orthographic size, and which way it faces at
// rest. Each concrete marker class keeps its own current marker.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"

namespace Game {

template <class T>
class CharacterUITargetPoint : public Engine::Component {
public:
    float scale = 0.5f;                         // character size per unit of orthographic size
    Engine::Vec2 defaultLookDirection{1, 0};    // facing at rest

    // The current marker, or else the first active one in the loaded scenes (then kept).
    static T* Instance() {
        if (T* current = instance.Get()) return current;
        for (T* found : Engine::FindObjectsOfType<T>())
            if (found->isActiveAndEnabled()) {
                instance = found;
                return found;
            }
        return nullptr;
    }

    void Awake() override { instance = static_cast<T*>(this); }
    void OnEnable() override {
        if (!instance.Get()) instance = static_cast<T*>(this);
    }
    void OnDisable() override {
        if (instance.Get() == this) instance.Reset();
    }

protected:
    CharacterUITargetPoint() = default;
    CharacterUITargetPoint(const CharacterUITargetPoint&) = default;

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Game
