#pragma once
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "foundation/tagging/Taggable.h"
#include "foundation/tagging/TaggableHelper.h"

namespace Quellis::Tagging {

class TaggableExtension {
public:
    // The helper; when there is none (or it was destroyed) a new object "TaggableHelper" is
    // made for it and kept across scene changes.
    static TaggableHelper* Helper();
    static Taggable* GetTaggable(const Engine::GameObject& object) { return Helper()->GetTaggableFromObject(object); }

private:
    static inline Engine::Ref<TaggableHelper> helper;
};

}  // namespace Quellis::Tagging
