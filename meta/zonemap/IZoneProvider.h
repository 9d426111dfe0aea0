#pragma once
// Anything that pages through the zones (the main menu's map, the shop): it tells when the
// shown zone changes and which zone is shown.
#include <cstdint>
#include <functional>

#include "engine/base/Object.h"

namespace Game {
struct ZoneTag;
}

namespace Game::UI::MainMenu {

class IZoneProvider {
public:
    using ZoneChanged = std::function<void(const ZoneTag*)>;
    virtual ~IZoneProvider() = default;

    // The callback ends when owner is destroyed or on Unsubscribe with the returned id.
    virtual std::uint64_t SubscribeCurrentZoneChanged(const Engine::Object& owner, ZoneChanged callback) = 0;
    virtual void UnsubscribeCurrentZoneChanged(std::uint64_t id) = 0;
    // The shown zone; null when there is none (or it names no zone).
    virtual const ZoneTag* CurrentZoneTag() const = 0;
};

}  // namespace Game::UI::MainMenu
