#pragma once
// The selection of tags of one group that a definition, a list element or a view carries.
// Stored inside the record that owns it: the group and the selected tags by asset name.
//
// Membership is a hash-set lookup built on the first query and never rebuilt, because lists
// test many elements against a few tags: a later change of selectedTags is not seen by
// Contains. Empty slots count as members, so Contains(nullptr) is true when the selection
// has one.
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/data/Assets.h"
#include "foundation/tagging/BaseTagSet.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::Tagging {

template <class T>
struct GenericTagSet : BaseTagSet {
    using TagType = T;
    using GroupType = typename T::GroupType;

    Engine::AssetRef<GroupType> tagGroup;
    std::vector<Engine::AssetRef<T>> selectedTags;

    ENGINE_FIELDS(GenericTagSet, tagGroup, selectedTags)

    GenericTagSet() = default;
    // A copy starts without the membership set: it is built from the copy's own selection.
    GenericTagSet(const GenericTagSet& other)
        : BaseTagSet(other), tagGroup(other.tagGroup), selectedTags(other.selectedTags) {}
    GenericTagSet& operator=(const GenericTagSet& other) {
        tagGroup = other.tagGroup;
        selectedTags = other.selectedTags;
        tagsSet.reset();
        return *this;
    }

    const Engine::AssetRef<GroupType>& TagGroup() const { return tagGroup; }
    virtual const std::vector<Engine::AssetRef<T>>& Tags() const { return selectedTags; }

    const BaseTagGroup* Group() const override { return tagGroup.Get(); }

    std::vector<const Tag*> SelectedTags() const override {
        std::vector<const Tag*> out;
        out.reserve(Tags().size());
        for (const auto& tag : Tags()) out.push_back(tag.Get());
        return out;
    }

    bool Contains(const Tag* tag) const override { return Members().members.count(tag) != 0; }

    // The first selected tag that names an asset, or null.
    const T* GetFirstValidTag() const {
        for (const auto& tag : selectedTags)
            if (const T* found = tag.Get()) return found;
        return nullptr;
    }

    void Editor_SetTagGroup(Engine::AssetRef<GroupType> group) { tagGroup = std::move(group); }

private:
    struct Membership {
        std::unordered_set<const Tag*> members;
        // Keeps the member assets alive so their addresses cannot be reused by other assets.
        std::vector<std::shared_ptr<T>> pinned;
    };

    const Membership& Members() const {
        if (!tagsSet) {
            tagsSet = std::make_unique<Membership>();
            for (const auto& tag : Tags()) {
                const T* asset = tag.Get();
                if (asset) tagsSet->pinned.push_back(Engine::Assets::Load<T>(tag.Name()));
                tagsSet->members.insert(asset);
            }
        }
        return *tagsSet;
    }

    mutable std::unique_ptr<Membership> tagsSet;
};

}  // namespace Quellis::Tagging
