#pragma once

namespace Game {

// What the global object needs of the item definitions database, which lives in the level
// world layer above: building its list sorted by asset name when the global object is created.
class IEntitiesDatabase {
public:
    virtual ~IEntitiesDatabase() = default;
    virtual void InitializeSortedEntities() = 0;
};

}  // namespace Game
