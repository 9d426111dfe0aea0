#pragma once
// The player's own levels, in the folder "levels".
#include <string>

#include "foundation/utils/IService.h"
#include "level/stores/BaseLevelSaveManagement.h"

namespace Game::LevelEditor {

class LevelSaveManagement : public BaseLevelSaveManagement, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    static inline const std::string folderName = "levels";
    std::string FolderName() const override { return folderName; }
};

}  // namespace Game::LevelEditor
