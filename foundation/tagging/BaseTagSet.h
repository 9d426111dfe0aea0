#pragma once
// What every tag set answers, whatever its tag type: list filters and view switches test
// elements against tags through this, by asset identity.
#include <span>
#include <vector>

#include "foundation/tagging/BaseTagGroup.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::Tagging {

class BaseTagSet {
public:
    virtual ~BaseTagSet() = default;

    // The group the selection is taken from; null when there is none.
    virtual const BaseTagGroup* Group() const = 0;
    // The selection as assets, in order; empty or dangling slots are null.
    virtual std::vector<const Tag*> SelectedTags() const = 0;
    virtual bool Contains(const Tag* tag) const = 0;
    // True when Contains holds for at least one of tags (tested in order, stopping at the
    // first hit); false for no tags.
    virtual bool ContainsAny(std::span<const Tag* const> tags) const {
        for (const Tag* tag : tags)
            if (Contains(tag)) return true;
        return false;
    }
    // True when the other set has a group and it is this set's group.
    virtual bool IsSameTagGroup(const BaseTagSet& other) const {
        const BaseTagGroup* theirs = other.Group();
        return theirs != nullptr && theirs == Group();
    }

protected:
    BaseTagSet() = default;
    BaseTagSet(const BaseTagSet&) = default;
    BaseTagSet& operator=(const BaseTagSet&) = default;
};

}  // namespace Quellis::Tagging
