#pragma once
// One element of a list chosen with probability proportional to its weight.
//
// total = the weights summed in list order (single precision, from 0); r = a uniform draw in
// [0, total], both ends included; the first element whose running sum (same order, same
// precision) reaches r wins. So a weight of 0 is never chosen unless it stands first and r is
// exactly 0, and r == total takes the first element whose running sum reaches total.
//
// Elements are either IWeightedElement values or handles to them (raw, shared or asset
// pointers); an empty handle weighs 0. An empty list gives the empty value T{}.
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/Random.h"
#include "foundation/utils/IWeightedElement.h"

namespace Quellis::Utils {

class WeightedElementsExtension {
public:
    template <class T>
    static T GetWeightedRandomElement(const std::vector<T>& elements) {
        return Draw(std::span<const T>(elements), [](float total) { return Engine::Random::Range(0.0f, total); });
    }
    template <class T, std::size_t N>
    static T GetWeightedRandomElement(const std::array<T, N>& elements) {
        return Draw(std::span<const T>(elements), [](float total) { return Engine::Random::Range(0.0f, total); });
    }
    template <class T>
    static T GetWeightedRandomElement(const std::vector<T>& elements, Engine::Random::Generator& generator) {
        return Draw(std::span<const T>(elements), [&generator](float total) { return generator.Range(0.0f, total); });
    }

    // The walk on its own, for a draw r already made.
    template <class T>
    static T ElementForDraw(std::span<const T> elements, float r) {
        float running = 0.0f;
        for (const T& element : elements) {
            running += WeightOf(element);
            if (r <= running) return element;
        }
        return T{};
    }
    template <class T>
    static T ElementForDraw(const std::vector<T>& elements, float r) {
        return ElementForDraw(std::span<const T>(elements), r);
    }

    template <class T>
    static float TotalWeight(std::span<const T> elements) {
        float total = 0.0f;
        for (const T& element : elements) total += WeightOf(element);
        return total;
    }

    template <class T>
    static float WeightOf(const T& element) {
        if constexpr (std::is_base_of_v<IWeightedElement, T>) {
            return element.Weight();
        } else {
            return element ? element->Weight() : 0.0f;
        }
    }

private:
    template <class T, class DrawFn>
    static T Draw(std::span<const T> elements, DrawFn&& draw) {
        if (elements.empty()) return T{};
        return ElementForDraw(elements, draw(TotalWeight(elements)));
    }
};

}  // namespace Quellis::Utils
