#pragma once
// Registers the tagging asset kinds with the asset checker, so a content check finds a tag
// group or tag set that names a missing tag. Call once at start-up (and in content tests).
#include "engine/data/Assets.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/TagGroup.h"

namespace Quellis::Tagging {

inline void RegisterAssetKinds() {
    Engine::Assets::RegisterKind<Tag>();
    Engine::Assets::RegisterKind<TagGroup>();
}

}  // namespace Quellis::Tagging
