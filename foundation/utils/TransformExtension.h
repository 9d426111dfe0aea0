#pragma once
// Shortcuts on transforms: removing every child, and changing one coordinate at a time.
#include "engine/object/Transform.h"

namespace Quellis::Utils {

class TransformExtension {
public:
    // Destroys the object of every child. Destruction is deferred to the end of the frame, so
    // the children are still there (and counted) until then.
    static void CleanChildren(Engine::Transform& transform);

    static void SetLocalPositionX(Engine::Transform& transform, float x);
    static void SetLocalPositionY(Engine::Transform& transform, float y);
    static void SetLocalPositionZ(Engine::Transform& transform, float z);
    static void SetPositionX(Engine::Transform& transform, float x);
    static void SetPositionY(Engine::Transform& transform, float y);
    static void SetPositionZ(Engine::Transform& transform, float z);
};

}  // namespace Quellis::Utils
