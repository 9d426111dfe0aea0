/*
 * Turns a camera render or the finished screen into pixels and sends both through
 * SaveTextureToPath, which resizes, encodes and hands the bytes to the file writer. TakeScreenshot
 * does this at once and returns the outcome; TakeScreenshotWithUI only starts a routine, so its
 * outcome shows in the log alone. The writer is one shared static that must be set before such a
 * save. The editor-tool save skips both the resize and the writer.
 */
#include "foundation/screenshot/ScreenshotUtility.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/time/Routine.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/RenderSystem.h"

namespace Quellis::Screenshot {

namespace {

using Engine::Gfx::ImageRGBA;

// Our targets are always RGBA; an opaque capture is a three-channel picture, so its alpha
// must not carry whatever blending left there.
void MakeOpaque(ImageRGBA& image) {
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
}

// Reads the bound framebuffer's w x h picture from (0, 0).
bool ReadBound(int width, int height, ImageRGBA& out) {
    out.width = width;
    out.height = height;
    return Engine::Gfx::ReadPixels(0, 0, width, height, out.pixels) && out.IsValid();
}

// Path and helper are taken by value because the routine goes on after its caller has returned; a
// reference to the caller's string could dangle.
Engine::Routine CaptureScreenAtEndOfFrame(std::string fullPath, Engine::Ref<Engine::GameObject> helper) {
    // Reading the screen any earlier would miss what is drawn later in the frame, such as the
    // interface.
    co_await Engine::EndOfFrame{};
    Engine::Gfx::GraphicsDevice* device = Engine::Gfx::GraphicsDevice::Current();
    ImageRGBA screen;
    if (!device) {
        Engine::Log::Error("The screen cannot be captured without a graphics device; nothing saved at " + fullPath);
    } else {
        // ReadPixels takes the bound framebuffer, and an earlier pass may have left another one
        // bound.
        device->BindDefaultTarget();
        if (ReadBound(device->Width(), device->Height(), screen)) {
            MakeOpaque(screen);
            ScreenshotUtility::SaveTextureToPath(screen, fullPath);
        } else {
            Engine::Log::Error("The screen could not be read back; nothing saved at " + fullPath);
        }
    }
    // Reached after a failed capture too, so no helper object is left behind.
    if (helper) Engine::Destroy(helper.Get());
}

}  // namespace

ScreenshotUtility::FileWriter& ScreenshotUtility::Writer() {
    // Built on first use, so it exists whenever SetFileWriter or a save first asks for it.
    static FileWriter writer;
    return writer;
}

void ScreenshotUtility::SetFileWriter(FileWriter writer) { Writer() = std::move(writer); }

bool ScreenshotUtility::HasFileWriter() { return static_cast<bool>(Writer()); }

int ScreenshotUtility::CaptureHeightFor(int width) {
    // Single precision and the default rounding (to nearest, ties to even), as the pictures
    // have always been made: 1000 gives 562.5 and so 562, 1080 gives 607.5 and so 608.
    const float height = static_cast<float>(width) / ScreenshotAspect();
    return static_cast<int>(std::lrintf(height));
}

bool ScreenshotUtility::TakeScreenshot(const std::string& fullPath, Engine::Color backgroundColor) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        Engine::Log::Error("There is no main camera to take a screenshot with; nothing saved at " + fullPath);
        return false;
    }
    std::optional<ImageRGBA> image = CaptureCamera(*camera, backgroundColor);
    if (!image) {
        Engine::Log::Error("The main camera could not be captured; nothing saved at " + fullPath);
        return false;
    }
    return SaveTextureToPath(*image, fullPath);
}

