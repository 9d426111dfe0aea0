/*
 * Answers tag lookups from a per-object map, with one shared empty Taggable as the fallback.
 */
#include "foundation/tagging/TaggableHelper.h"

namespace Quellis::Tagging {

Taggable* TaggableHelper::GetTaggableFromObject(const Engine::GameObject& object) {
    auto [it, added] = lookup.try_emplace(object.GetId());
    // A failed search is stored too, as an empty reference, and is not repeated.
    if (added) it->second = object.GetComponent<Taggable>();
    if (Taggable* found = it->second.Get()) return found;
    return EmptyTaggable();
}

Taggable* TaggableHelper::EmptyTaggable() {
    if (!emptyTaggable) emptyTaggable = gameObject().AddComponent<Taggable>();
    return emptyTaggable.Get();
}

}  // namespace Quellis::Tagging
