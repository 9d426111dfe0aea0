#pragma once
#include "foundation/tagging/GenericTagGroup.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::Tagging {

// A group of plain tags ("data/TagGroup/<name>.json").
struct TagGroup : GenericTagGroup<Tag> {
    static constexpr const char* kAssetKind = "TagGroup";

    ENGINE_FIELDS_BASE(TagGroup, GenericTagGroup<Tag>)
};

}  // namespace Quellis::Tagging
