#pragma once
// Levels downloaded from the online service, in the folder "downloaded_levels".
#include <string>

#include "foundation/utils/IService.h"
#include "level/stores/BaseLevelSaveManagement.h"

namespace Game::PlayFab {

class PlayFabLevelSaveManagement : public LevelEditor::BaseLevelSaveManagement,
                                   public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    static inline const std::string folderName = "downloaded_levels";
    std::string FolderName() const override { return folderName; }
};

}  // namespace Game::PlayFab
