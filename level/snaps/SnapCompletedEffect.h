#pragma once
// The congratulation effect of a completed snap: a pooled template that throws a wide shower
// of coloured sparkles from the middle of the screen each time the pool hands it out.
namespace Engine {
class GameObject;
}

namespace Game::ThumbnailCreatorUtilities {

class SnapCompletedEffect {
public:
    static constexpr const char* kResourcePath = "Vfx/SnapCompleted";

    // Builds the template on root: the pooled-object component and its particle children.
    static void BuildTemplate(Engine::GameObject& root);
};

}  // namespace Game::ThumbnailCreatorUtilities
