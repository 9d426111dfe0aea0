#pragma once
// The spot on screen a found fairy flies to: the fairy counter's icon.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game::Fairies {

class FairyCounterTarget : public Engine::Component {
public:
    // The recorded anchor, else any one found in the scene (then recorded).
    static FairyCounterTarget* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Where the anchor stands in the level's world now (an anchor on an overlay canvas is
    // placed in screen pixels and is seen through the main camera).
    Engine::Vec3 WorldPosition() const;

private:
    static inline Engine::Ref<FairyCounterTarget> instance;
};

}  // namespace Game::Fairies