std::optional<Engine::Gfx::ImageRGBA> ScreenshotUtility::CaptureCamera(Engine::Camera& camera,
                                                                        Engine::Color backgroundColor) {
    const int width = camera.pixelWidth();
    const int height = CaptureHeightFor(width);
    std::shared_ptr<Engine::Gfx::RenderTarget> target = Engine::Gfx::RenderTarget::Create(width, height);
    // Checked before the camera is touched, so this exit has nothing to restore.
    if (!target) return std::nullopt;  // the target logged why

    const CameraData saved{camera.backgroundColor(), camera.clearFlags()};
    const std::shared_ptr<Engine::Gfx::RenderTarget> savedTarget = camera.targetTexture();
    // Opacity below 1 changes two steps: the camera's own clear is turned off, and the alpha read
    // back is kept. At 1, MakeOpaque sets every alpha to 255.
    const bool seeThrough = backgroundColor.a < 1.0f;
    camera.SetBackgroundColor(backgroundColor);
    if (seeThrough) camera.SetClearFlags(Engine::CameraClear::Nothing);

    // A fresh target holds anything: clear it even when the camera will clear it again.
    target->Bind();
    // For a see-through capture this is the only clear, and it supplies the background.
    Engine::Gfx::ClearBoundTarget(backgroundColor);
    camera.SetTargetTexture(target);
    const bool rendered = Engine::RenderSystem::Current().RenderCamera(camera);
    // Put back whether or not the render worked; the read below uses target directly and no longer
    // needs the camera.
    camera.SetTargetTexture(savedTarget);

    ImageRGBA image;
    bool read = false;
    if (rendered) {
        // Rendering may have left another framebuffer bound, so the target is bound again for the
        // read.
        target->Bind();
        read = ReadBound(width, height, image);
    }
    // From here to the flags, state is put back before the result is judged, so a failed capture
    // restores it too.
    if (Engine::Gfx::GraphicsDevice* device = Engine::Gfx::GraphicsDevice::Current()) device->BindDefaultTarget();
    camera.SetBackgroundColor(saved.BackgroundColor);
    camera.SetClearFlags(saved.ClearFlags);

    if (!rendered || !read) return std::nullopt;
    if (!seeThrough) MakeOpaque(image);
    return image;
}

Engine::Gfx::ImageRGBA ScreenshotUtility::Resize(const ImageRGBA& texture2D, int targetX, int targetY) {
    return Engine::Gfx::ResizeBilinear(texture2D, targetX, targetY);
}

bool ScreenshotUtility::IsJpegPath(const std::string& path) {
    static constexpr char kJpg[] = ".jpg";
    if (path.size() < 4) return false;
    // Tries every start position, so "shot.jpg.bak" counts as JPEG, while "shot.jpeg" holds no
    // ".jpg" and becomes a PNG.
    for (std::size_t at = 0; at + 4 <= path.size(); ++at) {
        bool match = true;
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        for (std::size_t i = 0; i < 4 && match; ++i)
            match = std::tolower(static_cast<unsigned char>(path[at + i])) == kJpg[i];
        if (match) return true;
    }
    return false;
}

bool ScreenshotUtility::Encode(const ImageRGBA& image, const std::string& path, std::vector<std::uint8_t>& out) {
    const bool jpeg = IsJpegPath(path);
    // The validity test comes first, so an invalid image reaches neither encoder.
    const bool ok = image.IsValid() && (jpeg ? Engine::Gfx::EncodeJpeg(image, kJpegQuality, out)
                                             : Engine::Gfx::EncodePng(image, out));
    if (!ok) Engine::Log::Error(std::string("The picture could not be encoded as ") + (jpeg ? "JPEG" : "PNG") +
                                "; nothing saved at " + path);
    return ok;
}

bool ScreenshotUtility::SaveTextureToPath(const ImageRGBA& texture, const std::string& fullPath) {
    const ImageRGBA resized = Resize(texture, ScreenshotSize.x, ScreenshotSize.y);
    if (!resized.IsValid()) {
        Engine::Log::Error("The picture to save is empty or damaged; nothing saved at " + fullPath);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!Encode(resized, fullPath, bytes)) return false;
    const FileWriter& writer = Writer();
    // Calling an empty std::function throws, so it is tested first.
    if (!writer) {
        Engine::Log::Error("No file writer is set for pictures; nothing saved at " + fullPath);
        return false;
    }
    if (!writer(fullPath, bytes)) {
        Engine::Log::Error("Image could not be saved. Path: " + fullPath);
        return false;
    }
    Engine::Log::Info("Image saved. Path: " + fullPath);
    return true;
}

void ScreenshotUtility::TakeScreenshotWithUI(const std::string& fullPath) {
    Engine::GameObject* helper = Engine::GameObject::Create("Screenshot Helper");
    auto* host = helper->AddComponent<ScreenshotComponent>();
    // Each call makes its own helper, so one capture's clean-up cannot remove the host of another
    // still waiting for the end of the frame.
    host->StartRoutine(CaptureScreenAtEndOfFrame(fullPath, Engine::Ref<Engine::GameObject>(helper)));
}

bool ScreenshotUtility::SaveTextureForEditorToolToPath(const ImageRGBA& texture, const std::string& fullPath) {
    std::vector<std::uint8_t> bytes;
    if (!Encode(texture, fullPath, bytes)) return false;
    std::ofstream file(fullPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, because buffered bytes may fail to reach the file only then. A failed
    // open or write also shows here, as the stream keeps its error state.
    if (!file) {
        Engine::Log::Error("Image could not be saved. Path: " + fullPath);
        return false;
    }
    Engine::Log::Info("Image saved. Path: " + fullPath);
    return true;
}

}  // namespace Quellis::Screenshot
