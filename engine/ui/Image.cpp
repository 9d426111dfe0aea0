/*
 * Turns the image's sprite, or plain white when there is none, into quads for the canvas batch.
 * Populate works out the rectangle to draw in, shrinking it if the aspect must hold, then hands it
 * to the plain, sliced or filled path; a filled image goes on to PopulateRadial for the clock-hand
 * sweep. Every path cuts the rectangle and the texture region in the same proportions, or on
 * purpose differently for borders, so the two must be changed together. Nothing is cached: each
 * call reads the fields as they stand.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The mask wraps any integer onto the four sides, so 5 gives right like 1, and -1 gives left like
// 3.
Vec2 AxisOfOrigin(int origin) {
    switch (origin & 3) {
        case 0: return {0, -1};  // bottom
        case 1: return {1, 0};   // right
        case 2: return {0, 1};   // top
        default: return {-1, 0};  // left
    }
}

// Takes the corners in either order: the radial axes can point to negative x or y, and the width
// and height must still come out positive.
Rect RectBetween(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite_) return;
    // A density of zero or less counts as 100, which makes k 1. At 200 pixels per unit a sprite 64
    // pixels wide gives an element 32 wide.
    const float k = 100.0f / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f);
    if (RectTransform* rt = rectTransform()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.width * k);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.height * k);
    }
}

void Image::Populate(CanvasBatch& batch) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->localRect();
    // The plain colour and not FinalColor(): the batch applies the canvas groups' alpha, which
    // would otherwise count twice.
    const Color c = color_;
    if (c.a <= 0) return;
    const std::shared_ptr<Gfx::Texture> none;
    const auto& texture = sprite_ ? sprite_->texture : none;
    const Rect uv = sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1};

    if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && type_ != Type::Sliced) {
        // Shrink towards the pivot until the sprite's aspect fits.
        const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
        const Vec2 pivot = rt->pivot();
        // A square sprite in a 200 x 100 element gives 2 > 1, so the width becomes 100; with
        // pivot.x 0.5 the left edge moves in by 50 and the image stays centred.
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            // The element is the narrower of the two: at 100 x 200 with aspect 2 the height
            // becomes 50, and the 150 left over is split by pivot.y.
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }

    switch (type_) {
        case Type::Simple: batch.AddRect(texture, r, uv, c); break;
        case Type::Sliced:
            if (sprite_ && sprite_->HasBorder())
                PopulateSliced(batch, r, c);
            else
                batch.AddRect(texture, r, uv, c);
            break;
        case Type::Filled: PopulateFilled(batch, r, uv, c); break;
    }
}

// Needs a sprite; Populate checks for one first. The border's x, y, z and w are the left, bottom,
// right and top widths in texture pixels.
void Image::PopulateSliced(CanvasBatch& batch, const Rect& r, Color c) {
    const Sprite& s = *sprite_;
    // Divisor for the texture coordinates. Without a texture the sprite's own size stands in, at
    // least 1 so that nothing is divided by zero.
    const float texW = s.texture ? static_cast<float>(s.texture->Width()) : std::max(1.0f, s.rect.width);
    const float texH = s.texture ? static_cast<float>(s.texture->Height()) : std::max(1.0f, s.rect.height);
    // Borders from data may overlap or run past the region: keep them inside it.
    Vec4 px{std::max(0.0f, s.border.x), std::max(0.0f, s.border.y), std::max(0.0f, s.border.z),
            std::max(0.0f, s.border.w)};
    if (px.x + px.z > s.rect.width) {
        // Borders of 8 and 12 on a region 10 wide give k = 0.5, so 4 and 6: the middle column then
        // has no width in the texture.
        const float k = px.x + px.z > 0 ? std::max(0.0f, s.rect.width) / (px.x + px.z) : 0;
        px.x *= k;
        px.z *= k;
    }
    if (px.y + px.w > s.rect.height) {
        const float k = px.y + px.w > 0 ? std::max(0.0f, s.rect.height) / (px.y + px.w) : 0;
        px.y *= k;
        px.w *= k;
    }
    // Element units per border pixel: at 200 pixels per unit and multiplier 1 it is 0.5, so a 12
    // pixel border is drawn 6 wide. The setter keeps the multiplier at 0.01 or more, so the
    // divisor stays above zero.
    const float perPixel = 1.0f / ((s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f) / 100.0f * ppuMultiplier_);
    float left = px.x * perPixel, bottom = px.y * perPixel;
    float right = px.z * perPixel, top = px.w * perPixel;
    // Borders wider than the element shrink together so the corners still meet.
    if (left + right > r.width && left + right > 0) {
        // Only the drawn sizes shrink; px stays, so the corners still show their whole texture
        // part. Borders of 30 and 30 in a width of 40 become 20 and 20.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines per axis, for the element and for the texture; cell (col, row) lies between
    // lines col and col + 1, row and row + 1, with row 0 at the bottom.
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {s.rect.x / texW, (s.rect.x + px.x) / texW, (s.rect.xMax() - px.z) / texW, s.rect.xMax() / texW};
    const float vs[4] = {s.rect.y / texH, (s.rect.y + px.y) / texH, (s.rect.yMax() - px.w) / texH, s.rect.yMax() / texH};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            const Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            batch.AddRect(s.texture, local, uv, c);
        }
}

void Image::PopulateFilled(CanvasBatch& batch, const Rect& r, const Rect& uv, Color c) {
    const float f = fillAmount_;
    if (f <= 0) return;
    const std::shared_ptr<Gfx::Texture> none;
    const auto& texture = sprite_ ? sprite_->texture : none;
    // A full image is one quad whatever the method, which also spares the radial path its four
    // quarters.
    if (f >= 1) {
        batch.AddRect(texture, r, uv, c);
        return;
    }
    Rect part = r, partUv = uv;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            // Position and texture are cut by the same factor, so the image is uncovered and not
            // squeezed: at 0.25 a 200 wide bar draws 50 units with the first quarter of the
            // texture.
            part.width = r.width * f;
            partUv.width = uv.width * f;
            // Only 1 fills from the far edge; there the part keeps its right side fixed, so the 50
            // unit piece above starts at 150.
            if (fillOrigin_ == 1) {
                part.x = r.xMax() - part.width;
                partUv.x = uv.x + uv.width - partUv.width;
            }
            batch.AddRect(texture, part, partUv, c);
            break;
        case FillMethod::Vertical:
            part.height = r.height * f;
            partUv.height = uv.height * f;
            if (fillOrigin_ == 1) {
                part.y = r.yMax() - part.height;
                partUv.y = uv.y + uv.height - partUv.height;
            }
            batch.AddRect(texture, part, partUv, c);
            break;
        case FillMethod::Radial360: PopulateRadial(batch, r, uv, c); break;
    }
}

// The sweep runs through the four quarters around the centre. In a quarter, with s along the
// start axis and t along the next one (both 0..1), the part swept by angle phi is a right
// triangle while phi <= 45 degrees, and a rectangle plus a right triangle past it. Pieces with
// legs along the axes keep the texture mapping exact.
void Image::PopulateRadial(CanvasBatch& batch, const Rect& r, const Rect& uv, Color c) {
    const std::shared_ptr<Gfx::Texture> none;
    const auto& texture = sprite_ ? sprite_->texture : none;
    const Vec2 centre = r.Center();
    const Vec2 half{r.width * 0.5f, r.height * 0.5f};
    // A quarter turn with y up: clockwise takes bottom (0, -1) to left (-1, 0).
    auto turn = [this](Vec2 v) { return fillClockwise_ ? Vec2{v.y, -v.x} : Vec2{-v.y, v.x}; };
    Vec2 a = AxisOfOrigin(fillOrigin_);
    for (int quarter = 0; quarter < 4; ++quarter, a = turn(a)) {
        // How much of this quarter is swept. A fill of 0.6 is 2.4 quarters, so the shares are 1,
        // 1, 0.4 and then 0, which ends the loop.
        const float share = std::clamp(fillAmount_ * 4 - static_cast<float>(quarter), 0.0f, 1.0f);
        if (share <= 0) break;
        const Vec2 b = turn(a);
        // Scaling by the half size makes s = t = 1 a corner of the rectangle, so 45 degrees means
        // its diagonal even when it is not square.
        const Vec2 A = Vec2::Scale(a, half), B = Vec2::Scale(b, half);
        auto at = [&](float s, float t) { return centre + A * s + B * t; };
        // AddRightTriangle wants the neighbour along x before the one along y, and which of them
        // lies on the start axis alternates from quarter to quarter.
        const bool startHorizontal = a.y == 0;
        // A right triangle at `corner` with one neighbour along the start axis, one along the other.
        auto triangle = [&](Vec2 corner, Vec2 alongStart, Vec2 alongOther) {
            if (startHorizontal)
                batch.AddRightTriangle(texture, corner, alongStart, alongOther, r, uv, c);
            else
                batch.AddRightTriangle(texture, corner, alongOther, alongStart, r, uv, c);
        };
        if (share >= 1) {
            const Rect local = RectBetween(at(0, 0), at(1, 1));
            const Rect localUv{uv.x + (local.x - r.x) / r.width * uv.width, uv.y + (local.y - r.y) / r.height * uv.height,
                               local.width / r.width * uv.width, local.height / r.height * uv.height};
            batch.AddRect(texture, local, localUv, c);
            continue;
        }
        const float phi = share * 0.5f * kPi;
        if (phi <= 0.25f * kPi) {
            // The hand meets the outer edge s = 1 at t = tan(phi): a share of 0.4 is 36 degrees,
            // so t is about 0.73.
            triangle(at(1, 0), at(0, 0), at(1, std::tan(phi)));
        } else {
            // Past 45 degrees the hand meets the edge t = 1 at s = q instead; at 60 degrees q is
            // about 0.58. Everything from q to 1 is swept in full, and the triangle covers the
            // rest back to the centre.
            const float q = 1.0f / std::tan(phi);
            const Rect local = RectBetween(at(q, 0), at(1, 1));
            const Rect localUv{uv.x + (local.x - r.x) / r.width * uv.width, uv.y + (local.y - r.y) / r.height * uv.height,
                               local.width / r.width * uv.width, local.height / r.height * uv.height};
            batch.AddRect(texture, local, localUv, c);
            triangle(at(q, 0), at(0, 0), at(q, 1));
        }
    }
}

// Steps go through SetFillAmount, so values that run past the ends are held to 0..1.
TweenHandle Image::FillTo(float amount, float duration) {
    return Tween::To<float>(
        this, [this] { return fillAmount_; }, [this](float f) { SetFillAmount(f); }, amount, duration);
}

}  // namespace Engine
