#pragma once
// Colour-lookup strips for the grading pass: N squares of N x N pixels side by side (N*N wide,
// N high). Blue picks the square, red runs left to right in it, green bottom to top (the
// image's top row is full green). A grading strip is an identity strip with the look painted
// over it, so the identity strip is where colour filters start.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

namespace Engine::Gfx::ColorLookup {

// RGBA32 pixels of the identity strip, row 0 = top; empty for a size outside 2..64.
std::vector<std::uint8_t> IdentityPixels(int size);
// The identity strip as a linearly filtered texture; null (logged) without a device or for a
// bad size.
std::shared_ptr<Texture> Identity(int size);

}  // namespace Engine::Gfx::ColorLookup
