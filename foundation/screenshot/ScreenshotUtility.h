#pragma once
// Pictures of levels: the main camera (or the whole screen) captured, scaled to the fixed
// picture size of 960 x 540, encoded as JPEG when the path holds ".jpg" (any letter case)
// and as PNG otherwise, and written through the file writer the game sets at start-up (its
// save store; this layer knows no files of the game). Paths go to the writer unchanged.
//
// Every operation reports its outcome: "Image saved. Path: " is logged only after a write
// that succeeded; anything that fails logs an error and returns false. Nothing throws.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/gfx/Image.h"
#include "engine/render/Camera.h"

namespace Quellis::Screenshot {

// Hosts the routine of a capture with the interface in it; no behaviour of its own.
class ScreenshotComponent : public Engine::Component {};

class ScreenshotUtility {
public:
    struct Size {
        int x = 0, y = 0;
    };
    using FileWriter = std::function<bool(const std::string& path, std::span<const std::uint8_t> bytes)>;

    // What a capture changes on the camera, put back afterwards.
    struct CameraData {
        Engine::Color BackgroundColor;
        Engine::CameraClear ClearFlags = Engine::CameraClear::SolidColor;
    };

    static constexpr Size ScreenshotSize{960, 540};
    static constexpr float ScreenshotAspect() {
        return static_cast<float>(ScreenshotSize.x) / static_cast<float>(ScreenshotSize.y);
    }
    static constexpr int kJpegQuality = 75;

    // The writer every save goes through; empty = no writer (saves fail with an error).
    static void SetFileWriter(FileWriter writer);
    static bool HasFileWriter();

    // Renders the main camera at its pixel width and the 16:9 height for it (rounded to the
    // nearest, ties to even: 1000 wide gives 562), over backgroundColor, and saves it. A
    // background with opacity below 1 stays see-through in a PNG. The camera is left as it was.
    static bool TakeScreenshot(const std::string& fullPath, Engine::Color backgroundColor);
    // The capture step alone: the camera's picture at the capture size, before any scaling;
    // nothing (logged) without a graphics device.
    static std::optional<Engine::Gfx::ImageRGBA> CaptureCamera(Engine::Camera& camera, Engine::Color backgroundColor);
    // The height a capture of a camera this wide has.
    static int CaptureHeightFor(int width);
    // Scales the image to 960 x 540 (stretched, whatever its aspect), encodes and writes it.
    static bool SaveTextureToPath(const Engine::Gfx::ImageRGBA& texture, const std::string& fullPath);
    // A new image of the given size holding texture scaled (bilinear) to it.
    static Engine::Gfx::ImageRGBA Resize(const Engine::Gfx::ImageRGBA& texture2D, int targetX, int targetY);
    // At the end of the current frame, the whole screen, interface included, is saved.
    static void TakeScreenshotWithUI(const std::string& fullPath);
    // Tools only: the image at its own size with the same format rule, written straight to
    // the file system.
    static bool SaveTextureForEditorToolToPath(const Engine::Gfx::ImageRGBA& texture, const std::string& fullPath);

    // ".jpg" anywhere in the path, letter case ignored.
    static bool IsJpegPath(const std::string& path);
    // The image in the path's format; false (logged) when it cannot be encoded.
    static bool Encode(const Engine::Gfx::ImageRGBA& image, const std::string& path, std::vector<std::uint8_t>& out);

private:
    static FileWriter& Writer();
};

}  // namespace Quellis::Screenshot
