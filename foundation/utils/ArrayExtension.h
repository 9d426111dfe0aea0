#pragma once
// A uniformly random element of a list, drawn with the engine's integer range.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Quellis::Utils {

class ArrayExtension {
public:
    // The list must not be empty; an empty one is logged as an error and gives a default value
    // (callers are meant to test first).
    template <class T>
    static const T& GetRandomElement(std::span<const T> elements) {
        return Pick(elements, [](int count) { return Engine::Random::Range(0, count); });
    }
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& elements) {
        return GetRandomElement(std::span<const T>(elements));
    }
    template <class T, std::size_t N>
    static const T& GetRandomElement(const std::array<T, N>& elements) {
        return GetRandomElement(std::span<const T>(elements));
    }
    // From a stream of its own (tests, or code that must not disturb the shared stream).
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& elements, Engine::Random::Generator& generator) {
        return Pick(std::span<const T>(elements), [&generator](int count) { return generator.Range(0, count); });
    }

private:
    template <class T, class Draw>
    static const T& Pick(std::span<const T> elements, Draw&& draw) {
        if (elements.empty()) {
            Engine::Log::Error("GetRandomElement was given an empty list; a default value is used");
            static const T empty{};
            return empty;
        }
        const int index = draw(static_cast<int>(elements.size()));
        return elements[static_cast<std::size_t>(index)];
    }
};

}  // namespace Quellis::Utils
