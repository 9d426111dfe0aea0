#pragma once
// What an item does when tapped, as template data: which tap behaviours its root carries and
// which of its drawn parts (by name, below its visuals) they work on. Everything is optional;
// an item without any only switches its lamp.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Game {

struct EntityChestData {
    // The parts that swap on every tap: the closed look (shown at rest) and the open one.
    std::vector<std::string> toggleParts;
    // The idle shake of the whole look until the first tap.
    bool shakes = true;
    float waitBetweenShakes = 1;
    float shakeDuration = 1;

    ENGINE_FIELDS(EntityChestData, toggleParts, shakes, waitBetweenShakes, shakeDuration)
};

struct EntityTapsData {
    // A coin gift when the item's definition is of this category (a CategoryTag asset name).
    std::string earnCoinCategory;
    std::int32_t earnCoinAmount = 2;
    // Clips (AnimationClip asset names) played on the item's root: interact on a tap, idle at
    // rest and after the interact clip ends.
    std::string idleClip;
    std::string interactClip;
    // An animator (AnimatorController asset name) on the item's root whose "interact" trigger
    // a tap fires; it pauses while any item is carried.
    std::string animatorController;
    // Parts that switch on or off on every tap.
    std::vector<std::string> toggleParts;
    // A treasure chest pays the item's coins and tickets on its first opening.
    bool treasureChest = false;
    EntityChestData chest;
    // A lamp's own glowing parts, bright after dark while the lamp is on.
    std::vector<std::string> autoUnlitParts;

    ENGINE_FIELDS(EntityTapsData, earnCoinCategory, earnCoinAmount, idleClip, interactClip, animatorController,
                  toggleParts, treasureChest, chest, autoUnlitParts)
};

}  // namespace Game
