/*
 * Turns backdrop data into scene objects: a centred square of ground tiles, a set of single
 * features, and a spawner filled with the settings of the small detail pieces. RegisterAll ties
 * the resource name of each data file to a builder, and the data is loaded only when that builder
 * runs. The spawner gets its templates as resource names built like the ones registered for piece
 * files, so a template name leads back to BuildDetail. Ground, features and pieces share one
 * picture helper, and with it one sorting layer and material.
 */
#include "world/zones/ZoneBackdrops.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/zones/BackgroundDetail.h"
#include "world/zones/SpawnSmallDetails.h"

namespace Game {

namespace {

using Engine::GameObject;

// Position, rotation and scale are local to parent. orderOffset is added to the picture's own
// order, which lets Build shift all ground tiles by groundOrder.
Engine::SpriteRenderer* AddPicture(GameObject& parent, const BackdropSpriteData& data, int orderOffset) {
    GameObject* object = GameObject::Create(data.name.empty() ? "Picture" : data.name, &parent.transform());
    object->transform().SetLocalPosition(Engine::Vec3(data.position, 0));
    object->transform().SetLocalEulerAngles({0, 0, data.rotation});
    object->transform().SetLocalScale({data.scale.x, data.scale.y, 1});
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::Sprite::LoadWithPivot(data.sprite, data.pivot, data.pixelsPerUnit));
    renderer->SetColor(data.color);
    renderer->SetSortingLayerName("Ground");
    renderer->SetSortingOrder(data.order + orderOffset);
    // The ground darkens with the time of day like the items standing on it.
    renderer->SetMaterial(Engine::SpriteMaterial::Lit);
    return renderer;
}

}  // namespace

void ZoneBackdrops::BuildDetail(GameObject& root, const BackgroundDetailData& data) {
    for (const BackdropSpriteData& part : data.visuals) AddPicture(root, part, 0);
    // Called after the loop, so the pictures already exist under root.
    root.AddComponent<BackgroundDetail>()->CollectRenderers();
}

void ZoneBackdrops::Build(GameObject& root, const ZoneBackdropData& data) {
    GameObject* ground = GameObject::Create("Ground", &root.transform());
    const int across = data.tilesAcross > 0 ? data.tilesAcross : 0;
    // Centre of the first tile, chosen so that the grid is centred on root: 4 tiles of size 10
    // give -15, so the centres lie at -15, -5, 5 and 15. A negative tile count became 0 above and
    // leaves Ground empty.
    const float start = -0.5f * data.tileSize * static_cast<float>(across - 1);
    std::shared_ptr<Engine::Sprite> tile;
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < across; ++j) {
            BackdropSpriteData part;
            part.name = "Tile";
            part.position = {start + data.tileSize * static_cast<float>(i), start + data.tileSize * static_cast<float>(j)};
            Engine::SpriteRenderer* renderer = AddPicture(*ground, part, data.groundOrder);
            // One sprite for every tile, sized so that a tile spans tileSize.
            if (!tile) {
                tile = Engine::Sprite::LoadWithPivot(data.groundTile, {0.5f, 0.5f}, 100);
                // A picture 512 wide with tileSize 8 gets 64 pixels per unit and so spans 8 units.
                // Only the width counts, so a picture that is not square does not fill the tile's
                // height exactly. The checks also keep the division from a zero tileSize.
                if (tile && tile->rect.width > 0 && data.tileSize > 0) tile->pixelsPerUnit = tile->rect.width / data.tileSize;
            }
            renderer->SetSprite(tile);
        }
    }

    GameObject* features = GameObject::Create("Features", &root.transform());
    for (const BackdropSpriteData& feature : data.features) AddPicture(*features, feature, 0);

    GameObject* details = GameObject::Create("Details", &root.transform());
    auto* spawner = root.AddComponent<SpawnSmallDetails>();
    spawner->parent = details;
    spawner->orderInLayer = data.detailsOrderInLayer;
    for (const BackdropPieceData& pieceData : data.pieces) {
        PieceSettings piece;
        piece.title = pieceData.title;
        for (const auto& ref : pieceData.templates)
            piece.templates.push_back(BackgroundDetailData::kResourcePrefix + ref.Name());
        piece.amountPerSector = pieceData.amountPerSector;
        piece.minScale = pieceData.minScale;
        piece.maxScale = pieceData.maxScale;
        spawner->pieces.push_back(std::move(piece));
    }
    // Comes last, once the parent, the order and all pieces are set.
    spawner->OnValidate();
}

void ZoneBackdrops::RegisterAll() {
    auto& resources = Engine::Resources::Current();
    for (const std::string& name : Engine::Assets::List(ZoneBackdropData::kAssetKind)) {
        // The name is captured by copy because the builder outlives this loop. If the data cannot
        // be loaded, root stays as it was and an error is logged.
        resources.Register(ZoneBackdropData::kResourcePrefix + name, [name](GameObject& root) {
            const auto data = Engine::Assets::Load<ZoneBackdropData>(name);
            if (!data) {
                Engine::Log::Error("Backdrop " + name + " cannot be built: its data is missing");
                return;
            }
            Build(root, *data);
        });
    }
    for (const std::string& name : Engine::Assets::List(BackgroundDetailData::kAssetKind)) {
        resources.Register(BackgroundDetailData::kResourcePrefix + name, [name](GameObject& root) {
            const auto data = Engine::Assets::Load<BackgroundDetailData>(name);
            if (!data) {
                Engine::Log::Error("Backdrop piece " + name + " cannot be built: its data is missing");
                return;
            }
            BuildDetail(root, *data);
        });
    }
}

void RegisterZoneAssetKinds() {
    Engine::Assets::RegisterKind<ZoneBackdropData>();
    Engine::Assets::RegisterKind<BackgroundDetailData>();
}

}  // namespace Game
