#pragma once
#include "foundation/definitions/IElementDataBase.h"

namespace Quellis::Definitions {

// A data asset that feeds list views with its elements.
struct BaseAssetDatabase : UI::ListView::IElementDataBase {
protected:
    BaseAssetDatabase() = default;
    BaseAssetDatabase(const BaseAssetDatabase&) = default;
    BaseAssetDatabase& operator=(const BaseAssetDatabase&) = default;
};

}  // namespace Quellis::Definitions
