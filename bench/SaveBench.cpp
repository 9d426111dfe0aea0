// A large save record (100 story levels of progress, 1,000 unlocked items, 200 rated levels)
// to JSON and back, and what the safe file replace costs beside a plain overwrite.
// Goal: at most 1 ms each way on one core.
//
// A 50 MB save file (readable JSON, over the cap) refused at start-up, beside what reading the
// same file whole would cost. Goal: the refusal costs what a small file does, well under 1 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveData.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/base/Log.h"
#include "engine/base/Guid.h"

using namespace Project::SavingSystem;

namespace {

const SaveData& LargeSave() {
    static const SaveData save = [] {
        SaveData s;
        s.version = "0.1.0";
        for (int level = 0; level < 100; ++level) {
            auto p = std::make_shared<LevelProgressData>();
            p->levelGuid = Engine::Guid::NewText();
            for (int h = 0; h < 5; ++h) {
                LevelProgressHiddenObjectsFoundData found;
                found.entityDefinitionGuid = Engine::Guid::NewText();
                for (int i = 0; i < 3; ++i) found.entitiesFoundInstanceGuid.push_back(Engine::Guid::NewText());
                found.allFound = h % 2 == 0;
                p->hiddenObjectsFoundData.push_back(std::move(found));
            }
            for (int i = 0; i < 4; ++i) p->completedSnapsGuids.push_back(Engine::Guid::NewText());
            for (int i = 0; i < 3; ++i) p->foundFairiesInstanceGuids.push_back(Engine::Guid::NewText());
            for (int i = 0; i < 2; ++i) p->specialInteractionsCompletedGuis.push_back(Engine::Guid::NewText());
            p->totalChestCountInLevel = 2;
            s.levels.push_back(p);
        }
        for (int i = 0; i < 1000; ++i) s.unlockedEntitiesDefinitionsGuids.push_back(Engine::Guid::NewText());
        for (int i = 0; i < 200; ++i) s.ratedLevels.push_back({Engine::Guid::NewText(), i % 5 + 1});
        s.coins = 123456;
        return s;
    }();
    return save;
}

const std::string& LargeSaveText() {
    static const std::string text = EngineJsonSerialization::ToJson(LargeSave(), true);
    return text;
}

// A private folder for the file benchmarks, removed at exit.
struct BenchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fairyfinds-bench-" + std::to_string(::getpid()));
    BenchFolder() {
        SaveCore::SetPersistentDataPath(path.string());
        SaveCore::PrepareFolder("saves");
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void BM_SaveToJson(benchmark::State& state) {
    const SaveData& save = LargeSave();
    for (auto _ : state) benchmark::DoNotOptimize(EngineJsonSerialization::ToJson(save, true));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LargeSaveText().size()));
}
BENCHMARK(BM_SaveToJson)->Unit(benchmark::kMicrosecond);

void BM_SaveFromJson(benchmark::State& state) {
    const std::string& text = LargeSaveText();
    for (auto _ : state) benchmark::DoNotOptimize(EngineJsonSerialization::FromJson<SaveData>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveFromJson)->Unit(benchmark::kMicrosecond);

// Temporary file, sync, rename, sync of the folder: what every save pays.
void BM_SaveFileAtomicWrite(benchmark::State& state) {
    Folder();
    const std::string& text = LargeSaveText();
    for (auto _ : state)
        if (!SaveCore::WriteText(text, "saves/savedata.save")) state.SkipWithError("the write failed");
}
BENCHMARK(BM_SaveFileAtomicWrite)->Unit(benchmark::kMicrosecond);

// The unsafe way, for comparison: truncate and overwrite in place, no sync.
void BM_SaveFilePlainOverwrite(benchmark::State& state) {
    const std::string file = (Folder().path / "saves" / "plain.save").string();
    const std::string& text = LargeSaveText();
    for (auto _ : state) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}
BENCHMARK(BM_SaveFilePlainOverwrite)->Unit(benchmark::kMicrosecond);

// The 50 MB file in the save's place, written once.
const std::string& OversizeSave() {
    static const std::string path = [] {
        Folder();
        std::string text = R"({"coins": 7)";
        text.append(50'000'000 - text.size() - 1, ' ');
        text += '}';
        SaveCore::WriteText(text, SaveProgressManager::SaveFilePath());
        return SaveProgressManager::SaveFilePath();
    }();
    return path;
}

// Puts the file that the refusal moved aside back in its place.
void PutBackAside() {
    const std::filesystem::path saves = Folder().path / "saves";
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(SaveProgressManager::saveDataFullFileNameWithExtension + ".corrupt-", 0) == 0) {
            std::filesystem::rename(entry.path(), saves / SaveProgressManager::saveDataFullFileNameWithExtension);
            return;
        }
    }
}

// What the save manager does at start-up with a save over its cap: refuse it unread, log why
// and move it aside.
void BM_RefuseOversizeSave(benchmark::State& state) {
    const std::string& path = OversizeSave();
    Engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        if (SaveCore::ReadOrSetAside<SaveData>(path, SaveProgressManager::maxSaveFileBytes)) {
            state.SkipWithError("the oversize save was read");
            break;
        }
        state.PauseTiming();
        PutBackAside();
        state.ResumeTiming();
    }
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RefuseOversizeSave)->Unit(benchmark::kMicrosecond);

// For comparison: the same file read and parsed whole, as it was before the cap.
void BM_ReadOversizeSaveUncapped(benchmark::State& state) {
    const std::string& path = OversizeSave();
    Engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto save = SaveCore::ReadOrSetAside<SaveData>(path, UINTMAX_MAX);
        if (!save || save->coins != 7) {
            state.SkipWithError("the file did not read");
            break;
        }
    }
    Engine::Log::SetStderrEnabled(true);
    state.SetBytesProcessed(state.iterations() * 50'000'000);
}
BENCHMARK(BM_ReadOversizeSaveUncapped)->Unit(benchmark::kMillisecond);

}  // namespace
