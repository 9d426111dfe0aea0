#pragma once
#include "foundation/definitions/BaseAssetDatabase.h"

namespace Quellis::Definitions {

// A database whose id table can be (re)built on demand (DatabasesLoader builds them early).
struct BaseDatabase : BaseAssetDatabase {
    virtual void InitializeDictionary() = 0;

protected:
    BaseDatabase() = default;
    BaseDatabase(const BaseDatabase&) = default;
    BaseDatabase& operator=(const BaseDatabase&) = default;
};

}  // namespace Quellis::Definitions
