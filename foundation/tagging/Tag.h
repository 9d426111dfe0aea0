#pragma once
// A tag classifies content without code. It is a data asset with no fields of its own: its
// identity is the asset itself, so two tags are the same tag only when they are the same
// loaded asset (Engine::Assets shares one instance per name).
//
// Game tags derive from Tag with their own asset kind and name their group type:
//
//     struct ZoneTag : Quellis::Tagging::Tag {
//         static constexpr const char* kAssetKind = "ZoneTag";
//         using GroupType = ZoneTagGroup;
//         ...
//         ENGINE_FIELDS_BASE(ZoneTag, Tag, ...)
//     };
#include "engine/base/Reflect.h"

namespace Quellis::Tagging {

struct TagGroup;

struct Tag {
    static constexpr const char* kAssetKind = "Tag";
    using GroupType = TagGroup;

    virtual ~Tag() = default;

    ENGINE_FIELDS(Tag)
};

}  // namespace Quellis::Tagging
