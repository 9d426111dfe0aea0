/*
 * Offers small edits on transforms. Each setter reads the whole position, replaces one coordinate
 * and writes the vector back, so the other two keep the values just read. The local setters work
 * relative to the parent, the others in world space.
 */
#include "foundation/utils/TransformExtension.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"

namespace Quellis::Utils {

void TransformExtension::CleanChildren(Engine::Transform& transform) {
    // Collected first: destroying may touch the child list we would be walking.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < transform.childCount(); ++i) children.push_back(&transform.GetChild(i)->gameObject());
    for (Engine::GameObject* child : children) Engine::Destroy(child);
}

// With local position (1, 2, 3) and x = 9, the result is (9, 2, 3).
void TransformExtension::SetLocalPositionX(Engine::Transform& transform, float x) {
    Engine::Vec3 p = transform.localPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void TransformExtension::SetLocalPositionY(Engine::Transform& transform, float y) {
    Engine::Vec3 p = transform.localPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

void TransformExtension::SetLocalPositionZ(Engine::Transform& transform, float z) {
    Engine::Vec3 p = transform.localPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}

// Works on the world position: under a rotated parent, changing world x alone can change several
// local coordinates.
void TransformExtension::SetPositionX(Engine::Transform& transform, float x) {
    Engine::Vec3 p = transform.position();
    p.x = x;
    transform.SetPosition(p);
}

void TransformExtension::SetPositionY(Engine::Transform& transform, float y) {
    Engine::Vec3 p = transform.position();
    p.y = y;
    transform.SetPosition(p);
}

void TransformExtension::SetPositionZ(Engine::Transform& transform, float z) {
    Engine::Vec3 p = transform.position();
    p.z = z;
    transform.SetPosition(p);
}

}  // namespace Quellis::Utils
