#pragma once
// A one-line text entry. Selecting it (a click, Tab, a gamepad or Select()) starts editing:
// SDL text input runs while a window exists, typed text comes from the event system as
// UTF-8, and the keyboard belongs to the field (Backspace, Delete, Left/Right, Home/End,
// Up/Down to the start or the end, Return, Escape, Ctrl+V pastes). Editing never splits a
// character: positions and the character limit count code points.
//
// Return raises onSubmit and editing goes on, so the Return release that follows still
// finds the field being edited (prompts submit on that release). Editing ends when the
// field loses the selection, is switched off, or on Escape, which first puts back the text
// the edit started with; onEndEdit tells each end. Typing, Backspace and SetText raise
// onValueChanged.
//
// The content type filters what can be typed or set: whole and decimal numbers (a leading
// minus; one point, a comma counts as the point), letters and digits, names (words start
// with a capital, single spaces and one apostrophe), or anything printable, shown as
// asterisks for a password. The label shows the part of the text around the caret when the
// whole does not fit; the placeholder label shows while the text is empty.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class GameObject;
class Image;
class Text;

class InputField : public Selectable, public ISubmitHandler, public ITextInputHandler, public IKeyHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };

    std::string text() const { return text_; }
    // Filtered by the content type and the character limit like typed text; raises
    // onValueChanged when the text changes.
    void SetText(std::string value) { Assign(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Assign(std::move(value), false); }

    // The label that shows the text, and the one shown while it is empty.
    Ref<Text> textComponent, placeholder;
    // Most characters (code points) the text may hold; 0 = no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    // Blinks per second of the caret (0 = steady) and its width in canvas units. The caret
    // takes the label's colour.
    float caretBlinkRate = 0.85f;
    float caretWidth = 2;

    Event<const std::string&> onValueChanged, onSubmit, onEndEdit;
    Event<> onSelect, onDeselect;

    bool isFocused() const { return session_.focused; }
    // Selects the field and starts editing, when it is interactable; asked while the field
    // is switched off, it starts once the field is on again (a prompt readied before it shows).
    void ActivateInputField();
    // Ends editing (onEndEdit); the field stays selected.
    void DeactivateInputField();
    // The caret in code points from the start of the text.
    int caretPosition() const { return static_cast<int>(caret_); }
    void SetCaretPosition(int position);

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnSubmit() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(int sdlKeycode, bool down) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Assign(std::string value, bool notify);
    // Inserts what passes the filter at the caret; true when the text changed.
    bool Insert(const std::string& utf8);
    void Changed(bool notify);
    void Cancel();
    void Paste();
    std::size_t Length() const;
    std::string Display() const;
    void StartTextInput();
    void StopTextInput();
    // Brings the labels and the caret up to date (cheap when nothing changed).
    void Refresh(bool force = false);
    void PlaceCaret(Text& label);
    std::size_t CaretAt(Vec2 screenPoint) const;

    std::string text_;
    std::string original_;    // the text when editing started (Escape puts it back)
    std::size_t caret_ = 0;   // code points
    float blinkStart_ = 0;
    // An edit in progress belongs to this object: a copy starts without one.
    struct Session {
        bool focused = false;
        bool textInputStarted = false;
        bool returnHeld = false;
        bool activateWhenEnabled = false;
        Session() = default;
        Session(const Session&) {}
        Session& operator=(const Session&) { return *this; }
    } session_;

    // What the label shows: code points [drawStart_, drawEnd_) of the display text, and
    // prefixWidths_[i] = width of its first i code points.
    std::size_t drawStart_ = 0, drawEnd_ = 0;
    std::vector<float> prefixWidths_;
    struct Shown {
        std::string display;
        std::size_t caret = 0;
        float width = -1;
        int fontSize = 0;
        bool focused = false;
        bool operator==(const Shown&) const = default;
    } shown_;
    Ref<GameObject> caretObject_;
    Ref<Image> caretImage_;
};

}  // namespace Engine
