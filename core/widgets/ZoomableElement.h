#pragma once
// Step zoom for previews; inverse targets counter-scale so labels keep their size.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"

namespace Game {

class ZoomableElement : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    std::vector<Engine::Ref<Engine::GameObject>> inverseTargets;
    float minScale = 0.5f;
    float maxScale = 1.75f;
    float stepValue = 0.25f;

    void Awake() override;

    void ZoomIn();
    void ZoomOut();
    // Back to 1, whatever the limits.
    void ResetScale();
    float CurrentScale() const { return currentScale; }

private:
    float FirstScale() const;
    void Step(float delta);
    void Apply();

    float currentScale = 1;
};

}  // namespace Game
