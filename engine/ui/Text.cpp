/*
 * Lays text out as glyph quads in device pixels and adds them to the canvas batch in canvas units,
 * aligned within the element's rectangle. PreferredSize and Populate both go through MakeKey, so
 * for the same scale and width the measured text wraps like the drawn text. Populate keeps its
 * glyphs until the key changes; colour is not in the key, so recolouring needs no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/gfx/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Both helpers rely on the anchors being numbered row by row from the top left: 5 gives column 2,
// row 1, the middle right.
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 top, 1 middle, 2 bottom

Gfx::TextStyle StyleOf(const std::string& font, int pixelSize, bool bold, int wrapWidth, int align, float spacing) {
    Gfx::TextStyle style;
    style.fontPath = font;
    style.pixelSize = pixelSize;
    style.bold = bold;
    style.wrapWidth = wrapWidth;
    style.align = align;
    style.lineSpacing = spacing;
    return style;
}

// Sets a field and marks the layout when the value is new.
template <class T>
void Change(T& field, T value) {
    // Setting the same text every frame therefore costs no layout.
    if (field == value) return;
    field = std::move(value);
    LayoutUtility::MarkLayoutDirty();
}

}  // namespace

void Text::SetText(std::string text) { Change(text_, std::move(text)); }
void Text::SetFontSize(int size) { Change(fontSize_, size < 1 ? 1 : size); }
void Text::SetBold(bool b) { Change(bold_, b); }
void Text::SetWrap(bool w) { Change(wrap_, w); }
void Text::SetLineSpacing(float s) { Change(lineSpacing_, s > 0 ? s : 1.0f); }
void Text::SetFontPath(std::string path) { Change(fontPath_, std::move(path)); }
void Text::OnEnable() {
    Graphic::OnEnable();
    // Text that appears or vanishes can change the space its neighbours get.
    LayoutUtility::MarkLayoutDirty();
}
void Text::OnDisable() {
    Graphic::OnDisable();
    LayoutUtility::MarkLayoutDirty();
}

Text::Key Text::MakeKey(float scaleFactor, float rectWidth) const {
    Key k;
    k.text = text_;
    k.font = fontPath_;
    k.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scaleFactor)));
    // 0 means no wrapping, so a wrapped text in a very narrow rectangle gets at least 1. The small
    // addition keeps a product such as 149.9999 from losing a pixel to floor.
    k.wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(rectWidth * scaleFactor + 1e-3f))) : 0;
    k.align = HorizontalOf(alignment_);
    k.bold = bold_;
    k.lineSpacing = lineSpacing_;
    return k;
}

// Wrapped text is measured at the rectangle's present width, so the width must be settled before
// the height means anything.
Vec2 Text::PreferredSize() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Canvas* c = rt ? rt->rootCanvas() : nullptr;
    const float scale = c ? c->scaleFactor() : 1.0f;
    const Key k = MakeKey(scale, rt ? rt->localRect().width : 0);
    const Vec2 px = Gfx::TextRasterizer::Instance().Measure(
        k.text, StyleOf(k.font, k.pixelSize, k.bold, k.wrapWidth, k.align, k.lineSpacing));
    return px / scale;
}

void Text::Populate(CanvasBatch& batch) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || text_.empty() || color_.a <= 0) return;
    const Rect r = rt->localRect();
    const float scale = batch.scaleFactor() > 0 ? batch.scaleFactor() : 1.0f;
    Key key = MakeKey(scale, r.width);
    // An unchanged key is not enough: glyphs that are no longer valid are laid out again too.
    if (!(key == cachedKey_) || !glyphs_ || !glyphs_->IsValid()) {
        glyphs_ = Gfx::TextRasterizer::Instance().LayOutGlyphs(
            key.text, StyleOf(key.font, key.pixelSize, key.bold, key.wrapWidth, key.align, key.lineSpacing));
        cachedKey_ = std::move(key);
    }
    if (!glyphs_ || glyphs_->width <= 0 || glyphs_->height <= 0) return;

    const float w = static_cast<float>(glyphs_->width) / scale, h = static_cast<float>(glyphs_->height) / scale;
    // y is the block's bottom edge and grows upwards. In a rectangle 100 high from 0, a block 30
    // high sits at 70 for top, 35 for middle and 0 for bottom.
    float x = r.x, y = r.yMax() - h;
    switch (HorizontalOf(alignment_)) {
        case 1: x = r.x + (r.width - w) * 0.5f; break;
        case 2: x = r.xMax() - w; break;
        default: break;
    }
    switch (VerticalOf(alignment_)) {
        case 1: y = r.y + (r.height - h) * 0.5f; break;
        case 2: y = r.y; break;
        default: break;
    }
    // On an unturned element, land the texels on whole pixels so the glyphs stay crisp (the
    // glyph boxes are whole pixels from the text's corner).
    const Affine2D& m = batch.toCanvas();
    if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f && m.a != 0 && m.d != 0) {
        // Snaps the top left corner, from which the glyph boxes are measured. The shift is found
        // in canvas space and divided by the scale to return to local units: 10.3 with m.a of 2
        // moves x by -0.15.
        const Vec2 p = m.Apply({x, y + h});
        x += (std::round(p.x) - p.x) / m.a;
        y += (std::round(p.y) - p.y) / m.d;
    }
    const float top = y + h;
    for (const Gfx::TextGlyphs::Quad& g : glyphs_->quads) {
        // Glyph boxes count downwards from the top, local space upwards. With scale 2 and top 50,
        // a box at y 4 and 16 high gets its bottom at 50 - 20 / 2 = 40 and a height of 8.
        const Rect local{x + g.rect.x / scale, top - (g.rect.y + g.rect.height) / scale, g.rect.width / scale,
                         g.rect.height / scale};
        batch.AddRect(g.texture, local, g.uv, color_, Gfx::QuadMaterial::Text);
    }
}

}  // namespace Engine
