#pragma once
#include "foundation/tagging/GenericTaggable.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/TagGroup.h"

namespace Quellis::Tagging {

// Plain tags on a scene object (the canvas views carry one).
class Taggable : public GenericTaggable<Tag> {};

}  // namespace Quellis::Tagging
