/*
 * A single-line text field: it filters what is typed, pasted or assigned, keeps the caret and
 * shows the part of the text that fits. The text is UTF-8, but caret, limit and drawn window count
 * code points, so ByteOffset stands between them and the bytes. Edits change text_ and caret_
 * first and then call Changed, which restarts the blink, refreshes the label and tells listeners.
 * Refresh measures the text into prefixWidths_ and picks drawStart_ and drawEnd_; PlaceCaret and
 * CaretAt both read these. Focus begins in ActivateInputField and ends in DeactivateInputField,
 * which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// ---- UTF-8 ----

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point at s[i]; i moves past it. False for a malformed sequence (i moves one byte).
bool DecodeNext(std::string_view s, std::size_t& i, char32_t& out) {
    // The caller must make sure that i is inside s.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0, least = 0;
    if (b0 < 0x80) {
        out = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the count of bytes to follow, its own payload bits and the smallest
        // value that needs this length. C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9, é;
        // C0 80 would give 0, below 0x80, and is refused.
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if (!IsContinuation(b)) {
            // Only the lead byte is skipped, so the byte that broke the sequence gets its own try:
            // in C3 41 the A survives.
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are not text.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
    out = cp;
    return true;
}

// The reverse of DecodeNext, without checks of its own: callers pass code points that were decoded
// and accepted. 0xE9 is written as C3 A9.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Our text is always well formed, so code points start at every byte that is not a
// continuation byte.
std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// In "añb" code point 2 starts at byte 3, since ñ takes two. A position at or past the end gives
// the size, so a caret at the end inserts or erases there correctly.
std::size_t ByteOffset(std::string_view s, std::size_t codePoint) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (seen == codePoint) return i;
        ++seen;
    }
    return s.size();
}

// Gives 0 past the end, which Accept reads as having no neighbour.
char32_t CodePointAt(std::string_view s, std::size_t codePoint) {
    std::size_t i = ByteOffset(s, codePoint);
    if (i >= s.size()) return 0;
    char32_t cp = 0;
    return DecodeNext(s, i, cp) ? cp : 0;
}

// ---- what each content type lets in ----

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Refuses both control ranges and DEL, so line breaks and tabs cannot get into the text.
bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }
// Letters beyond ASCII for names (á, ñ, ü, ...): the Latin-1 letters and everything above,
// but not the two Latin-1 signs among them.
bool IsOtherLetter(char32_t c) { return c >= 0xC0 && c != 0xD7 && c != 0xF7; }

// ch as it goes into text at code point pos, or 0 when it is refused.
char32_t Accept(InputField::ContentType type, std::string_view text, std::size_t pos, char32_t ch) {
    using T = InputField::ContentType;
    const bool minusFirst = !text.empty() && text[0] == '-';
    switch (type) {
        case T::Standard:
        case T::Password:
            return IsPrintable(ch) ? ch : 0;
        case T::IntegerNumber:
        case T::DecimalNumber:
            // Nothing goes in front of the minus sign.
            if (pos == 0 && minusFirst) return 0;
            if (IsDigit(ch)) return ch;
            // A minus is good only at the very front; a second one there was already turned away
            // above.
            if (ch == '-') return pos == 0 ? ch : 0;
            // A comma counts as the decimal point and is stored as one, so "12,5" becomes "12.5";
            // after that both are refused.
            if (type == T::DecimalNumber && (ch == '.' || ch == ',') && text.find('.') == std::string_view::npos)
                return '.';
            return 0;
        case T::Alphanumeric:
            return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case T::Name: {
            // Both neighbours matter, because the caret may stand in the middle of the name.
            const char32_t prev = pos > 0 ? CodePointAt(text, pos - 1) : 0;
            const char32_t next = CodePointAt(text, pos);
            if (IsAsciiLetter(ch)) {
                // Capital at the start and after a space, as typed after an apostrophe, small
                // otherwise: "ANNA o'BRIEN" becomes "Anna O'Brien".
                if (pos == 0 || prev == ' ') return ch >= 'a' ? ch - ('a' - 'A') : ch;
                if (prev == '\'') return ch;
                return ch <= 'Z' ? ch + ('a' - 'A') : ch;
            }
            if (IsOtherLetter(ch)) return ch;
            // A space or apostrophe may not be put beside another one, nor at the start.
            const bool gapAround = prev == ' ' || prev == '\'' || next == ' ' || next == '\'';
            if (ch == ' ') return pos > 0 && !gapAround ? ch : 0;
            if (ch == '\'')
                return pos > 0 && !gapAround && text.find('\'') == std::string_view::npos ? ch : 0;
            return 0;
        }
    }
    return 0;
}

}  // namespace

// ---- text ----

std::size_t InputField::Length() const { return CountCodePoints(text_); }

std::string InputField::Display() const {
    // One star per code point, so caret positions mean the same in the mask as in the text.
    if (contentType == ContentType::Password) return std::string(Length(), '*');
    return text_;
}

// Builds the text anew as if it were typed from the start, so each rule sees only what was
// accepted before it: "1-2" in an integer field becomes "12".
void InputField::Assign(std::string value, bool notify) {
    std::string built;
    std::size_t count = 0;
    bool malformed = false;
    for (std::size_t i = 0; i < value.size();) {
        char32_t cp = 0;
        if (!DecodeNext(value, i, cp)) {
            malformed = true;
            continue;
        }
        // Refused characters do not use up the limit; a limit of zero or less means none.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (const char32_t ok = Accept(contentType, built, count, cp)) {
            Encode(ok, built);
            ++count;
        }
    }
    if (malformed) Log::Warning("InputField: the text had bytes that are not UTF-8; they were left out", GetName());
    caret_ = std::min(caret_, count);
    // The same text again brings no refresh and no event, which also stops a listener that writes
    // the value back from looping.
    if (built == text_) return;
    text_ = std::move(built);
    caret_ = std::min(caret_, Length());
    Changed(notify);
}

// Puts the text in at the caret and reports whether anything went in; the caller then calls
// Changed once for the whole piece. Characters go in singly because Accept judges each one against
// the text and caret left by the one before.
bool InputField::Insert(const std::string& utf8) {
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (!DecodeNext(utf8, i, cp)) continue;
        // What fits stays: the rest of a long paste is dropped, not the whole of it.
        if (characterLimit > 0 && Length() >= static_cast<std::size_t>(characterLimit)) break;
        const char32_t ok = Accept(contentType, text_, caret_, cp);
        if (!ok) continue;
        std::string encoded;
        Encode(ok, encoded);
        text_.insert(ByteOffset(text_, caret_), encoded);
        ++caret_;
        changed = true;
    }
    return changed;
}

void InputField::Changed(bool notify) {
    // Restarting the blink keeps the caret visible right after an edit. Without a world the clock
    // is not asked.
    blinkStart_ = World::CurrentOrNull() ? Time::unscaledTime() : 0.0f;
    Refresh();
    if (!notify) return;
    const std::string copy = text_;  // a listener may set the text again
    onValueChanged.Invoke(copy);
}

void InputField::SetCaretPosition(int position) {
    caret_ = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(Length())));
    blinkStart_ = World::CurrentOrNull() ? Time::unscaledTime() : 0.0f;
    Refresh();
}

// ---- editing ----

void InputField::ActivateInputField() {
    if (session_.focused || !World::CurrentOrNull()) return;
    if (!isActiveAndEnabled()) {
        // A field that is not active yet remembers the request, and OnEnable carries it out.
        session_.activateWhenEnabled = true;
        return;
    }
    session_.activateWhenEnabled = false;
    if (!IsInteractable()) return;
    EventSystem& es = EventSystem::Current();
    if (es.currentSelectedGameObject() != &gameObject()) {
        // Selecting comes back here through OnSelect.
        es.SetSelectedGameObject(&gameObject());
        // The nested call through OnSelect has normally started the session, and going on would
        // start it twice. If the selection went elsewhere, there is nothing to edit.
        if (session_.focused || es.currentSelectedGameObject() != &gameObject()) return;
    }
    session_.focused = true;
    // Kept for Cancel to go back to.
    original_ = text_;
    caret_ = Length();
    blinkStart_ = Time::unscaledTime();
    StartTextInput();
    Refresh(true);
}

void InputField::DeactivateInputField() {
    session_.activateWhenEnabled = false;
    if (!session_.focused) return;
    // Cleared before anything else runs, so a second call from a listener stops at the check above
    // and onEndEdit fires once per session.
    session_.focused = false;
    StopTextInput();
    Refresh(true);
    const std::string copy = text_;
    onEndEdit.Invoke(copy);
}

// Listeners hear onValueChanged with the old text first, and then onEndEdit.
void InputField::Cancel() {
    if (text_ != original_) {
        text_ = original_;
        caret_ = Length();
        Changed(true);
    }
    DeactivateInputField();
}

void InputField::Paste() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return;
    char* clip = SDL_GetClipboardText();
    const std::string pasted = clip ? clip : "";
    // SDL hands over the buffer, which must be released with SDL_free, so the text is copied
    // before this.
    SDL_free(clip);
    // Accept drops line breaks, so two pasted lines run together: "ab" and "cd" become "abcd".
    if (Insert(pasted)) Changed(true);
}

void InputField::StartTextInput() {
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    // Without a window the session still runs, only without SDL's text input.
    if (!device || !device->Window()) return;
    SDL_StartTextInput();
    session_.textInputStarted = true;
    // Where an input method shows its candidates: just under the field, in window pixels.
    if (const RectTransform* rt = GetComponent<RectTransform>()) {
        const Rect r = rt->WorldRect();
        // SDL counts y down from the top and the rectangle counts up: in a window 1080 high an
        // upper edge at 200 becomes 880.
        SDL_Rect area{static_cast<int>(r.x), static_cast<int>(static_cast<float>(Screen::height()) - r.yMax()),
                      static_cast<int>(r.width), static_cast<int>(r.height)};
        SDL_SetTextInputRect(&area);
    }
}

void InputField::StopTextInput() {
    // Stops only what this field itself started.
    if (!session_.textInputStarted) return;
    session_.textInputStarted = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// ---- events ----

void InputField::OnSelect() {
    Selectable::OnSelect();
    onSelect.Invoke();
    ActivateInputField();
}

void InputField::OnDeselect() {
    // Editing ends first, so onEndEdit comes before onDeselect.
    DeactivateInputField();
    Selectable::OnDeselect();
    onDeselect.Invoke();
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != 0) return;
    if (!session_.focused) ActivateInputField();
    // Activation can be refused, for instance when the field is not interactable.
    if (!session_.focused) return;
    // CaretAt reads the measured widths and the drawn window, so they must be up to date before
    // the hit test.
    Refresh();
    caret_ = CaretAt(data.position);
    blinkStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::OnSubmit() {
    // The gamepad's A (the keyboard's Return comes through OnKey).
    if (!session_.focused) ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!session_.focused) return;
    if (Insert(utf8)) Changed(true);
}

void InputField::OnKey(int key, bool down) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        // Held down, Return repeats: one submit per press.
        const bool first = down && !session_.returnHeld;
        session_.returnHeld = down;
        if (!first) return;
        // On a field that is only selected, Return starts editing and submits nothing. While
        // editing it submits and leaves the focus as it is.
        if (!session_.focused) {
            ActivateInputField();
            return;
        }
        const std::string copy = text_;
        onSubmit.Invoke(copy);
        return;
    }
    if (!down) return;
    if (!session_.focused) {
        // Selected but not editing: the arrows still move between controls.
        switch (key) {
            case SDLK_LEFT: OnMove(MoveDirection::Left); break;
            case SDLK_RIGHT: OnMove(MoveDirection::Right); break;
            case SDLK_UP: OnMove(MoveDirection::Up); break;
            case SDLK_DOWN: OnMove(MoveDirection::Down); break;
            default: break;
        }
        return;
    }
    const std::size_t length = Length();
    // Moves without touching the text, so listeners hear nothing.
    auto moveTo = [this](std::size_t at) {
        caret_ = at;
        blinkStart_ = Time::unscaledTime();
        Refresh();
    };
    switch (key) {
        case SDLK_BACKSPACE:
            if (caret_ > 0) {
                // Takes out all bytes of the code point before the caret: in "añ" with the caret
                // at 2 that is two bytes from offset 1. The caret steps back before Changed so
                // that Refresh sees a valid position.
                const std::size_t from = ByteOffset(text_, caret_ - 1);
                text_.erase(from, ByteOffset(text_, caret_) - from);
                --caret_;
                Changed(true);
            }
            break;
        case SDLK_DELETE:
            if (caret_ < length) {
                const std::size_t from = ByteOffset(text_, caret_);
                text_.erase(from, ByteOffset(text_, caret_ + 1) - from);
                Changed(true);
            }
            break;
        case SDLK_LEFT: moveTo(caret_ > 0 ? caret_ - 1 : 0); break;
        case SDLK_RIGHT: moveTo(std::min(caret_ + 1, length)); break;
        // With a single line, up and down mean its start and its end.
        case SDLK_HOME:
        case SDLK_UP: moveTo(0); break;
        case SDLK_END:
        case SDLK_DOWN: moveTo(length); break;
        case SDLK_ESCAPE: Cancel(); break;
        case SDLK_v:
            if (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI)) Paste();
            break;
        default: break;
    }
}

// ---- lifecycle ----

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh(true);
    if (session_.activateWhenEnabled) ActivateInputField();
}

void InputField::Start() { Refresh(true); }

void InputField::OnDisable() {
    // Deactivating clears a waiting request, so it is saved and put back; the field then still
    // activates when it is next enabled.
    const bool pending = session_.activateWhenEnabled;
    DeactivateInputField();
    session_.activateWhenEnabled = pending;
    // The release may not arrive while the field is off, and a stuck flag would swallow the next
    // Return.
    session_.returnHeld = false;
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // The caret hangs under the label, which can be an object outside this field, so it is removed
    // explicitly.
    if (GameObject* caret = caretObject_.Get()) Destroy(caret);
}

void InputField::LateUpdate() {
    // Catches changes made to the label from outside, such as a new width or font size; otherwise
    // it returns early.
    Refresh();
    Image* caret = caretImage_.Get();
    if (!caret) return;
    Color c = textComponent ? textComponent->color() : Color::White();
    bool on = session_.focused;
    if (on && caretBlinkRate > 0) {
        const float period = 1.0f / caretBlinkRate;
        // Visible for the first half of each period: at a rate of 2 that is 0.25 s on, 0.25 s off.
        // A rate of zero or less keeps it steady.
        on = std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5f;
    }
    if (!on) c.a = 0;
    if (caret->color() != c) caret->SetColor(c);
}

// ---- what the labels show ----

void InputField::Refresh(bool force) {
    if (Text* ph = placeholder.Get()) {
        const bool show = text_.empty();
        if (ph->enabled() != show) ph->SetEnabled(show);
    }
    Text* label = textComponent.Get();
    if (!label) return;
    const RectTransform* rt = label->GetComponent<RectTransform>();
    // Everything the layout is redone for. A change to anything else, such as the label's
    // alignment, is taken up only by a forced refresh or the next change listed here.
    Shown now{Display(), caret_, rt ? rt->size().x : 0.0f, label->fontSize(), session_.focused};
    if (!force && now == shown_) return;
    shown_ = now;

    const std::string& display = shown_.display;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < display.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(display[i]))) starts.push_back(i);
    const std::size_t n = starts.size();
    starts.push_back(display.size());
    // Entry k is the width of the first k code points, so entry 0 stays zero. In "añb" the starts
    // are 0, 1, 3 and the end 4. Each prefix is measured separately, which is why the early return
    // above matters.
    prefixWidths_.assign(n + 1, 0.0f);
    for (std::size_t k = 1; k <= n; ++k)
        prefixWidths_[k] = LayoutUtility::MeasureText(*label, std::string_view(display).substr(0, starts[k])).x;

    // A unit to spare: the label wraps at whole pixels.
    const float room = shown_.width - 1;
    auto span = [this](std::size_t a, std::size_t b) { return prefixWidths_[b] - prefixWidths_[a]; };
    if (prefixWidths_[n] <= room) {
        drawStart_ = 0;
        drawEnd_ = n;
    } else {
        // Keep the caret in view, moving the window as little as possible; not editing, the
        // text shows from its start.
        const std::size_t caret = session_.focused ? std::min(caret_, n) : 0;
        // Ten letters 10 wide, room for 50, old start 0 and caret 7: start moves to 2, where 2 to
        // 7 just fits, and end stays at 7. The last loop brings start back when there is room, as
        // after deleting at the end.
        std::size_t start = std::min(drawStart_, caret);
        while (start < caret && span(start, caret) > room) ++start;
        std::size_t end = std::max(caret, start);
        while (end < n && span(start, end + 1) <= room) ++end;
        while (start > 0 && span(start - 1, end) <= room) --start;
        drawStart_ = start;
        drawEnd_ = end;
    }
    const std::string visible = display.substr(starts[drawStart_], starts[drawEnd_] - starts[drawStart_]);
    if (label->text() != visible) label->SetText(visible);
    PlaceCaret(*label);
}

void InputField::PlaceCaret(Text& label) {
    Image* image = caretImage_.Get();
    if (!session_.focused) {
        // Hidden by its alpha, so the object is there for the next session.
        if (image && image->color().a != 0) {
            Color c = image->color();
            c.a = 0;
            image->SetColor(c);
        }
        return;
    }
    RectTransform* labelRect = label.GetComponent<RectTransform>();
    if (!labelRect) return;
    if (!image) {
        // Made the first time the field is edited, as a child of the label so that it moves with
        // it; with raycasts off, clicks do not stop at it.
        GameObject* go = GameObject::Create("Caret", &label.transform());
        go->AddComponent<RectTransform>();
        image = go->AddComponent<Image>();
        image->SetRaycastTarget(false);
        caretObject_ = go;
        caretImage_ = image;
    }
    const Rect r = labelRect->localRect();
    // The alignment number reads as a grid of three by three: the remainder is the column (left,
    // centre, right), the quotient the row (upper, middle, lower).
    const int anchor = static_cast<int>(label.alignment());
    const float visibleWidth = prefixWidths_[drawEnd_] - prefixWidths_[drawStart_];
    // The free space goes left of the text by halves: a label 200 wide with 80 of text starts 60
    // in when centred, 120 in when right aligned.
    const float startX = r.x + (r.width - visibleWidth) * static_cast<float>(anchor % 3) * 0.5f;
    const std::size_t caret = std::clamp(caret_, drawStart_, drawEnd_);
    const float x = startX + prefixWidths_[caret] - prefixWidths_[drawStart_];
    // A fixed sample with a tall letter and one that hangs below the line gives the same height
    // for any text, even an empty one.
    const float lineHeight = LayoutUtility::MeasureText(label, "Ag").y;
    float y = r.Center().y;
    if (anchor / 3 == 0) y = r.yMax() - lineHeight * 0.5f;
    if (anchor / 3 == 2) y = r.y + lineHeight * 0.5f;
    RectTransform* caretRect = image->GetComponent<RectTransform>();
    caretRect->SetSizeDelta({caretWidth, lineHeight});
    caretRect->SetAnchoredPosition({x - r.Center().x, y - r.Center().y});
    image->SetColor(label.color());  // shown at once after each change; LateUpdate blinks it
}

std::size_t InputField::CaretAt(Vec2 screenPoint) const {
    const Text* label = textComponent.Get();
    const RectTransform* rt = label ? label->GetComponent<RectTransform>() : nullptr;
    // Before the first measurement there is nothing to compare with, so the caret goes to the end.
    if (!rt || prefixWidths_.empty()) return Length();
    const Vec2 local = rt->LocalToCanvas().Inverse().Apply(screenPoint);
    const Rect r = rt->localRect();
    const float visibleWidth = prefixWidths_[drawEnd_] - prefixWidths_[drawStart_];
    // Must stay the same formula as in PlaceCaret, or clicks and the drawn caret drift apart.
    const float startX =
        r.x + (r.width - visibleWidth) * static_cast<float>(static_cast<int>(label->alignment()) % 3) * 0.5f;
    // Adding the hidden part's width puts the point on the same scale as prefixWidths_.
    const float along = local.x - startX + prefixWidths_[drawStart_];
    std::size_t best = drawStart_;
    // Picks the nearest gap between letters within the visible part, the left one on a tie: with
    // gaps at 0, 10 and 20, a point at 15 gives 10 and one at 16 gives 20.
    for (std::size_t k = drawStart_; k <= drawEnd_; ++k)
        if (std::abs(prefixWidths_[k] - along) < std::abs(prefixWidths_[best] - along)) best = k;
    return best;
}

}  // namespace Engine
