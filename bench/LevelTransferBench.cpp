// Levels shared online arrive in their transfer form. Two costs matter: opening a large real
// level (650 items) from that form, and refusing a hostile one (a gzip bomb of 1 GiB inflated).
// Goals: decode and parse under 5 ms (shown beside a plain copy of the same bytes); the bomb
// refused under 50 ms with under 16 MiB allocated at the peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "level/records/CompressUtil.h"
#include "level/records/LevelData.h"
#include "level/records/LevelTextReader.h"

using Game::Compressing::CompressUtil;
using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelTextReader;

// Heap use of the refusal, counted on this thread only while a benchmark asks for it.
namespace {
// Measures decompressing and parsing a 650-item level, copying the same transfer bytes, and
// refusing a stream that would inflate to 1 GiB. Both transfer strings are built on first use and
// kept in function statics, fetched before timing starts. The replaced operator new and delete
// serve the whole program, but they count only on a thread whose tCounting is set, which the
// refusal benchmark does around its single decompress call.
thread_local bool tCounting = false;
thread_local std::size_t tLive = 0;
thread_local std::size_t tPeak = 0;

// A request for zero bytes asks malloc for one, because malloc(0) may return null and would look
// like a failure. The usable size is counted rather than the requested one, so that CountedDelete
// can subtract the same figure without storing it. Memory taken directly from malloc does not
// appear in the totals.
void* CountedNew(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (tCounting) {
        tLive += malloc_usable_size(p);
        if (tLive > tPeak) tPeak = tLive;
    }
    return p;
}
void CountedDelete(void* p) noexcept {
    if (!p) return;
    if (tCounting) {
        const std::size_t n = malloc_usable_size(p);
        // A block allocated before counting began may be freed while it is on. Stopping at zero
        // keeps the unsigned total from wrapping: with tLive at 100, freeing 160 bytes leaves 0.
        tLive = tLive > n ? tLive - n : 0;
    }
    std::free(p);
}
}  // namespace

// These forms share one malloc and free pair. The sized deletes can ignore their size, since
// malloc_usable_size supplies it.
void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedDelete(p); }

namespace {

// Flip and coins follow from the definition number, so items vary in a repeatable way: definition
// 7 is not flipped and has 3 coins, definition 9 is flipped and has 1.
EntityData Item(int definition, const std::string& parent, const std::string& location, float x, float y) {
    EntityData e;
    e.definitionGuid = "def-" + std::to_string(definition);
    e.instanceGuid = Engine::Guid::NewText();
    e.parentEntityInstanceGuid = parent;
    e.locationInstanceGuid = location;
    e.position = EntityData::GetRoundedPosition(x, y);
    e.isFlipped = definition % 3 == 0;
    e.coinsValue = definition % 4;
    return e;
}

// 130 items on the ground, each with four standing in its areas: 650 items from 60 definitions,
// with 10 hidden objects, 3 fairies and 5 snaps.
const std::string& LargeLevelTransfer() {
    static const std::string transfer = [] {
        // Every NewText call for this level falls between Seed and Unseed, so the guids come from
        // the seeded generator and later callers do not.
        Engine::Guid::Seed(650);
        LevelData level;
        for (int i = 0; i < 130; ++i) {
            EntityData top = Item(i % 60, "", "DefaultGroundLocation", -20.f + i * 0.3137f, -3.f + (i % 7) * 0.4219f);
            for (int c = 0; c < 4; ++c)
                top.children.push_back(
                    Item((i * 4 + c) % 60, top.instanceGuid, "area-" + std::to_string(c), c * 0.1234f, 0.5f + c * 0.25f));
            level.entities.push_back(std::move(top));
        }
        // Steps of 6 give def-0 to def-54, all within the 60 definitions the items use.
        for (int h = 0; h < 10; ++h) level.hiddenObjects.definitionsGuid.push_back("def-" + std::to_string(h * 6));
        for (int f = 0; f < 3; ++f) level.hiddenFairies.instanceGuids.push_back(level.entities[f * 40].instanceGuid);
        for (int s = 0; s < 5; ++s) {
            // Snap s pairs ground items 20s and 20s + 1, up to 80 and 81, and the fairies use 0,
            // 40 and 80. The ground loop must therefore make at least 82 items.
            Project::SavingSystem::PhotoSetData snap({level.entities[s * 20], level.entities[s * 20 + 1]});
            snap.guid = Engine::Guid::NewText();
            snap.description = "Snap " + std::to_string(s);
            snap.coinsValue = 10;
            level.photoSets.push_back(std::move(snap));
        }
        level.zoneId = Engine::Guid::NewText();
        Engine::Guid::Unseed();
        return CompressUtil::GZipCompress(EngineJsonSerialization::ToJson(level, false));
    }();
    return transfer;
}

void BM_LevelFromTransferForm(benchmark::State& state) {
    const std::string& transfer = LargeLevelTransfer();
    std::size_t textBytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = CompressUtil::GZipDecompress(transfer);
        std::optional<LevelData> level = LevelTextReader::ReadLevelData(*text);
        // Only 130 items are at the top level, so the count reaches 650 only if the four children
        // of each were read back too.
        if (!level || LevelTextReader::ItemCount(*level) != 650) state.SkipWithError("the level did not read back");
        textBytes = text->size();
        benchmark::DoNotOptimize(level);
    }
    state.counters["transfer_bytes"] = static_cast<double>(transfer.size());
    state.counters["text_bytes"] = static_cast<double>(textBytes);
}
BENCHMARK(BM_LevelFromTransferForm)->Unit(benchmark::kMicrosecond);

