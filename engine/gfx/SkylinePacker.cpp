/*
 * Packs rectangles into a fixed area by tracking only the upper outline of what is placed, as
 * segments ordered by x that together span the full width. Insert tries each segment as a left
 * edge through FitAt, takes the lowest result and then raises the outline there. Space buried
 * under the outline is not used again, and nothing is ever removed.
 */
#include "engine/gfx/SkylinePacker.h"

#include <algorithm>
#include <climits>

namespace Engine::Gfx {
namespace {

// Rounds a positive value up to a multiple of step: 13 with step 4 gives 16. The constructor keeps
// the step at 1 or more.
int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

SkylinePacker::SkylinePacker(int width, int height, int alignment)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), alignment_(std::max(alignment, 1)) {
    if (width_ > 0) skyline_.push_back({0, 0, width_});
}

// Returns the height at which the rectangle would rest with its left edge on this segment, which
// is the highest segment beneath it, or -1 if it would leave the area.
int SkylinePacker::FitAt(std::size_t index, int width, int height) const {
    const int x = skyline_[index].x;
    if (x + width > width_) return -1;
    int y = 0, remaining = width;
    for (std::size_t i = index; remaining > 0 && i < skyline_.size(); ++i) {
        y = std::max(y, skyline_[i].y);
        if (y + height > height_) return -1;
        remaining -= skyline_[i].width;
    }
    return remaining > 0 ? -1 : y;
}

std::optional<PackedRect> SkylinePacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    width = RoundUp(width, alignment_);
    height = RoundUp(height, alignment_);
    if (width > width_ || height > height_) return std::nullopt;

    // Lowest bottom edge first; among equals the narrowest segment, which wastes least.
    std::size_t best = skyline_.size();
    int bestBottom = INT_MAX, bestWidth = INT_MAX, bestY = 0;
    // With segments (x 0, y 5, width 4) and (x 4, y 3, width 6), a 6x2 rectangle would end at 7
    // from the first and at 5 from the second, so it goes to (4, 3).
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int y = FitAt(i, width, height);
        if (y < 0) continue;
        const int bottom = y + height;
        if (bottom < bestBottom || (bottom == bestBottom && skyline_[i].width < bestWidth)) {
            best = i;
            bestBottom = bottom;
            bestWidth = skyline_[i].width;
            bestY = y;
        }
    }
    if (best == skyline_.size()) return std::nullopt;

    const PackedRect placed{skyline_[best].x, bestY, width, height};
    // The new segment covers the rectangle's columns; the segments it overlaps shrink or go.
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Segment{placed.x, bestBottom, width});
    for (std::size_t i = best + 1; i < skyline_.size();) {
        const int end = placed.x + width;
        Segment& s = skyline_[i];
        if (s.x >= end) break;
        const int overlap = end - s.x;
        if (overlap >= s.width) {
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A partly covered segment keeps its right-hand remainder: x 10, width 10 under an end of
        // 16 becomes x 16, width 4. Later segments lie beyond the rectangle.
        s.x += overlap;
        s.width -= overlap;
        break;
    }
    // Neighbours of equal height merge into one segment; the index stays put after a merge, so a
    // run of several collapses too.
    for (std::size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    // Counts the rounded size, so Occupancy includes alignment padding.
    used_ += static_cast<long long>(width) * height;
    return placed;
}

float SkylinePacker::Occupancy() const {
    const long long area = static_cast<long long>(width_) * height_;
    return area > 0 ? static_cast<float>(static_cast<double>(used_) / static_cast<double>(area)) : 0.0f;
}

}  // namespace Engine::Gfx
