#pragma once
// Hides its object in a web build; this build is not one, so it leaves the object alone.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "foundation/profanity/BuildKind.h"

namespace Game::Scripts::Utils {

class DisableObjectOnWebBuild : public Engine::Component {
public:
    void Awake() override {
        if constexpr (BuildKind::IsWeb()) gameObject().SetActive(false);
    }
};

}  // namespace Game::Scripts::Utils
