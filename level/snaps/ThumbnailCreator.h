#pragma once
// Pictures of snap templates: the template's items rebuilt from their records below a holder
// object, painted with one shared material and drawn by the engine's off-screen preview
// renderer (orthographic, transparent background, looking along +z).
//
// The rebuilt items are thumbnail copies, not live items: they join no registry, count
// nowhere and their colliders stay out of every physics query (EntityPresence::Preview).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/entities/EntityData.h"

namespace Engine {
class Sprite;
class Transform;
namespace Gfx {
class Material;
class Texture;
}  // namespace Gfx
}  // namespace Engine

namespace Game::ThumbnailCreatorUtilities {

class ThumbnailCreator {
public:
    using Callback = std::function<void(std::shared_ptr<Engine::Gfx::Texture>)>;
    static constexpr const char* kHolderName = "Thumbnail Objects Holder";
    // Frames waited after the holder's items are made, so they are set up and sorted when drawn.
    static constexpr int kFramesBeforeDrawing = 2;

    // "Assets/_Game/Art/Thumbnails" with the platform's separator.
    static const std::string& ThumbnailsPath();

    // A new holder below which each record, in order, is rebuilt as a thumbnail copy keeping
    // its world position; every active renderer below it then shares material. Records whose
    // item cannot be built are left out (logged by the item registry).
    static Engine::Transform* GenerateRequiredObjectsForThumbnail(const std::vector<EntityData>& entitiesData,
                                                                  const std::shared_ptr<Engine::Gfx::Material>& material);
    // Waits kFramesBeforeDrawing frames, then draws what stands below parent into a new
    // width x height texture and hands it to callback: null when the holder has gone or has
    // nothing to draw, or there is no graphics device. The routine belongs to no object, so it
    // runs to its end even if the caller goes away; isRuntimeOnly has no effect on a GL texture
    // (every picture can be read back).
    static void Generate(Engine::Transform* parent, Callback callback, std::int32_t width, std::int32_t height,
                         bool isRuntimeOnly);
    // The same at once.
    static std::shared_ptr<Engine::Gfx::Texture> GenerateImmediately(Engine::Transform* parent, std::int32_t width,
                                                                     std::int32_t height, bool isRuntimeOnly);
    // The game writes no thumbnail files: no sprite comes back and nothing is written.
    static std::shared_ptr<Engine::Sprite> SaveTextureToFile(const std::shared_ptr<Engine::Gfx::Texture>& texture,
                                                             const std::string& filename);
    static std::shared_ptr<Engine::Sprite> SaveTextureToFile(const std::shared_ptr<Engine::Gfx::Texture>& texture,
                                                             const std::string& folderPath, const std::string& filename);
};

}  // namespace Game::ThumbnailCreatorUtilities
