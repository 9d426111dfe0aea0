#pragma once
// The tint of an item (focus, parent highlight, invalid drop): every sprite of the item is
// blended towards one colour by an intensity through its property block.
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class GrabbableVisualFeedback : public Engine::Component {
public:
    // The item shader's property names.
    static constexpr const char* replacementColorProperty = "_ReplacementColor";
    static constexpr const char* replacementColorValueProperty = "_ReplacementColorValue";

    void Awake() override;

    void SetColor(Engine::Color color, float intensity);
    // White at 0: the untinted look.
    void ResetToDefault() { SetColor(Engine::Color::White(), 0); }

    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& SpriteRenderers() const { return spriteRenderers; }

private:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;
};

}  // namespace Game
