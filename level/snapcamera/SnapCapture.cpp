/*
 * Turns the camera frame's place on screen into a square texture. FrameRectangle makes whole
 * pixels of it, ClampToScreen cuts them to what the screen has, Read copies that part into a
 * picture of the full rectangle, and Photo resizes and uploads the result. The pixels are whatever
 * the frame buffer holds at the call, so the caller picks the moment. A failure passes along as an
 * empty rectangle, then a picture without size, then a null texture.
 */
#include "level/snapcamera/SnapCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"

namespace Game::PhotoSets {

CaptureRect SnapCapture::FrameRectangle(Engine::Vec2 screenPoint, Engine::Vec2 frameSize, float scale) {
    CaptureRect rect;
    // The size is floored before it is centred. A 760 x 560 frame at scale 0.5 around (960, 540)
    // becomes 380 x 280 pixels with its lower-left corner at (770, 400).
    const float width = std::floor(scale * frameSize.x), height = std::floor(scale * frameSize.y);
    // A frame that is not a finite size on screen captures nothing.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(screenPoint.x) ||
        !std::isfinite(screenPoint.y) || width <= 0 || height <= 0 || width > 1e6f || height > 1e6f)
        return rect;
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>(height);
    // A plain cast rounds toward zero, which would shift a frame hanging over the left or lower
    // edge: -0.5 has to become -1, not 0.
    rect.x = static_cast<int>(std::floor(screenPoint.x - width * 0.5f));
    rect.y = static_cast<int>(std::floor(screenPoint.y - height * 0.5f));
    return rect;
}

CaptureRect SnapCapture::ClampToScreen(const CaptureRect& rect, int screenWidth, int screenHeight) {
    if (rect.IsEmpty() || screenWidth <= 0 || screenHeight <= 0) return {};
    // In 64 bits, so a rectangle far off screen cannot overflow its far edge.
    const long long left = std::max<long long>(rect.x, 0);
    const long long bottom = std::max<long long>(rect.y, 0);
    const long long right = std::min<long long>(static_cast<long long>(rect.x) + rect.width, screenWidth);
    const long long top = std::min<long long>(static_cast<long long>(rect.y) + rect.height, screenHeight);
    // A rectangle that only touches the screen's edge counts as outside. With x = -100 and width
    // 380 on a screen 1920 wide, columns 0 to 279 remain.
    if (right <= left || top <= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
            static_cast<int>(top - bottom)};
}

Engine::Gfx::ImageRGBA SnapCapture::Read(const CaptureRect& rect, int screenWidth, int screenHeight) {
    Engine::Gfx::ImageRGBA picture;
    if (rect.IsEmpty()) {
        Engine::Log::Error("The snap camera's frame has no size on screen; no photo was taken");
        return picture;
    }
    const CaptureRect onScreen = ClampToScreen(rect, screenWidth, screenHeight);
    if (onScreen.IsEmpty()) {
        Engine::Log::Error("The snap camera's frame is off the screen; no photo was taken");
        return picture;
    }
    std::vector<std::uint8_t> part;
    if (!Engine::Gfx::ReadPixels(onScreen.x, onScreen.y, onScreen.width, onScreen.height, part)) return picture;

    picture.width = rect.width;
    picture.height = rect.height;
    picture.pixels.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4, 0);
    // Rows come top first; the part's top row is rect's row (rect top - part top).
    const int rowOffset = (rect.y + rect.height) - (onScreen.y + onScreen.height);
    // With rect.x = -100 the part starts at screen column 0, so it lands at column 100 of the
    // picture and the 100 columns before it stay black.
    const int columnOffset = onScreen.x - rect.x;
    const std::size_t partRow = static_cast<std::size_t>(onScreen.width) * 4;
    for (int row = 0; row < onScreen.height; ++row) {
        std::uint8_t* to = picture.pixels.data() +
                           (static_cast<std::size_t>(row + rowOffset) * static_cast<std::size_t>(rect.width) +
                            static_cast<std::size_t>(columnOffset)) * 4;
        std::memcpy(to, part.data() + partRow * static_cast<std::size_t>(row), partRow);
    }
    // The photo is opaque: what the screen showed, without its alpha.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    return picture;
}

std::shared_ptr<Engine::Gfx::Texture> SnapCapture::Photo(const CaptureRect& rect) {
    auto* device = Engine::Gfx::GraphicsDevice::Current();
    if (!device) {
        Engine::Log::Error("The snap camera cannot take a photo without a graphics device");
        return nullptr;
    }
    // Read takes its pixels from the bound buffer, so the screen's own target has to be bound
    // first.
    device->BindDefaultTarget();
    const Engine::Gfx::ImageRGBA picture = Read(rect, Engine::Screen::width(), Engine::Screen::height());
    if (!picture.IsValid()) return nullptr;
    // Both sides are scaled independently: a frame wider than high is squeezed into the square.
    const Engine::Gfx::ImageRGBA photo = Engine::Gfx::ResizeBilinear(picture, kPhotoSize, kPhotoSize);
    if (!photo.IsValid()) return nullptr;
    return Engine::Gfx::Texture::FromPixels(photo.width, photo.height, photo.pixels.data(), true);
}

}  // namespace Game::PhotoSets
