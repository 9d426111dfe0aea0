#pragma once
// The component of a type on the object of the collider nearest to a world point.
#include <array>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/utils/ComponentsCache.h"

namespace Game::Utils::Common {

class CommonPhysics {
public:
    // Nearest by the distance from the point to each collider's object position (not to the
    // collider's closest point); the first written wins a tie.
    template <class T>
    static bool TryFind(Engine::Vec3 worldPosition, T*& element, float range) {
        element = nullptr;
        const int count = Engine::Physics2D::OverlapCircle(worldPosition.xy(), range, cachedHits);
        if (count == 0) return false;
        Engine::Collider2D* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (int i = 0; i < count; ++i) {
            Engine::Collider2D* hit = cachedHits[static_cast<std::size_t>(i)];
            if (!hit || !Engine::IsAlive(hit->GetId())) continue;
            const Engine::Vec2 d = hit->transform().position().xy() - worldPosition.xy();
            const float distance = d.SqrMagnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = hit;
            }
        }
        cachedHits.fill(nullptr);  // nothing stale is left behind between queries
        if (!best) return false;
        element = Quellis::Utils::Common::ComponentsCacheManager::GetCachedComponent<T>(&best->gameObject());
        return element != nullptr;
    }

private:
    static inline std::array<Engine::Collider2D*, Engine::Physics2D::kMaxCircleResults> cachedHits{};
};

}  // namespace Game::Utils::Common
