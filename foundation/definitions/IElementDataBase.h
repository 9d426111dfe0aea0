#pragma once
#include <vector>

#include "foundation/definitions/IElementData.h"

namespace Quellis::UI::ListView {

// A source of list elements, in display order.
class IElementDataBase {
public:
    virtual ~IElementDataBase() = default;
    virtual std::vector<const IElementData*> ElementsData() const = 0;
};

}  // namespace Quellis::UI::ListView
