#pragma once
// Places rectangles on one page, bottom-left first along a skyline (the lowest free row of
// every column span): quick, and tight for the mix of sprite and glyph sizes we pack. The
// page is in image order, y growing downwards from the top row; nothing is ever removed, a
// page is dropped as a whole.
#include <optional>
#include <vector>

namespace Engine::Gfx {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class SkylinePacker {
public:
    // Every size is rounded up to a multiple of alignment, so every place lands on that grid.
    SkylinePacker(int width, int height, int alignment = 1);

    // A free place for a width x height rectangle (the rounded size reported), or nothing when
    // the page has no room left for it.
    std::optional<PackedRect> Insert(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Share of the page's area handed out so far, 0..1.
    float Occupancy() const;

private:
    struct Segment {
        int x, y, width;
    };
    // The row a rectangle of this width would sit on at segment `index`, or -1 when it
    // runs off the page.
    int FitAt(std::size_t index, int width, int height) const;

    int width_, height_, alignment_;
    long long used_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace Engine::Gfx
