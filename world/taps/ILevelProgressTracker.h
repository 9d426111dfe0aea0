#pragma once
// What the level world asks of the level's progress tracker (a layer above): whether it is
// tracking, the level's current and archived progress records, and the record of an opened
// treasure chest. The tracker installs itself while it lives and removes itself before it
// goes; without one nothing is tracked and no chest is listed anywhere.
#include <string>

#include "core/saving/LevelProgressData.h"

namespace Game {

class ILevelProgressTracker {
public:
    virtual ~ILevelProgressTracker() = default;

    virtual bool IsTracking() const = 0;
    // Null when the level has no such record.
    virtual const Project::SavingSystem::LevelProgressData* CurrentProgress() const = 0;
    virtual const Project::SavingSystem::LevelProgressData* ArchivedProgress() const = 0;
    // Records an opened chest (by its item's instance id) in the current progress.
    virtual void AddSpecialInteraction(const std::string& instanceId) = 0;

    // The installed tracker, or null.
    static ILevelProgressTracker* Installed() { return slot(); }
    // Null removes the installed one.
    static void Install(ILevelProgressTracker* tracker) { slot() = tracker; }
    // Removes tracker only if it is the one installed (a newer tracker stays).
    static void Uninstall(const ILevelProgressTracker* tracker) {
        if (slot() == tracker) slot() = nullptr;
    }

    // Whether a record lists a chest's instance id among its opened chests.
    static bool Lists(const Project::SavingSystem::LevelProgressData* progress, const std::string& instanceId);

private:
    static ILevelProgressTracker*& slot() {
        static ILevelProgressTracker* installed = nullptr;
        return installed;
    }
};

}  // namespace Game
