#pragma once
// What an item is: its template, its card picture, its categories, zone and rarity, and
// whether the catalogue, the demo and the shop offer it ("data/EntityDefinition/<name>.json").
#include <memory>
#include <string>

#include "engine/data/Assets.h"
#include "engine/base/Reflect.h"
#include "foundation/definitions/BaseDefinition.h"
#include "foundation/tagging/GenericTagSet.h"
#include "world/entities/ItemValueTag.h"
#include "world/zones/CategoryTag.h"
#include "world/zones/CategoryTagGroup.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

namespace Game {

class Entity;

// The categories of an item.
using EntityTagSet = Quellis::Tagging::GenericTagSet<CategoryTag>;

struct EntityDefinition : Quellis::Definitions::BaseDefinition {
    static constexpr const char* kAssetKind = "EntityDefinition";

    std::string template_;  // resource path of the item's template
    std::string sprite;     // picture on catalogue, shop and gacha cards
    EntityTagSet tagSet;
    Engine::AssetRef<ZoneTag> zone;
    bool canOnlyBePlacedOnGround = false;
    bool include = true;
    bool includeInDemo = false;
    bool unlockedByDefault = false;
    bool isShopItem = false;
    Engine::AssetRef<ItemValueTag> itemValue;
    std::string searchKeywords;  // localisation key, category "Entity_Keywords"
    std::string keywordsText;

    using EngineRecordSelf = EntityDefinition;
    static constexpr auto EngineFields() {
        using Engine::MakeField;
        using D = EntityDefinition;
        // "template" is a C++ keyword, so the member carries an underscore; files use the plain name.
        return std::tuple_cat(
            BaseDefinition::EngineFields(),
            std::make_tuple(MakeField("template", &D::template_), MakeField("sprite", &D::sprite),
                            MakeField("tagSet", &D::tagSet), MakeField("zone", &D::zone),
                            MakeField("canOnlyBePlacedOnGround", &D::canOnlyBePlacedOnGround),
                            MakeField("include", &D::include), MakeField("includeInDemo", &D::includeInDemo),
                            MakeField("unlockedByDefault", &D::unlockedByDefault),
                            MakeField("isShopItem", &D::isShopItem), MakeField("itemValue", &D::itemValue),
                            MakeField("searchKeywords", &D::searchKeywords),
                            MakeField("keywordsText", &D::keywordsText)));
    }

    // The item's template root (built on first use from its resource path), or null.
    Engine::GameObject* TemplateObject() const;
    // The Entity on the template root, or null when there is no template.
    Entity* Template() const;
    // The card picture, loaded on first use; null without a graphics device.
    std::shared_ptr<Engine::Sprite> Sprite() const;
    const EntityTagSet& TagSet() const override { return tagSet; }
    const ZoneTag* Zone() const { return zone.Get(); }
    bool CanOnlyBePlacedOnGround() const { return canOnlyBePlacedOnGround; }
    bool Include() const { return include; }
    bool IncludeInDemo() const { return includeInDemo; }
    bool UnlockedByDefault() const { return unlockedByDefault; }
    bool IsMarkedAsShopItem() const { return isShopItem; }
    const ItemValueTag* ItemValue() const { return itemValue.Get(); }
    const std::string& SearchKeywords() const { return searchKeywords; }
    const std::string& KeywordsText() const { return keywordsText; }
    const std::string& LocalizedKeywords() const { return localizedKeywords; }

    // The translation of searchKeywords in "Entity_Keywords"; a missing term is not an error.
    void UpdateLocalizedKeywords();

    // Content tooling.
    void SetTemplate(std::string path) { template_ = std::move(path); }
    void SetSprite(std::string path) { sprite = std::move(path); }
    void SetTagSet(EntityTagSet set) { tagSet = std::move(set); }
    void SetZoneTag(Engine::AssetRef<ZoneTag> tag) { zone = std::move(tag); }

    // The name of the asset the definition was read from (set by the database); log texts
    // and the catalogue's order use it.
    const std::string& AssetName() const { return assetName; }
    void SetAssetName(std::string name) { assetName = std::move(name); }

private:
    std::string localizedKeywords;
    std::string assetName;
};

}  // namespace Game
