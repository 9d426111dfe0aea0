#pragma once
// Finds the Taggable of any scene object once and remembers the answer; objects without one
// get a shared empty Taggable.
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "foundation/tagging/Taggable.h"

namespace Quellis::Tagging {

class TaggableHelper : public Engine::Component {
public:
    // The object's Taggable as found on the first request for it, while it is alive; the
    // empty Taggable otherwise (also for an object that gets one later: the lookup is kept).
    Taggable* GetTaggableFromObject(const Engine::GameObject& object);
    // A Taggable without tags on the helper's own object, made on first use.
    Taggable* EmptyTaggable();

private:
    Engine::Ref<Taggable> emptyTaggable;
    std::unordered_map<Engine::ObjectId, Engine::Ref<Taggable>, Engine::ObjectIdHash> lookup;
};

}  // namespace Quellis::Tagging
