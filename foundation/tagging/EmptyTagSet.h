#pragma once
#include <span>
#include <vector>

#include "foundation/tagging/TagSet.h"

namespace Quellis::Tagging {

// The tag set of records that carry no tags: every query is false and Tags is empty.
struct EmptyTagSet : TagSet {
    std::vector<Engine::AssetRef<Tag>> tags;

    ENGINE_FIELDS_BASE(EmptyTagSet, TagSet, tags)

    const std::vector<Engine::AssetRef<Tag>>& Tags() const override { return tags; }
    bool Contains(const Tag*) const override { return false; }
    bool ContainsAny(std::span<const Tag* const>) const override { return false; }
    bool IsSameTagGroup(const BaseTagSet&) const override { return false; }
};

}  // namespace Quellis::Tagging
