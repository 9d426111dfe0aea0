#pragma once

namespace Game {

// Where a carried item hovers, in words.
enum class PlacementStatus { OverAvailableWorldSpace, OverWorldCollider, OverPlacementArea };

}  // namespace Game
