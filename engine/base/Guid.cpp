/*
 * Makes and checks GUID text from 64-bit random words. NewText takes two words from Draw, which
 * uses one shared, locked generator after Seed and otherwise a generator private to the calling
 * thread. Unseed drops the shared one, and a registrar ties that to the process reset.
 */
#include "engine/base/Guid.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>

#include "engine/base/ProcessState.h"

namespace Engine {
namespace {

// The clock and address are XORed into the last two words rather than stored over them, so entropy
// already gathered there is kept.
std::mt19937_64 SystemSeeded() {
    std::seed_seq::result_type words[8] = {};
    try {
        std::random_device device;
        for (auto& word : words) word = device();
    } catch (...) {
        // No system entropy: fall back on the clock and an address, still per run.
    }
    const auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    words[6] ^= static_cast<std::uint32_t>(now);
    words[7] ^= static_cast<std::uint32_t>(now >> 32) ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&words));
    std::seed_seq seq(std::begin(words), std::end(words));
    return std::mt19937_64(seq);
}

// Each thread draws from its own system-seeded stream; a seed replaces them all with one
// shared stream, so the sequence does not depend on which thread asks.
struct SeededSource {
    std::mutex mutex;
    std::optional<std::mt19937_64> engine;
};

// A function-local static is built on first use, so callers running during static initialisation
// find it ready.
SeededSource& Seeded() {
    static SeededSource source;
    return source;
}

std::uint64_t Draw() {
    SeededSource& seeded = Seeded();
    {
        std::lock_guard lock(seeded.mutex);
        if (seeded.engine) return (*seeded.engine)();
    }
    // Built on a thread's first unseeded draw and kept until the thread ends, so this path needs
    // no lock.
    thread_local std::mt19937_64 source = SystemSeeded();
    return source();
}

const ProcessState::Registrar kResetGuids("guid source", [] { Guid::Unseed(); });

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string Guid::NewText() {
    std::uint64_t high = Draw();
    std::uint64_t low = Draw();
    // Clears and sets bits 12 to 15, which the loop prints as digit 12, the first of the third
    // group.
    high = (high & ~0xF000ull) | 0x4000ull;                  // version 4
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);        // variant 10xx
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // i counts digits, not characters: dashes before digits 8, 12, 16 and 20 land at positions
        // 8, 13, 18 and 23, where IsValidText expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        const std::uint64_t word = i < 16 ? high : low;
        const int shift = 60 - 4 * (i % 16);
        text += kHex[(word >> shift) & 0xF];
    }
    return text;
}

// Seeding again, even with the same value, restarts the sequence from its beginning.
void Guid::Seed(std::uint64_t seed) {
    std::lock_guard lock(Seeded().mutex);
    Seeded().engine.emplace(seed);
}

void Guid::Unseed() {
    std::lock_guard lock(Seeded().mutex);
    Seeded().engine.reset();
}

bool Guid::IsValidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

}  // namespace Engine