// The floor: copying the same transfer bytes once.
void BM_LevelTransferMemcpy(benchmark::State& state) {
    const std::string& transfer = LargeLevelTransfer();
    // Sized before the loop, so the timing covers the copy and no allocation.
    std::vector<char> copy(transfer.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), transfer.data(), transfer.size());
        benchmark::ClobberMemory();
    }
    state.counters["transfer_bytes"] = static_cast<double>(transfer.size());
}
BENCHMARK(BM_LevelTransferMemcpy)->Unit(benchmark::kMicrosecond);

// 1 GiB of zeros in one gzip stream (about 1 MiB compressed), in transfer form.
const std::string& GzipBombTransfer() {
    static const std::string transfer = [] {
        constexpr std::size_t kInflated = std::size_t(1) << 30;
        std::vector<std::uint8_t> out = {0x1f, 0x8b, 0x08, 0x00, 0, 0, 0, 0, 0x02, 0x03};
        z_stream z{};
        // Negative window bits make zlib write raw deflate data without a wrapper. That is why out
        // already holds a gzip header and the trailer is appended by hand after the loop.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        std::vector<std::uint8_t> zeros(1 << 20, 0);
        std::vector<std::uint8_t> chunk(1 << 16);
        uLong crc = crc32(0, nullptr, 0);
        for (std::size_t fed = 0; fed < kInflated; fed += zeros.size()) {
            crc = crc32(crc, zeros.data(), static_cast<uInt>(zeros.size()));
            z.next_in = zeros.data();
            z.avail_in = static_cast<uInt>(zeros.size());
            // The stream may be finished only with the last block. 1 GiB in blocks of 1 MiB takes
            // 1024 rounds, and the last starts with fed at 1023 MiB.
            const int flush = fed + zeros.size() >= kInflated ? Z_FINISH : Z_NO_FLUSH;
            // A completely filled chunk means deflate may have more output waiting, so it is
            // called again until some room is left. Only the filled part is appended: 1000 bytes
            // left of 65536 means 64536 are kept.
            do {
                z.next_out = chunk.data();
                z.avail_out = static_cast<uInt>(chunk.size());
                deflate(&z, flush);
                out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        // The gzip trailer is the checksum of the uncompressed data, then its length modulo 2^32,
        // each with the lowest byte first.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        for (int i = 0; i < 4; ++i) out.push_back(0);  // 2^30 mod 2^32 is 0
        return CompressUtil::ToBase64(out);
    }();
    return transfer;
}

void BM_GzipBombRefused(benchmark::State& state) {
    const std::string& bomb = GzipBombTransfer();
    Engine::Log::SetStderrEnabled(false);
    std::size_t peak = 0;
    for (auto _ : state) {
        // Reset in each iteration, so tPeak belongs to one refusal; peak keeps the largest over
        // the run.
        tLive = 0;
        tPeak = 0;
        tCounting = true;
        std::optional<std::string> text = CompressUtil::GZipDecompress(bomb);
        // Counting stops before the result is checked, so allocations made in reporting an error
        // stay out of the peak.
        tCounting = false;
        if (text) state.SkipWithError("the bomb was inflated");
        if (tPeak > peak) peak = tPeak;
    }
    Engine::Log::SetStderrEnabled(true);
    state.counters["transfer_bytes"] = static_cast<double>(bomb.size());
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_GzipBombRefused)->Unit(benchmark::kMicrosecond);

}  // namespace
