/*
 * Turns piece settings into placed objects. Setup cuts the area into sectors, Spawn walks them,
 * and SpawnPerSector draws a position, a template and a scale for each piece. Setup has to run
 * before Spawn, because an empty grid yields no pieces. Spawn does not remove earlier pieces, so a
 * second call adds another set on top of the first.
 */
#include "world/zones/SpawnSmallDetails.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/Resources.h"
#include "world/zones/BackgroundDetail.h"

namespace Game {

void PieceSettings::Validate() {
    // A title that is already set is never overwritten, and without templates there is no name to
    // take.
    if (!title.empty() || templates.empty()) return;
    const std::string& path = templates.front();
    const std::size_t slash = path.find_last_of('/');
    // The part after the last slash becomes the title: "Backdrops/Details/Shell" gives "Shell",
    // and a path without a slash is used whole.
    title = slash == std::string::npos ? path : path.substr(slash + 1);
}

void SpawnSmallDetails::OnValidate() {
    for (PieceSettings& piece : pieces) piece.Validate();
}

void SpawnSmallDetails::Setup() {
    // With the current constants this is (24 - -24) / 8 = 6 columns, and likewise 6 rows, so 36
    // sectors. Rounding down means a sector that would only partly fit is left out.
    const int columns = static_cast<int>(std::floor((maxPosition.x - minPosition.x) / sectorSize.x));
    const int rows = static_cast<int>(std::floor((maxPosition.y - minPosition.y) / sectorSize.y));
    sectors.assign(columns, std::vector<Sector>(rows));
    // Each sector stores just its lower corner: sector [0][0] starts at (-24, -24) and sector
    // [5][5] at (16, 16), which ends exactly at (24, 24).
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            sectors[i][j].minPosition = minPosition + Engine::Vec2(sectorSize.x * i, sectorSize.y * j);
}

void SpawnSmallDetails::Spawn() {
    // A missing template would leave gaps all over the ground; say so once, not per piece.
    for (const PieceSettings& piece : pieces)
        for (const std::string& path : piece.templates)
            if (!Engine::Resources::Current().IsRegistered(path))
                Engine::Log::Error("Backdrop details: there is no piece template at " + path);
    for (const auto& column : sectors)
        for (const Sector& sector : column) SpawnPerSector(sector);
}

Engine::Vec3 SpawnSmallDetails::GetRandomPosition(Engine::Vec2 min, Engine::Vec2 max) {
    const float x = Engine::Random::Range(min.x, max.x);
    const float y = Engine::Random::Range(min.y, max.y);
    return {x, y, 0};
}

void SpawnSmallDetails::SpawnPerSector(const Sector& sector) {
    Engine::Transform* under = parent ? &parent->transform() : nullptr;
    for (const PieceSettings& piece : pieces) {
        if (piece.templates.empty()) continue;
        // The amount counts per sector: 2 means up to 72 pieces over the 36 sectors.
        for (int n = 0; n < piece.amountPerSector; ++n) {
            const Engine::Vec3 position = GetRandomPosition(sector.minPosition, sector.maxPosition());
            // The integer range leaves out its upper end, so the index stays valid; a path listed
            // twice is drawn twice as often.
            const std::string& path =
                piece.templates[Engine::Random::Range(0, static_cast<int>(piece.templates.size()))];
            Engine::Resources& resources = Engine::Resources::Current();
            const Engine::GameObject* source = resources.IsRegistered(path) ? resources.Load(path) : nullptr;
            // A draw that hits a missing template is not repeated, so the sector ends up with one
            // piece fewer.
            if (!source) continue;
            Engine::GameObject* copy = Engine::Instantiate(*source, under);
            // The sectors lie around the backdrop, wherever it stands.
            copy->transform().SetPosition(position + transform().position());
            copy->transform().SetEulerAngles({0, 0, 0});
            if (auto* detail = copy->GetComponent<BackgroundDetail>()) detail->SetSortingOrder(orderInLayer);
            // One factor serves all three axes, which varies the size but keeps the proportions.
            const float scale = Engine::Random::Range(piece.minScale, piece.maxScale);
            copy->transform().SetLocalScale({scale, scale, scale});
        }
    }
}

}  // namespace Game
