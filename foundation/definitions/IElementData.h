#pragma once
// A data object that a list view can show and filter by its tags. Data objects are matched
// by identity (the same object), never by content.
#include "foundation/tagging/BaseTagSet.h"

namespace Quellis::UI::ListView {

class IElementData {
public:
    virtual ~IElementData() = default;
    virtual const Quellis::Tagging::BaseTagSet& TagSet() const = 0;
};

}  // namespace Quellis::UI::ListView
