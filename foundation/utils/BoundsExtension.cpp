/*
 * Measures boxes: joins sprite bounds into one, tests whether one box holds another, and flattens
 * a box to its x-z corners.
 */
#include "foundation/utils/BoundsExtension.h"

#include "engine/render/SpriteRenderer.h"

namespace Quellis::Utils {

Engine::Bounds BoundsExtension::CalculateRendererBoundsOfAllChildren(const Engine::GameObject& object) {
    Engine::Bounds total{};
    bool any = false;
    for (const Engine::SpriteRenderer* renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        const Engine::Bounds b = renderer->WorldBounds();
        if (any) {
            total.Encapsulate(b);
        } else {
            // The first box replaces the zero box. Encapsulating into that would stretch the
            // result to the origin: a lone box from 5 to 6 would become 0 to 6.
            total = b;
            any = true;
        }
    }
    return total;
}

bool BoundsExtension::ContainsOtherBounds(const Engine::Bounds& bounds, const Engine::Bounds& target) {
    return bounds.Contains(target.Min()) && bounds.Contains(target.Max());
}

std::vector<Engine::Vec2> BoundsExtension::ToPointsList(const Engine::Bounds& bounds) {
    const Engine::Vec3 mn = bounds.Min(), mx = bounds.Max();
    return {{mx.x, mn.z}, {mx.x, mx.z}, {mn.x, mx.z}, {mn.x, mn.z}};
}

}  // namespace Quellis::Utils
