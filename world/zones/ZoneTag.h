#pragma once
// A zone of the map (forest, beach, farm, city): a tag asset carrying what the game needs to
// know about it. Level files store its guid as the level's zone id, so the pack writes a fixed
// guid into every zone file; a zone without one gets a fresh guid the first time it is read
// (kept for the rest of the run, never replacing a guid that is set).
#include <string>

#include "core/platform/Achievement.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "foundation/tagging/Tag.h"

namespace Game {

struct ZoneTagGroup;

struct ZoneTag : Quellis::Tagging::Tag {
    static constexpr const char* kAssetKind = "ZoneTag";
    using GroupType = ZoneTagGroup;

    bool availableForMapCreation = true;
    std::string nameKey;  // category "Game_Zones"
    mutable std::string guid;  // filled on first read when empty; mutable for that reason only
    std::string template_;  // resource path of the backdrop template
    std::string snapBackground;  // sprite path
    Engine::Vec2 cameraMargins{0, 0};
    Engine::Vec2 defaultMaxSize{30, 30};
    Engine::Vec2 centerOffset{0, 0};
    Engine::Color shopBackgroundColor{0, 0, 0, 1};
    Engine::Color shopTextureColor{0, 0, 0, 1};
    Engine::Color shopGradientColor{0, 0, 0, 1};
    std::string gachaPreviewSprite;
    std::string gachaCapsuleForPopupSprite;
    Achievement unlockZoneAchievement = Achievement::none;
    Achievement unlockAllObjectsAchievement = Achievement::none;

    using EngineRecordSelf = ZoneTag;
    static constexpr auto EngineFields() {
        using Engine::MakeField;
        // "template" is a C++ keyword, so the member carries an underscore; files use the plain name.
        return std::tuple_cat(
            Quellis::Tagging::Tag::EngineFields(),
            std::make_tuple(MakeField("availableForMapCreation", &ZoneTag::availableForMapCreation),
                            MakeField("nameKey", &ZoneTag::nameKey), MakeField("guid", &ZoneTag::guid),
                            MakeField("template", &ZoneTag::template_),
                            MakeField("snapBackground", &ZoneTag::snapBackground),
                            MakeField("cameraMargins", &ZoneTag::cameraMargins),
                            MakeField("defaultMaxSize", &ZoneTag::defaultMaxSize),
                            MakeField("centerOffset", &ZoneTag::centerOffset),
                            MakeField("shopBackgroundColor", &ZoneTag::shopBackgroundColor),
                            MakeField("shopTextureColor", &ZoneTag::shopTextureColor),
                            MakeField("shopGradientColor", &ZoneTag::shopGradientColor),
                            MakeField("gachaPreviewSprite", &ZoneTag::gachaPreviewSprite),
                            MakeField("gachaCapsuleForPopupSprite", &ZoneTag::gachaCapsuleForPopupSprite),
                            MakeField("unlockZoneAchievement", &ZoneTag::unlockZoneAchievement),
                            MakeField("unlockAllObjectsAchievement", &ZoneTag::unlockAllObjectsAchievement)));
    }

    // The creation step: gives the zone a guid when it has none; a set guid never changes.
    void EnsureGuid() const;

    bool AvailableForMapCreation() const { return availableForMapCreation; }
    const std::string& NameKey() const { return nameKey; }
    const std::string& Guid() const {
        EnsureGuid();
        return guid;
    }
    const std::string& Template() const { return template_; }
    const std::string& SnapBackground() const { return snapBackground; }
    Engine::Vec2 CameraMargins() const { return cameraMargins; }
    Engine::Vec2 DefaultMaxSize() const { return defaultMaxSize; }
    Engine::Vec2 CenterOffset() const { return centerOffset; }
    Engine::Color ShopBackgroundColor() const { return shopBackgroundColor; }
    Engine::Color ShopTextureColor() const { return shopTextureColor; }
    Engine::Color ShopGradientColor() const { return shopGradientColor; }
    const std::string& GachaPreviewSprite() const { return gachaPreviewSprite; }
    const std::string& GachaCapsuleForPopupSprite() const { return gachaCapsuleForPopupSprite; }
    Achievement UnlockZoneAchievement() const { return unlockZoneAchievement; }
    Achievement UnlockAllObjectsAchievement() const { return unlockAllObjectsAchievement; }
};

}  // namespace Game
