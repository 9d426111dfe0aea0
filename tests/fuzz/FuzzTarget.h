#pragma once
// Every reader of outside data has a fuzz target: one function that takes arbitrary bytes and
// must neither crash nor trip a sanitizer. Built with clang's libFuzzer (tools/fuzz.sh) it
// explores; built as an ordinary program it replays its checked-in corpus as a test.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A reader's answer that holds must say the same when written and read again.
#define FF_FUZZ_CHECK(cond)                                              \
    do {                                                                 \
        if (!(cond)) {                                                   \
            __builtin_trap();                                            \
        }                                                                \
    } while (0)
