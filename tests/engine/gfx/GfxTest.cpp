// Headless tests of the GL back end: everything is drawn into render targets and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/TextRasterizer.h"
#include "engine/gfx/Texture.h"

using namespace Engine;
using namespace Engine::Gfx;

namespace {

using Pixel = std::array<int, 4>;

::testing::AssertionResult Near(const Pixel& got, const Pixel& want, int tolerance = 3) {
    // Channels are compared one at a time and the first one off by more than the tolerance fails
    // the match. The bound is inclusive, so with the default of 3 a wanted 128 accepts 125 to 131,
    // which absorbs 8-bit rounding in blending and read-back.
    for (int c = 0; c < 4; ++c)
        if (std::abs(got[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3]
                                                 << ") want (" << want[0] << "," << want[1] << "," << want[2] << ","
                                                 << want[3] << ")";
    return ::testing::AssertionSuccess();
}

// Corners run counter-clockwise from the bottom-left in the y-up pixel space that BeginFrame sets
// up, so y0 is the lower edge on screen although Picture::At counts rows from the top. With no
// texture the quad shows its plain colour.
Quad RectQuad(float x0, float y0, float x1, float y1, Color color = Color::White(),
              std::shared_ptr<Texture> texture = nullptr) {
    Quad q;
    q.texture = std::move(texture);
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.color = color;
    return q;
}

// Textures hold premultiplied colour; test texels are written straight and premultiplied here.
std::array<std::uint8_t, 4> Premultiplied(std::array<std::uint8_t, 4> rgba) {
    // Adding 127 before the division rounds to the nearest value instead of down: 255 at alpha 128
    // gives (32640 + 127) / 255 = 128. The loop stops before index 3, so alpha stays unchanged and
    // scales all three colours alike.
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<std::uint8_t>((rgba[c] * rgba[3] + 127) / 255);
    return rgba;
}

// One texel gives the same colour wherever the quad samples it, so tests of tint, material and
// blending do not depend on uv or filtering. Without a live device the result is null, which the
// lifetime test relies on.
std::shared_ptr<Texture> SolidTexture(std::array<std::uint8_t, 4> rgba) {
    const auto texel = Premultiplied(rgba);
    return Texture::FromPixels(1, 1, texel.data(), false);
}

// A picture read back in image order (row 0 = top).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Pixel At(int x, int yFromTop) const {
        // Rows are tightly packed with four bytes per pixel: in a 64-wide picture At(32, 4) starts
        // at byte (4 * 64 + 32) * 4 = 1152. The coordinates are not checked, so they must lie
        // inside the picture, and an empty picture has no valid pixel.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(yFromTop) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

void UseOffscreenDriverUnlessSet() {
    // SDL reads this hint when its video subsystem starts, so it has to be set before a device is
    // created. A driver named in the environment wins, which lets the tests run on a real display.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// Returns null when creation fails, which SetUp treats as a reason to skip and
// SecondDeviceIsRefused expects. The 320 x 180 size is asserted by the device test, so the two
// must change together.
std::unique_ptr<GraphicsDevice> MakeDevice() {
    UseOffscreenDriverUnlessSet();
    DeviceOptions options;
    options.title = "gfx tests";
    options.width = 320;
    options.height = 180;
    options.hidden = true;
    // With vsync on, a present could wait for the display's refresh and slow the tests down.
    options.vsync = false;
    return GraphicsDevice::Create(options);
}

// GoogleTest builds a new fixture object for each test, so a test starts with its own device,
// renderer and 64 x 64 target, and ambient light or statistics do not carry over through the
// renderer.
class GfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = MakeDevice();
        // The skip returns from SetUp at once and keeps the test body from running, so the bodies
        // may use device_, renderer_ and target_ without checking them for null.
        if (!device_) GTEST_SKIP() << "no OpenGL 3.3 device here";
        ASSERT_TRUE(renderer_.Init());
        target_ = RenderTarget::Create(64, 64);
        ASSERT_TRUE(target_);
    }

    // Binds the target, clears it and starts a pixel-space view (origin bottom-left).
    void BeginFrame(RenderTarget& target, Color clear) {
        // The order matters: the clear acts on whichever target is bound, and the statistics are
        // reset before Begin so that the counters read after End cover this frame alone.
        target.Bind();
        ClearBoundTarget(clear);
        float viewProj[16];
        // One unit equals one pixel, so a quad from 16 to 48 covers exactly pixels 16 to 47 and
        // the tests can give sample positions as plain integers.
        QuadRenderer::Ortho(0, static_cast<float>(target.Width()), 0, static_cast<float>(target.Height()), viewProj);
        renderer_.ResetStats();
        renderer_.Begin(viewProj, target.Width(), target.Height());
    }
    void BeginFrame(Color clear) { BeginFrame(*target_, clear); }

    Picture EndFrame(RenderTarget& target) {
        // End has to come before the read so that the submitted quads are in the target. The
        // target is bound again because ReadPixels takes no target and reads from the bound one;
        // it stays bound afterwards, which lets a test read a further rectangle.
        renderer_.End();
        target.Bind();
        Picture picture{target.Width(), target.Height(), {}};
        EXPECT_TRUE(ReadPixels(0, 0, picture.width, picture.height, picture.rgba));
        return picture;
    }
    Picture EndFrame() { return EndFrame(*target_); }

    // Draws a texture 1:1 into a fresh target of its size and reads it back.
    Picture DrawTexture(const std::shared_ptr<Texture>& texture, int material) {
        auto target = RenderTarget::Create(texture->Width(), texture->Height());
        EXPECT_TRUE(target);
        // EXPECT_TRUE records a failure but carries on, and the fatal ASSERT macros cannot be used
        // in a function that returns a value. Hence the explicit return of an empty picture.
        if (!target) return {};
        BeginFrame(*target, Color::Clear());
        // The quad has the texture's own size in pixels, so texel and pixel grids coincide and
        // nothing is scaled; a row or column in the picture is the same row or column of the
        // image.
        Quad q = RectQuad(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()),
                          Color::White(), texture);
        q.material = BuiltInMaterial(material);
        renderer_.Submit(q);
        return EndFrame(*target);
    }

    // Members are destroyed in reverse order of declaration, so target_ and renderer_ release
    // their GL objects while the context owned by device_ still exists. Keep device_ first.
    std::unique_ptr<GraphicsDevice> device_;
    QuadRenderer renderer_;
    std::unique_ptr<RenderTarget> target_;
};

// ---------------------------------------------------------------------------------------------
// Device and object lifetime

TEST_F(GfxTest, DeviceReportsDrawableSizeAndRenderer) {
    EXPECT_EQ(device_->Width(), 320);
    EXPECT_EQ(device_->Height(), 180);
    EXPECT_FALSE(device_->RendererName().empty());
    EXPECT_GT(device_->RefreshRate(), 0.0f);
    EXPECT_EQ(GraphicsDevice::Current(), device_.get());

    // The default target takes draws and reads too.
    device_->BindDefaultTarget();
    ClearBoundTarget(Color(0, 1, 0, 1));
    std::vector<std::uint8_t> rgba;
    // The read comes before Present because the contents of the back buffer are undefined once the
    // buffers have been swapped.
    ASSERT_TRUE(ReadPixels(0, 0, 320, 180, rgba));
    // The fourth value is a constant 255 on both sides: only the colour of the window's buffer is
    // tested, not its alpha.
    EXPECT_TRUE(Near({rgba[0], rgba[1], rgba[2], 255}, {0, 255, 0, 255}));
    device_->Present();
}

// This is a plain TEST because the fixture would already hold a device, and a second one is
// refused. The sizes cover both outcomes: the width of 320 is below its minimum of 640 and is
// raised, while the height of 500 is above 360 and stays.
TEST(GfxDeviceTest, AWindowAskedBelowItsMinimumOpensAtIt) {
    UseOffscreenDriverUnlessSet();
    DeviceOptions options;
    options.title = "gfx tests";
    options.width = 320;
    options.height = 500;
    options.minWidth = 640;
    options.minHeight = 360;
    options.hidden = true;
    options.vsync = false;
    auto device = GraphicsDevice::Create(options);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 device here";
    EXPECT_EQ(device->Width(), 640);
    EXPECT_EQ(device->Height(), 500) << "only the side below the minimum grows";
    int w = 0, h = 0;
    // The minimum must also reach the SDL window itself, so that it limits later resizing and not
    // just the opening size.
    SDL_GetWindowMinimumSize(device->Window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

TEST_F(GfxTest, SecondDeviceIsRefused) {
    LogCapture log;
    EXPECT_EQ(MakeDevice(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already exists"));
    // The failed attempt must leave the first device current, not merely return null.
    EXPECT_EQ(GraphicsDevice::Current(), device_.get());
}

TEST_F(GfxTest, ObjectsOutlivingTheirDeviceBecomeInert) {
    auto texture = SolidTexture({255, 0, 0, 255});
    auto white = Texture::White();
    auto target = RenderTarget::Create(8, 8);
    auto renderer = std::make_unique<QuadRenderer>();
    ASSERT_TRUE(texture && white && target && renderer->Init());
    EXPECT_TRUE(texture->IsValid());

    // The target goes while its context is still alive, which is the ordinary path; the local
    // objects and renderer_ take the other path and outlive the device.
    target_.reset();
    device_.reset();  // the fixture's renderer_ is left holding objects of the dead context
    EXPECT_FALSE(texture->IsValid());
    EXPECT_FALSE(white->IsValid());
    {
        LogCapture log;
        EXPECT_EQ(SolidTexture({1, 2, 3, 4}), nullptr);
        EXPECT_EQ(RenderTarget::Create(8, 8), nullptr);
        EXPECT_FALSE(QuadRenderer().Init());
        // One error for each of the three refused creations above. The Update on the dead texture
        // follows this count, so its own log entry does not disturb it.
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        texture->Update(std::array<std::uint8_t, 4>{}.data());  // logged, no GL call
    }
    // Destroying them now must not touch GL.
    renderer.reset();
    target.reset();
    texture.reset();

    // A new device can be created here only because the old one is gone; otherwise the call would
    // be refused as in SecondDeviceIsRefused.
    device_ = MakeDevice();
    ASSERT_TRUE(device_);
    auto freshWhite = Texture::White();
    ASSERT_TRUE(freshWhite);
    EXPECT_TRUE(freshWhite->IsValid());
    // The old white texture is still held by this test, so its address cannot have been reused,
    // and different pointers prove that the shared white texture was made anew for the new device.
    EXPECT_NE(freshWhite, white);
    // A renderer made on the old device can be initialised again on the new one.
    ASSERT_TRUE(renderer_.Init());
    // target_ was reset earlier, and the short form of BeginFrame dereferences it, so it has to be
    // created again before drawing.
    target_ = RenderTarget::Create(64, 64);
    BeginFrame(Color::Clear());
    renderer_.Submit(RectQuad(0, 0, 64, 64, Color(0, 0, 1, 1)));
    EXPECT_TRUE(Near(EndFrame().At(32, 32), {0, 0, 255, 255}));
}

TEST_F(GfxTest, BadTextureInputIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_EQ(Texture::FromFile("/no/such/picture.png"), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 4, nullptr), nullptr);
    // 1 << 20 is a width of 1,048,576 texels, so this covers a size that is positive yet too
    // large, where the call before it covers a zero size.
    EXPECT_EQ(Texture::FromPixels(1 << 20, 1, nullptr), nullptr);
    EXPECT_EQ(Texture::FromSurface(nullptr), nullptr);
    EXPECT_EQ(RenderTarget::Create(-1, 5), nullptr);
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(ReadPixels(0, 0, 0, 4, rgba));
    // One error for each of the six calls above; a refusal that logs twice, or returns without
    // logging, breaks the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

// ---------------------------------------------------------------------------------------------
// Quads

TEST_F(GfxTest, QuadColourInsideClearColourOutside) {
    BeginFrame(Color(0, 0, 1, 1));
    // The quad covers pixels 16 to 47 on both axes. It is centred, so its rows are the same
    // counted from the top or the bottom, and this test does not depend on orientation. The sample
    // at 17 lies just inside the edge.
    renderer_.Submit(RectQuad(16, 16, 48, 48, Color(1, 0, 0, 1)));
    const Picture p = EndFrame();
    EXPECT_TRUE(Near(p.At(32, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p.At(17, 17), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p.At(4, 4), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(p.At(60, 32), {0, 0, 255, 255}));
}

TEST_F(GfxTest, LaterQuadsDrawOverEarlierOnes) {
    BeginFrame(Color::Clear());
    renderer_.Submit(RectQuad(0, 0, 40, 64, Color(1, 0, 0, 1)));
    // This quad has a texture and the first has none, so they fall into separate batches and the
    // test shows that order is kept across a batch change. Column 32 lies in the overlap, from 24
    // to 40.
    renderer_.Submit(RectQuad(24, 0, 64, 64, Color(0, 1, 0, 1), SolidTexture({255, 255, 255, 255})));
    const Picture p = EndFrame();
    EXPECT_TRUE(Near(p.At(10, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p.At(32, 32), {0, 255, 0, 255}));
}

// Premultiplied: the tint's alpha scales its colour, coverage accumulates as a + (1 - a) * dst;
// read-back gives straight colour where the target is not opaque.
TEST_F(GfxTest, HalfTransparentQuadBlendsPremultiplied) {
    struct Case {
        Color clear;
        Pixel expected;
    };
    // Over opaque blue, red gives 0.5 * 255 = 127.5, blue keeps the other half, and alpha is 0.5 +
    // 0.5 * 1 = 1. Over nothing the target stores about (128, 0, 0, 128), and dividing by alpha on
    // read-back restores red to 255. An alpha of 0.25 would mean the source alpha had been
    // multiplied by itself.
    const Case cases[] = {
        {Color(0, 0, 1, 1), {128, 0, 127, 255}},  // over opaque blue
        {Color(0, 0, 0, 0), {255, 0, 0, 128}},    // over nothing: alpha 0.5, not 0.25
    };
    for (const Case& c : cases) {
        BeginFrame(c.clear);
        renderer_.Submit(RectQuad(0, 0, 64, 64, Color(1, 0, 0, 0.5f)));
        EXPECT_TRUE(Near(EndFrame().At(32, 32), c.expected)) << "clear alpha " << c.clear.a;
    }
}

TEST_F(GfxTest, ReplacementColourLerpsRgbAndKeepsAlpha) {
    struct Case {
        std::array<std::uint8_t, 4> texel;
        float value;
        Pixel expected;  // over a transparent clear
    };
    // At 0.5 both red and green end halfway, at 127.5. The last case shows that the replacement
    // colour is scaled by the texel's alpha: the target must hold about (128, 0, 0, 128) to read
    // back as full red at half alpha. Unscaled red would break the premultiplied rule.
    const Case cases[] = {
        {{0, 255, 0, 255}, 1.0f, {255, 0, 0, 255}},
        {{0, 255, 0, 255}, 0.0f, {0, 255, 0, 255}},
        {{0, 255, 0, 255}, 0.5f, {128, 128, 0, 255}},
        {{0, 255, 0, 128}, 1.0f, {255, 0, 0, 128}},  // half alpha stays half (read back straight)
    };
    for (const Case& c : cases) {
        BeginFrame(Color::Clear());
        Quad q = RectQuad(0, 0, 64, 64, Color::White(), SolidTexture(c.texel));
        q.replacementColor = Color(1, 0, 0, 1);
        q.replacementValue = c.value;
        renderer_.Submit(q);
        EXPECT_TRUE(Near(EndFrame().At(32, 32), c.expected)) << "value " << c.value << " alpha " << int(c.texel[3]);
    }
}

TEST_F(GfxTest, MaterialsUnlitLitAndText) {
    struct Case {
        const char* name;
        int material;
        std::array<std::uint8_t, 4> texel;
        Color color;
        Pixel expected;  // over opaque black, ambient 0.5 grey
    };
    // The lit case halves each colour channel: 255, 128 and 64 become about 128, 64 and 32, with
    // alpha untouched. In the last text case the texel's alpha of 128 covers half of the black
    // background, so green comes out at 128 and the target stays opaque.
    const Case cases[] = {
        {"unlit ignores the light", QuadMaterial::Unlit, {255, 128, 64, 255}, Color::White(), {255, 128, 64, 255}},
        {"lit is multiplied by it", QuadMaterial::Lit, {255, 128, 64, 255}, Color::White(), {128, 64, 32, 255}},
        {"colour multiplies", QuadMaterial::Unlit, {0, 0, 255, 255}, Color(0, 1, 0, 1), {0, 0, 0, 255}},
        {"text takes colour, not texture rgb", QuadMaterial::Text, {0, 0, 255, 255}, Color(0, 1, 0, 1), {0, 255, 0, 255}},
        {"text keeps texture alpha", QuadMaterial::Text, {0, 0, 255, 128}, Color(0, 1, 0, 1), {0, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        BeginFrame(Color::Black());
        // The light is set for the unlit and text cases too, because the point there is that it
        // has no effect on them.
        renderer_.SetAmbient(Color(0.5f, 0.5f, 0.5f, 1));
        Quad q = RectQuad(0, 0, 64, 64, c.color, SolidTexture(c.texel));
        q.material = BuiltInMaterial(c.material);
        renderer_.Submit(q);
        EXPECT_TRUE(Near(EndFrame().At(32, 32), c.expected)) << c.name;
    }
}

TEST_F(GfxTest, AmbientChangeMidFrameOnlyLightsLaterQuads) {
    // Set before Begin on purpose: the white light has to survive the start of the frame to reach
    // the left quad.
    renderer_.SetAmbient(Color::White());
    BeginFrame(Color::Black());
    Quad left = RectQuad(0, 0, 32, 64);
    left.material = Material::SpriteLit();
    Quad right = RectQuad(32, 0, 64, 64);
    right.material = Material::SpriteLit();
    renderer_.Submit(left);
    // The left quad is already submitted and shares its material and lack of a texture with the
    // right one. It must keep the light that was set when it was submitted, even though drawing
    // may come later.
    renderer_.SetAmbient(Color(1, 0, 0, 1));
    renderer_.Submit(right);
    const Picture p = EndFrame();
    EXPECT_TRUE(Near(p.At(16, 32), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(p.At(48, 32), {255, 0, 0, 255}));
}

// Texture rows arrive top first; v = 0 must be the bottom row as displayed.
TEST_F(GfxTest, TextureVAxisPointsUp) {
    const std::uint8_t rows[] = {255, 0, 0, 255,   // top: red
                                 0, 0, 255, 255};  // bottom: blue
    auto texture = Texture::FromPixels(1, 2, rows, false);
    ASSERT_TRUE(texture);
    struct Case {
        Rect uv;
        Pixel top, bottom;
    };
    // The uv rectangle is x, y, width, height. In the second case row 4 from the top samples at v
    // of about 0.46, still inside the blue texel. That needs nearest sampling: a linear filter
    // would already mix in much of the red row there.
    const Case cases[] = {
        {{0, 0, 1, 1}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {{0, 0, 1, 0.5f}, {0, 0, 255, 255}, {0, 0, 255, 255}},  // lower half of the image only
        {{0, 0.5f, 1, 0.5f}, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        BeginFrame(Color::Clear());
        Quad q = RectQuad(0, 0, 64, 64, Color::White(), texture);
        q.uv = c.uv;
        renderer_.Submit(q);
        const Picture p = EndFrame();
        EXPECT_TRUE(Near(p.At(32, 4), c.top)) << "uv y " << c.uv.y << " h " << c.uv.height;
        EXPECT_TRUE(Near(p.At(32, 60), c.bottom)) << "uv y " << c.uv.y << " h " << c.uv.height;
    }
    // Update replaces the pixels with the same orientation.
    const std::uint8_t swapped[] = {0, 255, 0, 255, 255, 255, 0, 255};
    // Update takes no size, so the buffer has to match the texture's own 1 x 2 texels, 8 bytes in
    // all.
    texture->Update(swapped);
    BeginFrame(Color::Clear());
    renderer_.Submit(RectQuad(0, 0, 64, 64, Color::White(), texture));
    const Picture p = EndFrame();
    EXPECT_TRUE(Near(p.At(32, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(p.At(32, 60), {255, 255, 0, 255}));
}

TEST_F(GfxTest, TextureFromFileReadsPngAndSvg) {
    const std::filesystem::path dir = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "gfx";
    std::filesystem::create_directories(dir);
    // Both pictures: top half red, bottom half transparent.
    ImageRGBA png{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 0)};
    // The first 20 * 5 = 100 pixels are the top five rows. Only red and alpha are set; the rest of
    // the image stays zero, which is transparent black.
    for (int i = 0; i < 20 * 5; ++i) png.pixels[i * 4] = png.pixels[i * 4 + 3] = 255;
    ASSERT_TRUE(SavePng(png, (dir / "half.png").string()));
    {
        std::FILE* f = std::fopen((dir / "half.svg").string().c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                   "<rect x=\"0\" y=\"0\" width=\"20\" height=\"5\" fill=\"#ff0000\"/></svg>",
                   f);
        // Closing the file flushes the buffered text to disk, so it has to happen before
        // Texture::FromFile opens it.
        std::fclose(f);
    }
    for (const char* name : {"half.png", "half.svg"}) {
        auto texture = Texture::FromFile((dir / name).string());
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(texture->Width(), 20) << name;
        EXPECT_EQ(texture->Height(), 10) << name;
        // Both files go through the same checks, with sample rows 1 and 8 well away from the edge
        // between rows 4 and 5, where antialiasing of the SVG could differ from the PNG.
        const Picture p = DrawTexture(texture, QuadMaterial::Unlit);
        EXPECT_TRUE(Near(p.At(10, 1), {255, 0, 0, 255})) << name;
        EXPECT_TRUE(Near(p.At(10, 8), {0, 0, 0, 0})) << name;
    }
}

// A mask texture whose left column is opaque and right column transparent: only the left
// half of the target may become "inside".
TEST_F(GfxTest, StencilMasksInsideAndOutside) {
    const std::uint8_t maskRgba[] = {255, 255, 255, 255, 0, 0, 0, 0};
    auto mask = Texture::FromPixels(2, 1, maskRgba, false);
    ASSERT_TRUE(mask);
    // Adding and removing use the same geometry, texture and material and differ only in the
    // operation. They must cover the same pixels, or a removal would not cancel its mask.
    auto maskQuad = [&](StencilOp op) {
        Quad q = RectQuad(0, 0, 64, 64, Color::White(), mask);
        q.material = Material::SpriteMask();
        q.stencil = op;
        return q;
    };
    struct Case {
        StencilOp op;
        Pixel left, right;
    };
    const Pixel red{255, 0, 0, 255}, clear{0, 0, 0, 0};
    const Case cases[] = {
        {StencilOp::VisibleInside, red, clear},
        {StencilOp::VisibleOutside, clear, red},
        {StencilOp::None, red, red},
    };
    // The two mask texels stretch over 64 pixels and meet at column 32, so the samples at 16 and
    // 48 lie in the middle of the opaque and the transparent half.
    for (const Case& c : cases) {
        BeginFrame(Color::Clear());
        renderer_.Submit(maskQuad(StencilOp::AddMask));
        Quad sprite = RectQuad(0, 0, 64, 64, Color(1, 0, 0, 1));
        sprite.stencil = c.op;
        renderer_.Submit(sprite);
        const Picture p = EndFrame();
        EXPECT_TRUE(Near(p.At(16, 32), c.left)) << "op " << int(c.op);
        EXPECT_TRUE(Near(p.At(48, 32), c.right)) << "op " << int(c.op);
    }

    // The mask alone draws nothing; two masks over one another count, and taking one back
    // leaves the other; taking both back (or ClearStencil) leaves nothing inside.
    struct Step {
        const char* name;
        int adds, removes;
        bool clearStencil;
        Pixel left;
    };
    // Two adds bring the left half to a count of 2 and one removal leaves 1, so the sprite still
    // shows. Two removals bring it to 0 and hide it.
    const Step steps[] = {
        {"mask alone", 1, 0, false, clear},
        {"two masks, one removed", 2, 1, false, red},
        {"both removed", 2, 2, false, clear},
        {"cleared", 1, 0, true, clear},
    };
    for (const Step& step : steps) {
        // Earlier frames ended with masks still in place, so the expected results also need the
        // stencil to start empty in each frame. A count carried over would show the sprite in the
        // "both removed" step.
        BeginFrame(Color::Clear());
        for (int i = 0; i < step.adds; ++i) renderer_.Submit(maskQuad(StencilOp::AddMask));
        for (int i = 0; i < step.removes; ++i) renderer_.Submit(maskQuad(StencilOp::RemoveMask));
        if (step.clearStencil) renderer_.ClearStencil();
        // The condition is false only for "mask alone". That frame gets no sprite, so a
        // transparent result proves that the mask itself writes no colour.
        if (step.adds > 1 || step.clearStencil || step.removes > 0) {
            Quad sprite = RectQuad(0, 0, 64, 64, Color(1, 0, 0, 1));
            sprite.stencil = StencilOp::VisibleInside;
            renderer_.Submit(sprite);
        }
        EXPECT_TRUE(Near(EndFrame().At(16, 32), step.left)) << step.name;
    }
}

// The cut-off is the mask material's "_Cutoff", overridable per quad.
TEST_F(GfxTest, MaskCutoffComesFromTheMaterialProperties) {
    const std::uint8_t rgba[] = {100, 100, 100, 100};  // alpha 0.39
    auto mask = Texture::FromPixels(1, 1, rgba, false);
    ASSERT_TRUE(mask);
    struct Case {
        float cutoff;
        bool inside;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        BeginFrame(Color::Clear());
        // The quad refers to this block by address, so the block has to be declared outside the
        // Submit call. Here it lives until the end of the loop pass, after EndFrame.
        MaterialProperties props;
        props.SetFloat("_Cutoff", c.cutoff);
        Quad q = RectQuad(0, 0, 64, 64, Color::White(), mask);
        q.material = Material::SpriteMask();
        q.properties = &props;
        q.stencil = StencilOp::AddMask;
        renderer_.Submit(q);
        Quad sprite = RectQuad(0, 0, 64, 64, Color(0, 1, 0, 1));
        sprite.stencil = StencilOp::VisibleInside;
        renderer_.Submit(sprite);
        // Alpha is 100 / 255 = 0.39. A cut-off of 0.2 lets the mask texel count, so the green
        // sprite shows; with 0.5 the texel is dropped and the sprite has no inside to appear in.
        const Pixel want = c.inside ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 0, 0};
        EXPECT_TRUE(Near(EndFrame().At(32, 32), want)) << "cut-off " << c.cutoff;
    }
}

// Material properties reach the shader as uniforms of their names; a per-quad block
// overrides the material's value.
TEST_F(GfxTest, MaterialValuesAndBlocksReachTheShader) {
    auto grade = std::make_shared<Material>("Hidden/ColorGrading", BlendMode::Opaque);
    // A 2-step lookup that swaps red and green.
    const std::uint8_t swap[] = {// top row: green = 1; x = blue square * 2 + red
                                 255, 0, 0, 255, 255, 255, 0, 255, 255, 0, 255, 255, 255, 255, 255, 255,
                                 // bottom row: green = 0
                                 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 255, 255, 255};
    auto lut = Texture::FromPixels(4, 2, swap, true);
    ASSERT_TRUE(lut);
    // The property names have to match the shader's uniform names exactly, as they are what links
    // the value to the shader.
    grade->SetTexture("_LutTex", lut);
    grade->SetFloat("_LutSize", 2);
    BeginFrame(Color::Clear());
    // Pure red has blue 0 and red 1, so it looks up x = 0 * 2 + 1 = 1 in the green = 0 row. That
    // is the second texel of the bottom row, (0, 255, 0), hence the green result. Flipped rows
    // would read (255, 255, 0) instead.
    Quad q = RectQuad(0, 0, 64, 64, Color::White(), SolidTexture({255, 0, 0, 255}));
    q.material = grade;
    renderer_.Submit(q);
    EXPECT_TRUE(Near(EndFrame().At(32, 32), {0, 255, 0, 255}));
}

TEST_F(GfxTest, BatchingBreaksOnlyOnTextureMaterialOrStencil) {
    auto a = SolidTexture({255, 0, 0, 255});
    auto b = SolidTexture({0, 255, 0, 255});
    struct Case {
        const char* name;
        std::function<void(Quad&, int)> vary;
        int drawCalls;
    };
    // The expected number is the count of runs of equal state: alternating state gives 100 runs of
    // one quad, a single switch at quad 50 gives two. Colour varies from quad to quad without
    // splitting a run. The property blocks are static because the quad keeps their address after
    // the lambda has returned.
    const Case cases[] = {
        {"one texture", [&](Quad& q, int) { q.texture = a; }, 1},
        {"no texture (white)", [&](Quad& q, int) { q.texture = nullptr; }, 1},
        {"colours and replacement differ", [&](Quad& q, int i) { q.texture = a; q.color.g = i / 100.0f; q.replacementValue = 0.3f; }, 1},
        {"alternating textures", [&](Quad& q, int i) { q.texture = i % 2 ? a : b; }, 100},
        {"two runs of textures", [&](Quad& q, int i) { q.texture = i < 50 ? a : b; }, 2},
        {"alternating materials", [&](Quad& q, int i) { q.texture = a; q.material = BuiltInMaterial(i % 2); }, 100},
        {"stencil changes once", [&](Quad& q, int i) { q.texture = a; q.stencil = i < 50 ? StencilOp::None : StencilOp::VisibleOutside; }, 2},
        {"equal blocks share", [&](Quad& q, int) { static MaterialProperties p = [] { MaterialProperties m; m.SetVector("_U", {0, 1, 0, 0}); return m; }(); q.texture = a; q.properties = &p; }, 1},
        {"block values differ", [&](Quad& q, int i) { static MaterialProperties p[2]; p[0].SetFloat("_X", 0); p[1].SetFloat("_X", 1); q.texture = a; q.properties = &p[i % 2]; }, 100},
    };
    for (const Case& c : cases) {
        BeginFrame(Color::Clear());
        for (int i = 0; i < 100; ++i) {
            // The quads form a 10 x 10 grid, 6 pixels apart and 5 wide. They do not overlap and
            // end at pixel 59, inside the 64-pixel target.
            Quad q = RectQuad(static_cast<float>(i % 10) * 6, static_cast<float>(i / 10) * 6,
                              static_cast<float>(i % 10) * 6 + 5, static_cast<float>(i / 10) * 6 + 5);
            c.vary(q, i);
            renderer_.Submit(q);
        }
        // No pixels are needed here, so the frame is closed without a read-back; the counters are
        // valid once End has returned.
        renderer_.End();
        EXPECT_EQ(renderer_.DrawCallsLastFrame(), c.drawCalls) << c.name;
        EXPECT_EQ(renderer_.QuadsLastFrame(), 100) << c.name;
    }
}

TEST_F(GfxTest, ManyQuadsGrowTheBuffers) {
    BeginFrame(Color::Clear());  // a small frame first sizes the buffers small
    renderer_.Submit(RectQuad(0, 0, 1, 1));
    EndFrame();
    BeginFrame(Color::Clear());
    for (int i = 0; i < 5000; ++i) renderer_.Submit(RectQuad(0, 0, 1, 1, Color(0, 0, 1, 1)));
    // This quad comes last, at the far end of the enlarged buffers. If growing lost or cut off
    // data, its green area would be missing although the small quads before it had been drawn.
    renderer_.Submit(RectQuad(32, 32, 64, 64, Color(0, 1, 0, 1)));
    const Picture p = EndFrame();
    EXPECT_EQ(renderer_.QuadsLastFrame(), 5001);
    EXPECT_EQ(renderer_.DrawCallsLastFrame(), 1);
    EXPECT_TRUE(Near(p.At(0, 63), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(p.At(48, 16), {0, 255, 0, 255}));
}

// ---------------------------------------------------------------------------------------------
// Render targets and read-back

TEST_F(GfxTest, ReadPixelsReturnsRowsInImageOrder) {
    BeginFrame(Color::Clear());
    // The range from 32 to 64 is the upper half in y-up space, so it must come back as rows 0 to
    // 31 of the picture.
    renderer_.Submit(RectQuad(0, 32, 64, 64, Color(1, 1, 0, 1)));  // top half (y up)
    const Picture p = EndFrame();
    EXPECT_TRUE(Near(p.At(5, 0), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(p.At(5, 63), {0, 0, 0, 0}));

    // A sub-rectangle is addressed from the bottom-left and still comes back top row first.
    std::vector<std::uint8_t> rgba;
    // The read uses the target that EndFrame left bound. It covers y = 30 to 33, across the edge
    // at 32, so a flipped result would swap the opaque and transparent ends.
    ASSERT_TRUE(ReadPixels(0, 30, 1, 4, rgba));
    ASSERT_EQ(rgba.size(), 16u);
    EXPECT_EQ(rgba[3], 255);   // y = 33
    EXPECT_EQ(rgba[15], 0);    // y = 30
}

TEST_F(GfxTest, RenderTargetTextureKeepsItsPictureUpright) {
    BeginFrame(Color::Clear());
    renderer_.Submit(RectQuad(0, 32, 64, 64, Color(0, 1, 0, 1)));
    // The first picture has to be finished before its texture is sampled. The next BeginFrame
    // binds the second target, which matters because GL leaves sampling a texture undefined while
    // it is attached to the framebuffer being drawn to.
    renderer_.End();
    auto second = RenderTarget::Create(32, 32);
    ASSERT_TRUE(second);
    BeginFrame(*second, Color::Clear());
    renderer_.Submit(RectQuad(0, 0, 32, 32, Color::White(), target_->ColorTexture()));
    const Picture p = EndFrame(*second);
    // The picture is halved from 64 to 32 pixels, so its edge moves to row 16; rows 2 and 29 are
    // clear of any filtering there.
    EXPECT_TRUE(Near(p.At(16, 2), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(p.At(16, 29), {0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Text

int CountCovered(const Picture& p) {
    int n = 0;
    // Starting at byte 3 and stepping by 4 visits the alpha values alone. The comparison adds 0 or
    // 1, so faint antialiased pixels count as covered.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 0;
    return n;
}

TEST_F(GfxTest, TextRendersCoverageInAlpha) {
    TextStyle style;
    style.pixelSize = 32;
    int w = 0, h = 0;
    auto texture = TextRasterizer::Instance().Render("Hello", style, &w, &h);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), w);
    EXPECT_EQ(texture->Height(), h);
    // The bounds are loose because the exact metrics depend on the font.
    EXPECT_GT(w, 40);
    EXPECT_GE(h, 32);
    const Picture p = DrawTexture(texture, QuadMaterial::Text);
    EXPECT_GT(CountCovered(p), 100);
    EXPECT_LT(CountCovered(p), w * h);  // not a filled box

    // Same text and style come from the cache; Measure agrees with Render.
    EXPECT_EQ(TextRasterizer::Instance().Render("Hello", style, nullptr, nullptr), texture);
    // Measure has to give the size of the texture that Render makes, because layout code would
    // otherwise reserve the wrong space.
    EXPECT_EQ(TextRasterizer::Instance().Measure("Hello", style), Vec2(static_cast<float>(w), static_cast<float>(h)));

    // Starting at -1 shows that the sizes are written as 0 even though no texture is returned for
    // empty text.
    int ew = -1, eh = -1;
    EXPECT_EQ(TextRasterizer::Instance().Render("", style, &ew, &eh), nullptr);
    EXPECT_EQ(ew, 0);
    EXPECT_EQ(eh, 0);
    EXPECT_EQ(TextRasterizer::Instance().Measure("", style), Vec2());

    // The cache stays bounded however many distinct texts go through it.
    for (int i = 0; i < 300; ++i) TextRasterizer::Instance().Measure("line " + std::to_string(i), style);
    // Measuring fills the cache too. The equality holds only while the capacity is no larger than
    // the number of distinct texts put in, so raising the capacity far enough means raising the
    // loop count as well.
    EXPECT_EQ(TextRasterizer::Instance().CachedEntries(), TextRasterizer::kCacheCapacity);
}

TEST_F(GfxTest, TextWrapsAtWordsAndInsideLongWords) {
    TextRasterizer& text = TextRasterizer::Instance();
    TextStyle style;
    style.pixelSize = 24;
    // Measured before a wrap width is set, so this is the height of one unwrapped line and the
    // yardstick for the later checks.
    const Vec2 line = text.Measure("The quick brown fox jumps over the lazy dog", style);
    style.wrapWidth = 150;
    const Vec2 wrapped = text.Measure("The quick brown fox jumps over the lazy dog", style);
    EXPECT_GT(line.x, 150);
    // Wrapped text reports the width of the box, not of its longest line, so the width is exact
    // while the height is only bounded from below.
    EXPECT_EQ(wrapped.x, 150);
    EXPECT_GT(wrapped.y, line.y * 2);

    // One word wider than the box is cut rather than overflowing it.
    style.wrapWidth = 60;
    const Vec2 cut = text.Measure("Supercalifragilistic", style);
    EXPECT_EQ(cut.x, 60);
    EXPECT_GT(cut.y, line.y * 2);

    // Explicit newlines and line spacing.
    TextStyle plain;
    plain.pixelSize = 24;
    const Vec2 two = text.Measure("a\nb", plain);
    plain.lineSpacing = 2.0f;
    const Vec2 spaced = text.Measure("a\nb", plain);
    EXPECT_GT(two.y, line.y);
    EXPECT_GT(spaced.y, two.y);

    int w = 0, h = 0;
    // style still carries the wrap width of 60 from the cut word, so Render has to report that box
    // width, as Measure did.
    auto texture = text.Render("The quick brown fox jumps over the lazy dog", style, &w, &h);
    ASSERT_TRUE(texture);
    EXPECT_EQ(w, 60);
}

TEST_F(GfxTest, TextAlignsEachLine) {
    TextRasterizer& text = TextRasterizer::Instance();
    TextStyle style;
    style.pixelSize = 32;
    const int lineHeight = static_cast<int>(text.Measure("ii", style).y);
    struct Case {
        int align;
        const char* name;
    };
    for (const Case& c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}}) {
        style.align = c.align;
        int w = 0, h = 0;
        // The wide first line sets the width of the texture and leaves the short second line room
        // to move. With equal lines the three alignments would look the same.
        auto texture = text.Render("WWWWWWWW\nii", style, &w, &h);
        ASSERT_TRUE(texture);
        const Picture p = DrawTexture(texture, QuadMaterial::Text);
        // Inked columns of the short second line.
        int minX = w, maxX = -1;
        // Only the middle half of the last line is scanned: with a line height of 40 and h = 80
        // that is rows 50 to 69. This keeps parts of the first line out of the measurement.
        for (int y = h - lineHeight + lineHeight / 4; y < h - lineHeight / 4; ++y)
            for (int x = 0; x < w; ++x)
                if (p.At(x, y)[3] > 64) {
                    // Alpha above 64 ignores faint antialiased edges. If no pixel qualifies, minX
                    // stays at w and maxX at -1, and the assertion after the loop reports it.
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        ASSERT_GE(maxX, minX) << c.name;
        // Columns run from 0 to w - 1, so ink that reaches the last column gives a right gap of 0.
        const int leftGap = minX, rightGap = w - 1 - maxX;
        // Six pixels leave room for the blank margin a glyph may carry at its side. The second
        // check in each case rules out a line that merely fills the width.
        switch (c.align) {
            case 0: EXPECT_LT(leftGap, 6) << c.name; EXPECT_GT(rightGap, w / 2) << c.name; break;
            case 1: EXPECT_NEAR(leftGap, rightGap, 3) << c.name; EXPECT_GT(leftGap, w / 4) << c.name; break;
            case 2: EXPECT_LT(rightGap, 6) << c.name; EXPECT_GT(leftGap, w / 2) << c.name; break;
        }
    }
}

TEST_F(GfxTest, TextToleratesOddInput) {
    TextRasterizer& text = TextRasterizer::Instance();
    TextStyle style;
    // The inputs are multi-byte UTF-8, bytes that cannot occur in UTF-8, spaces only, and a tab.
    // Spaces have no ink but must still have a size, unlike the empty string.
    for (const char* s : {"Caf\xc3\xa9 \xc3\xb1 \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac", "\xff\xfe broken", "   ", "tab\there"}) {
        int w = 0, h = 0;
        text.Render(s, style, &w, &h);
        EXPECT_GT(w, 0) << s;
        EXPECT_GT(h, 0) << s;
    }
    // A missing font is reported once and the default face stands in.
    text.Shutdown();  // forget fonts opened (or failed) by earlier tests
    LogCapture log;
    style.fontPath = "/no/such/font.ttf";
    int w = 0, h = 0;
    EXPECT_TRUE(text.Render("fallback", style, &w, &h));
    // The text differs from the first one, so it cannot come from the cache of rendered texts and
    // needs the missing font again. That makes the single error meaningful.
    EXPECT_TRUE(text.Render("fallback again", style, &w, &h));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "font"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Set after the errors are counted, so a message about the size would not matter; a negative
    // size must still give text with a positive width.
    style.pixelSize = -5;
    EXPECT_GT(text.Measure("tiny", style).x, 0);
}

// ---------------------------------------------------------------------------------------------
// Images (no device needed)

ImageRGBA Gradient(int w, int h) {
    ImageRGBA image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    // Red rises from left to right and green from top to bottom, so swapped axes or rows show up.
    // Dividing by w - 1 and h - 1 makes the last column and row exactly 255, and requires both
    // sides to be at least 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 90;
            // The upper h / 2 rows are opaque and the rest half transparent; for a height of 21
            // that is 10 opaque rows and 11 at alpha 128.
            p[3] = static_cast<std::uint8_t>(y < h / 2 ? 255 : 128);
        }
    return image;
}

TEST(GfxImage, PngAndJpegRoundTrip) {
    const ImageRGBA image = Gradient(37, 21);
    struct Case {
        const char* name;
        std::function<bool(std::vector<std::uint8_t>&)> encode;
        int tolerance;
        bool keepsAlpha;
    };
    // PNG is lossless, so its tolerance is 0. JPEG is lossy and has no alpha channel, so decoded
    // alpha must be 255. Its colours must also match in the half-transparent rows, which means the
    // encoder must not scale them by alpha.
    const Case cases[] = {
        {"png", [&](std::vector<std::uint8_t>& out) { return EncodePng(image, out); }, 0, true},
        {"jpeg", [&](std::vector<std::uint8_t>& out) { return EncodeJpeg(image, 95, out); }, 12, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(c.encode(bytes)) << c.name;
        // No format is passed along, so Decode has to recognise PNG and JPEG from the bytes alone.
        const auto decoded = Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->width, 37) << c.name;
        ASSERT_EQ(decoded->height, 21) << c.name;
        int worst = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            if (i % 4 == 3) {
                EXPECT_EQ(decoded->pixels[i], c.keepsAlpha ? image.pixels[i] : 255) << c.name;
                continue;
            }
            // The bytes are promoted to int before the subtraction, so a negative difference is
            // not wrapped around. Only the largest one is kept, giving one check per format
            // instead of thousands.
            worst = std::max(worst, std::abs(decoded->pixels[i] - image.pixels[i]));
        }
        EXPECT_LE(worst, c.tolerance) << c.name;
    }
}

TEST(GfxImage, SaveAndLoadFile) {
    const std::filesystem::path dir = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "gfx";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "gradient.png").string();
    const ImageRGBA image = Gradient(9, 5);
    ASSERT_TRUE(SavePng(image, path));
    const auto loaded = LoadFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, image.pixels);

    LogCapture log;
    // The directory is deliberately not created, so the failure comes from opening the file and
    // not from the image, which was saved successfully above.
    EXPECT_FALSE(SavePng(image, (dir / "missing-dir" / "x.png").string()));
    EXPECT_FALSE(LoadFile((dir / "nothing-here.png").string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(GfxImage, BadImagesAreRejected) {
    LogCapture log;
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(Decode(garbage, sizeof garbage));
    EXPECT_FALSE(Decode(nullptr, 0));
    std::vector<std::uint8_t> out;
    // A 4 x 4 image needs 64 bytes and this one has 10, so the size of the buffer must be checked
    // against the dimensions before pixels are read.
    ImageRGBA shortBuffer{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_FALSE(EncodePng(shortBuffer, out));
    EXPECT_FALSE(EncodeJpeg(ImageRGBA{}, 80, out));
    EXPECT_FALSE(ResizeBilinear(shortBuffer, 2, 2).IsValid());
    EXPECT_FALSE(ResizeBilinear(Gradient(4, 4), 0, 2).IsValid());
    // Six refused calls, one error each; the truncated PNG below comes after the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);

    // A truncated PNG is an error too, not a crash.
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(Gradient(16, 16), png));
    // The first half keeps a valid PNG signature and header, so the failure has to be noticed
    // while the pixel data is read, unlike with the garbage bytes.
    png.resize(png.size() / 2);
    EXPECT_FALSE(Decode(png.data(), png.size()));
}

TEST(GfxImage, BilinearResize) {
    // Black and white, twice as wide: a gradient with the ends kept.
    const ImageRGBA bw{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}};
    const ImageRGBA wide = ResizeBilinear(bw, 4, 1);
    ASSERT_TRUE(wide.IsValid());
    // Pixel centres map back as (x + 0.5) * 2 / 4 - 0.5, giving -0.25, 0.25, 0.75 and 1.25. The
    // outer two clamp to the end pixels; the inner two give 0.25 * 255 = 64 and 0.75 * 255 = 191.
    const int expected[] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR(wide.pixels[x * 4], expected[x], 1) << x;
        EXPECT_EQ(wide.pixels[x * 4], wide.pixels[x * 4 + 2]) << x;
        EXPECT_EQ(wide.pixels[x * 4 + 3], 255) << x;
    }

    // A transparent neighbour thins the alpha but does not darken the colour.
    const ImageRGBA edge{2, 1, {255, 255, 255, 255, 0, 0, 0, 0}};
    // Colours have to be weighted by alpha. Output pixel 2 takes a quarter of the white texel and
    // three quarters of the transparent one: alpha is 0.25 * 255 = 64, while colour is divided by
    // that same weight and stays 255. A plain average would give 64 for the colour too.
    const ImageRGBA blended = ResizeBilinear(edge, 4, 1);
    EXPECT_EQ(blended.pixels[1 * 4], 255);
    EXPECT_EQ(blended.pixels[2 * 4], 255);
    EXPECT_NEAR(blended.pixels[2 * 4 + 3], 64, 1);

    // Same size is the identity; shrinking a flat image keeps its colour.
    const ImageRGBA g = Gradient(7, 3);
    // Compared exactly, without a tolerance, and the gradient includes half-transparent rows, so
    // weighting by alpha and dividing again must not shift a value by even one.
    EXPECT_EQ(ResizeBilinear(g, 7, 3).pixels, g.pixels);
    ImageRGBA flat{8, 8, {}};
    for (int i = 0; i < 64; ++i) flat.pixels.insert(flat.pixels.end(), {10, 200, 30, 255});
    // 8 to 3 is not a whole ratio, so the source pixels get uneven weights. The colour survives
    // exactly only if those weights add up to one.
    const ImageRGBA small = ResizeBilinear(flat, 3, 2);
    for (std::size_t i = 0; i < small.pixels.size(); i += 4)
        EXPECT_EQ((Pixel{small.pixels[i], small.pixels[i + 1], small.pixels[i + 2], small.pixels[i + 3]}),
                  (Pixel{10, 200, 30, 255}));
}

}  // namespace
