/*
 * Runs the table build of each listed database on waking, skipping null entries.
 */
#include "foundation/definitions/DatabasesLoader.h"

namespace Quellis::Definitions {

void DatabasesLoader::Awake() {
    for (const auto& database : databases)
        if (database) database->InitializeDictionary();
}

}  // namespace Quellis::Definitions
