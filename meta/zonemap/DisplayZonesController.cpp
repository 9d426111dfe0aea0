/*
 * Pages through the main menu's zones, using either the demo list or the game list throughout.
 * Awake picks the start zone from the saved level guid; Next and Back only move the index and
 * leave the rest to RefreshZones, which clamps it, switches the visible zone, updates the locks
 * and then tells the subscribers. The shown zone is written back to the save data through the guid
 * of its first level button.
 */
#include "meta/zonemap/DisplayZonesController.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"

namespace Game::UI::MainMenu {

using LevelSelector::LevelButton;

namespace {

bool IsDemo() { return Global::DemoSettings().IsEnabled(); }

Project::SavingSystem::SaveData* Save() {
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    return manager ? &manager->SaveData() : nullptr;
}

// A story level's guid as the save data stores it: the name of its metadata file.
std::string LevelGuidOf(const LevelButton& button) {
    // A button without data yields an empty guid, which cannot match in SetStartZoneIndex because
    // that returns early on an empty saved guid.
    if (!button.Data()) return {};
    std::string_view path = button.Data()->MetaDataSourceAsset().Path();
    // For example, "levels/forest/pond.lmeta" becomes "pond"; a path without a slash or without
    // the extension keeps that part as it is.
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    constexpr std::string_view kExtension = ".lmeta";
    if (path.ends_with(kExtension)) path.remove_suffix(kExtension.size());
    return std::string(path);
}

}  // namespace

const std::vector<Engine::Ref<ZoneUI>>& DisplayZonesController::Zones() const {
    return IsDemo() ? demoZones : gameZones;
}

// A demo build pages through its demo zones; the shown zone (the event's tag, the shop's
// destination, the remembered level) is read from the same list, so all of them agree.
ZoneUI* DisplayZonesController::CurrentZone() const {
    const auto& zones = Zones();
    if (currentZoneIndex < 0 || currentZoneIndex >= static_cast<int>(zones.size())) return nullptr;
    return zones[static_cast<std::size_t>(currentZoneIndex)].Get();
}

bool DisplayZonesController::InLastZone() const {
    // Also true for an empty list, where 0 + 1 >= 0.
    return currentZoneIndex + 1 >= static_cast<int>(Zones().size());
}

const ZoneTag* DisplayZonesController::CurrentZoneTag() const {
    const ZoneUI* zone = CurrentZone();
    return zone ? zone->GetZoneTag() : nullptr;
}

std::uint64_t DisplayZonesController::SubscribeCurrentZoneChanged(const Engine::Object& owner, ZoneChanged callback) {
    return onCurrentZoneChanged.Subscribe(owner, std::move(callback));
}

void DisplayZonesController::UnsubscribeCurrentZoneChanged(std::uint64_t id) { onCurrentZoneChanged.Remove(id); }

void DisplayZonesController::Awake() {
    const bool demo = IsDemo();
    // The list not used is hidden first, so a zone on both lists stays shown.
    for (const auto& zone : demo ? gameZones : demoZones)
        if (zone) zone->gameObject().SetActive(false);
    for (const auto& zone : demo ? demoZones : gameZones)
        if (zone) zone->gameObject().SetActive(true);
    // Must come before the camera refresh, which overwrites the saved guid this search reads.
    SetStartZoneIndex();
    RefreshCurrentZoneCamera();
}

void DisplayZonesController::Start() {
    Engine::Scheduler::DelayedCall(kFirstRefreshDelay, [this] { RefreshZones(); }, &gameObject());
}

void DisplayZonesController::SetStartZoneIndex() {
    // Zone 0 stands when there is no save, no remembered level, or no button that matches it.
    currentZoneIndex = 0;
    const auto* save = Save();
    if (!save || save->lastPlayedLevelGuid.empty()) return;
    const auto& zones = Zones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        ZoneUI* zone = zones[i].Get();
        if (!zone) continue;
        zone->Init();
        for (const auto& button : zone->levelButtons)
            if (button && LevelGuidOf(*button) == save->lastPlayedLevelGuid) {
                currentZoneIndex = static_cast<int>(i);
                return;
            }
    }
}

void DisplayZonesController::RefreshCurrentZoneCamera() {
    const auto& zones = Zones();
    // Hidden first: the shown zone's camera is then the one enabled last.
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i] && static_cast<int>(i) != currentZoneIndex) zones[i]->SetVisible(false);
    ZoneUI* current = CurrentZone();
    if (!current) return;
    current->SetVisible(true);
    // Stores the first button's level, not the one last played: enough for SetStartZoneIndex to
    // find this zone again. It runs on every refresh, so paging alone moves the remembered zone.
    if (auto* save = Save())
        if (const LevelButton* first = current->gameObject().GetComponentInChildren<LevelButton>(true))
            save->lastPlayedLevelGuid = LevelGuidOf(*first);
}

void DisplayZonesController::RefreshZones() {
    const int count = static_cast<int>(Zones().size());
    // Next and Back may step one past either end: with 4 zones, 4 becomes 3 and -1 becomes 0. An
    // empty list gives 0, and CurrentZone then returns null.
    currentZoneIndex = std::clamp(currentZoneIndex, 0, std::max(0, count - 1));
    RefreshCurrentZoneCamera();
    CheckNextZoneLockStatus();
    // Sent last, so subscribers see the new zone and its locks in place. It also fires when the
    // clamp left the zone unchanged, and the tag may be null.
    onCurrentZoneChanged.Invoke(CurrentZoneTag());
}

void DisplayZonesController::CheckNextZoneLockStatus() {
    const auto& zones = Zones();
    // The cast relies on the index being clamped already; a negative one would wrap to a huge
    // value.
    const std::size_t next = static_cast<std::size_t>(currentZoneIndex) + 1;
    if (IsDemo() || InLastZone() || next >= zones.size() || !zones[next]) {
        for (const auto& lock : nextZoneLocks)
            if (lock) lock->gameObject().SetActive(false);
        return;
    }
    ZoneUI& zone = *zones[next];
    const bool unlocked = zone.IsUnlocked();
    const int required = zone.RequiredAmountObjectivesToUnlock();
    for (const auto& lock : nextZoneLocks) {
        if (!lock) continue;
        // The amount is filled in before the lock is shown.
        lock->SetAmount(required);
        lock->gameObject().SetActive(!unlocked);
    }
    // Next reads this stored result, so a zone unlocked later opens only after another refresh.
    isNextZoneUnlocked = unlocked;
}

void DisplayZonesController::Next() {
    if (!isNextZoneUnlocked) return;
    ++currentZoneIndex;
    RefreshZones();
}

void DisplayZonesController::Back() {
    // From zone 0 this gives -1 for a moment; RefreshZones brings it back to 0 before it is used.
    --currentZoneIndex;
    RefreshZones();
}

}  // namespace Game::UI::MainMenu
