#pragma once

namespace Quellis::Utils {

// Something drawn by weight (the rarity tiers). Weights are expected not to be negative.
class IWeightedElement {
public:
    virtual ~IWeightedElement() = default;
    virtual float Weight() const = 0;
};

}  // namespace Quellis::Utils
