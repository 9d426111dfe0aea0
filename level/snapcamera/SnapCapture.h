#pragma once
// The snap camera's photo: a rectangle of the screen read back at the end of a frame into an
// opaque picture, resized to 512 x 512 whatever the frame's size on screen.
//
// The rectangle is clamped to the screen before anything is read, so a frame partly off
// screen never reads outside the frame buffer: the part on screen keeps its place in the
// picture and the rest stays black.
#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Image.h"

namespace Engine::Gfx {
class Texture;
}

namespace Game::PhotoSets {

struct CaptureRect {
    int x = 0, y = 0;  // lower-left pixel, y up from the bottom of the screen
    int width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const CaptureRect&) const = default;
};

class SnapCapture {
public:
    static constexpr int kPhotoSize = 512;

    // floor(scale x size) pixels centred on the screen point.
    static CaptureRect FrameRectangle(Engine::Vec2 screenPoint, Engine::Vec2 frameSize, float scale);
    // The part of rect that lies on a screen of the given size; empty when none does.
    static CaptureRect ClampToScreen(const CaptureRect& rect, int screenWidth, int screenHeight);
    // The rectangle of the bound frame buffer as an opaque image of rect's size (rows top
    // first): only its part on the screen is read, the rest is black. Empty (logged) when
    // nothing could be read.
    static Engine::Gfx::ImageRGBA Read(const CaptureRect& rect, int screenWidth, int screenHeight);
    // Read, resized to the photo size, as a texture; null (logged) when nothing could be read.
    static std::shared_ptr<Engine::Gfx::Texture> Photo(const CaptureRect& rect);
};

}  // namespace Game::PhotoSets
