#pragma once
// Gives each sprite drawn through it a material of its own that tells the shader where the
// sprite sits on its texture: "_U" = (min u, max u, 0, 0) and "_V" = (min v, max v, 0, 0).
// Shaders that work in the sprite's own 0..1 space (gradients, dissolves, outlines) need this
// once the sprite is packed on an atlas page. Every renderer of one sprite shares the one
// material, copied from the material of the first renderer fixed; it outlives scene changes.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/gfx/Material.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Utils::FixSpriteInAtlasUV {

class FixSpriteInAtlasUVManager : public Engine::Component {
public:
    // Texture-coordinate extents of a sprite, each as (minimum, maximum).
    struct UVData {
        std::pair<float, float> U{1, 0};
        std::pair<float, float> V{1, 0};

        // Over the corners of the sprite's quad (its region on its texture or atlas page).
        static UVData Of(const Engine::Sprite& sprite);
    };

    static inline const std::string uPropertyId = "_U";
    static inline const std::string vPropertyId = "_V";
    static inline const std::string objectName = "[Fix Sprite in Atlas UV Manager]";

    // The one manager, made (on an object of its own that survives scene changes) when there
    // is none or the last one was destroyed.
    static FixSpriteInAtlasUVManager* Instance();

    // Gives the renderer its sprite's material, making that from the renderer's current
    // material the first time the sprite comes by. A renderer without a sprite is left alone.
    void FixSpriteRenderer(Engine::SpriteRenderer* spriteRenderer);

    // Materials made so far, by sprite. Keys do not keep sprites alive; entries of sprites
    // that are gone are dropped as new ones come.
    std::map<std::weak_ptr<Engine::Sprite>, std::shared_ptr<Engine::Gfx::Material>,
             std::owner_less<std::weak_ptr<Engine::Sprite>>>
        materialsLookup;

private:
    static inline Engine::Ref<FixSpriteInAtlasUVManager> instance;
};

}  // namespace Game::Utils::FixSpriteInAtlasUV
