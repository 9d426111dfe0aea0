#pragma once
#include "foundation/tagging/GenericTagSet.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/TagGroup.h"

namespace Quellis::Tagging {

// A selection of plain tags.
struct TagSet : GenericTagSet<Tag> {
    ENGINE_FIELDS_BASE(TagSet, GenericTagSet<Tag>)

    // A new set with the same group and a copy of the selection (content tooling).
    TagSet Editor_Clone() const {
        TagSet clone;
        clone.tagGroup = tagGroup;
        clone.selectedTags = selectedTags;
        return clone;
    }
};

}  // namespace Quellis::Tagging
