/*
 * Each shared location is built on the first call of its Instance and then returned by reference,
 * never copied.
 */
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"

namespace Game {

DefaultGroundLocation& DefaultGroundLocation::Instance() {
    static DefaultGroundLocation instance;
    return instance;
}

InvalidLocation& InvalidLocation::Instance() {
    static InvalidLocation instance;
    return instance;
}

}  // namespace Game
