#pragma once
// Text drawn for one frame at a time, over everything else on the screen: the read-outs of
// test builds (frame times and the like). Call Draw in a frame's update or late update and the
// text shows in that frame's picture; a label that is not drawn again in a later frame is
// hidden before that frame is drawn.
//
//     Engine::ImmediateLabel::Draw({0, Screen::height() - 14.0f, 400, 14}, "16.7 ms", 14, Color::White());
//
// The labels are texts on one overlay canvas above every other canvas, made on first use,
// kept across scene changes and reused frame after frame (the n-th Draw of a frame reuses the
// n-th label), so a steady read-out costs no objects per frame.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Text;

class ImmediateLabel {
public:
    // The canvas's sort order: above any canvas the game makes.
    static constexpr int kSortingOrder = 32767;

    // screenRect in screen pixels, y up from the bottom; the text sits at its upper left,
    // fontSize in pixels.
    static void Draw(Rect screenRect, const std::string& text, int fontSize, Color color);

    // The labels shown now, in the order they were drawn (tools and tests read them).
    static std::vector<const Text*> Shown();
};

}  // namespace Engine
