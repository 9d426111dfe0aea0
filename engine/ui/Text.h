#pragma once
// A UI text label: UTF-8, one font size, optionally bold, aligned inside its rectangle and
// wrapped at its width. The glyphs are rasterised at fontSize x the canvas scale factor, so
// they stay sharp on any screen, and drawn as one quad each from the shared glyph atlas, so
// labels batch with each other; the layout is kept until the text, the style or the width
// in pixels changes. Text taller than the rectangle runs past it (top-aligned text down,
// bottom-aligned up).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine::Gfx {
struct TextGlyphs;
}  // namespace Engine::Gfx

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // The setters below mark the layout dirty when they change the label's size.
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool b);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Wrap at the rectangle's width (on by default); off, lines run as long as they are.
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // A font file; empty = the engine's default face.
    const std::string& fontPath() const { return fontPath_; }
    void SetFontPath(std::string path);

    // A label switched on or off changes its element's preferred size.
    void OnEnable() override;
    void OnDisable() override;

    // Size of the laid-out text in canvas units (wrapped at the current width when wrapping).
    Vec2 PreferredSize() const;

    void Populate(CanvasBatch& batch) override;

private:
    struct Key {
        std::string text, font;
        int pixelSize = 0, wrapWidth = 0, align = 0;
        bool bold = false;
        float lineSpacing = 1;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float scaleFactor, float rectWidth) const;

    std::string text_;
    int fontSize_ = 32;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    std::string fontPath_;

    Key cachedKey_;
    std::shared_ptr<const Gfx::TextGlyphs> glyphs_;
};

}  // namespace Engine
