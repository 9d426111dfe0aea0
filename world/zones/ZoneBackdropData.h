#pragma once
// How a zone's backdrop is made, as data: a ground tiled from one picture, a few large shapes
// drawn on it (a path, the sea's edge) and the small pieces scattered over it at every visit.
//     data/ZoneBackdrop/<name>.json        registered as "Backdrops/<name>"
//     data/BackgroundDetail/<name>.json    registered as "Backdrops/Details/<name>"
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/data/Assets.h"

namespace Game {

// One drawn picture of a backdrop, on the "Ground" sorting layer.
struct BackdropSpriteData {
    std::string name;
    std::string sprite;
    Engine::Vec2 position;
    float rotation = 0;
    Engine::Vec2 scale{1, 1};
    std::int32_t order = 0;
    Engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Engine::Color color{1, 1, 1, 1};

    ENGINE_FIELDS(BackdropSpriteData, name, sprite, position, rotation, scale, order, pivot, pixelsPerUnit, color)
};

// A small decoration piece: one or more pictures around its centre.
struct BackgroundDetailData {
    static constexpr const char* kAssetKind = "BackgroundDetail";
    static constexpr const char* kResourcePrefix = "Backdrops/Details/";

    std::vector<BackdropSpriteData> visuals;

    ENGINE_FIELDS(BackgroundDetailData, visuals)
};

// One entry of the scatter, naming its pieces by asset name.
struct BackdropPieceData {
    std::string title;
    std::vector<Engine::AssetRef<BackgroundDetailData>> templates;
    std::int32_t amountPerSector = 1;
    float minScale = 0.9f;
    float maxScale = 1.1f;

    ENGINE_FIELDS(BackdropPieceData, title, templates, amountPerSector, minScale, maxScale)
};

struct ZoneBackdropData {
    static constexpr const char* kAssetKind = "ZoneBackdrop";
    static constexpr const char* kResourcePrefix = "Backdrops/";

    std::string groundTile;      // seamless picture repeated over the ground
    float tileSize = 8;          // world units per tile (square)
    std::int32_t tilesAcross = 8;  // tiles per side, centred on the origin
    std::int32_t groundOrder = -100;
    std::vector<BackdropSpriteData> features;
    std::int32_t detailsOrderInLayer = -50;
    std::vector<BackdropPieceData> pieces;

    ENGINE_FIELDS(ZoneBackdropData, groundTile, tileSize, tilesAcross, groundOrder, features, detailsOrderInLayer,
                  pieces)
};

}  // namespace Game
