#pragma once
// A component that carries tags: the set given by its template, and a live set that starts
// from it each time such a component is created and then changes only by TryAdd/TryRemove.
#include <optional>
#include <span>
#include <unordered_set>

#include "engine/object/Component.h"
#include "foundation/tagging/GenericTagSet.h"

namespace Quellis::Tagging {

template <class T>
class GenericTaggable : public Engine::Component {
public:
    using LiveSet = std::unordered_set<const T*>;

    GenericTagSet<T> tags;

    // Creation step: always a fresh live set, replacing one built earlier.
    void Awake() override { Build(); }

    const GenericTagSet<T>& TagSet() const { return tags; }
    // Built on first use when that comes before the creation step.
    const LiveSet& Tags() {
        if (!tagsSet) Build();
        return *tagsSet;
    }

    bool Has(const T* tag) { return Tags().count(tag) != 0; }
    bool TryAdd(const T* tag) {
        Tags();
        return tagsSet->insert(tag).second;
    }
    bool TryRemove(const T* tag) {
        Tags();
        return tagsSet->erase(tag) != 0;
    }
    // True when Has holds for at least one of them, tested in order.
    bool HasAny(std::span<const T* const> candidates) {
        for (const T* tag : candidates)
            if (Has(tag)) return true;
        return false;
    }

protected:
    virtual void Build() {
        tagsSet.emplace();
        for (const auto& tag : tags.Tags()) tagsSet->insert(tag.Get());
    }

private:
    std::optional<LiveSet> tagsSet;
};

}  // namespace Quellis::Tagging
