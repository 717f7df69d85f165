/*
 * Edits one line of text that is stored as UTF-8 but decoded for each edit, so the caret and the
 * limit count code points, not bytes. Clicking or selecting starts an edit, Update applies the
 * keys while it lasts, and LateUpdate copies the result to the visible text and placeholder.
 * Changes to the text are announced through onValueChanged.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
int Length(const std::string& s) { return static_cast<int>(utf8::Decode(s).size()); }
} // namespace

void InputField::SetText(const std::string& t) {
    std::u32string cps = utf8::Decode(t);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(characterLimit);
    std::string clipped = utf8::Encode(cps);
    // Setting the same text again notifies nobody, so a listener that writes the value back does
    // not loop.
    if (clipped == text_) return;
    text_ = clipped;
    caret_ = std::min(caret_, Length(text_));
    Changed();
}

void InputField::SetCaretPosition(int c) { caret_ = std::clamp(c, 0, Length(text_)); }

void InputField::Changed() { onValueChanged.Invoke(text_); }

void InputField::ActivateInputField() {
    // A click and a selection can both arrive here; the second must not replace original_, which
    // Escape restores.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    caret_ = Length(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns early and one edit ends with one
    // notification.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Insert(const std::string& typed) {
    std::u32string cps = utf8::Decode(text_);
    std::u32string add;
    for (char32_t c : utf8::Decode(typed))
        if (c >= 0x20 && c != 0x7F) add.push_back(c); // control characters are keys, not text
    // Keeps what still fits: with a limit of 10 and 8 characters present, 5 typed ones are cut to
    // 2. Text already over the limit leaves room for none.
    if (characterLimit > 0) add.resize(std::min<size_t>(add.size(), std::max(0, characterLimit - static_cast<int>(cps.size()))));
    if (add.empty()) return;
    cps.insert(static_cast<size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    text_ = utf8::Encode(cps);
    Changed();
}

void InputField::Erase(int from, int count) {
    std::u32string cps = utf8::Decode(text_);
    // Delete with the caret at the end arrives with from equal to the length and does nothing.
    if (from < 0 || count <= 0 || from >= static_cast<int>(cps.size())) return;
    cps.erase(static_cast<size_t>(from), static_cast<size_t>(count));
    text_ = utf8::Encode(cps);
    caret_ = from;
    Changed();
}

void InputField::Update() {
    if (!focused_) return;
    // A field disabled during an edit ends it and keeps the text typed so far.
    if (!IsInteractable()) return DeactivateInputField();
    scene()->Service<KeyboardFocus>().Claim();
    InputState& in = scene()->input();
    if (in.GetKeyDown(KeyCode::Escape)) {
        if (text_ != original_) {
            text_ = original_;
            Changed();
        }
        caret_ = Length(text_);
        return DeactivateInputField();
    }
    if (!in.typedText().empty()) Insert(in.typedText());
    if (in.GetKeyDown(KeyCode::Backspace) && caret_ > 0) Erase(caret_ - 1, 1);
    if (in.GetKeyDown(KeyCode::Delete)) Erase(caret_, 1);
    if (in.GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (in.GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (in.GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (in.GetKeyDown(KeyCode::End)) caret_ = Length(text_);
    if (in.GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
        // The edit has already ended, so a deselect caused here sends no second onEndEdit. The
        // check leaves the selection alone if an onSubmit listener has moved it elsewhere.
        if (EventSystem* es = EventSystem::Current(*scene()); es && es->selected() == gameObject()) es->SetSelected(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Claims again because focus may have been gained after this field's Update ran in this frame.
    if (focused_) scene()->Service<KeyboardFocus>().Claim();
    if (Text* t = textComponent.Get()) {
        // Typed markup should appear as plain characters.
        t->richText = false;
        t->text = text_;
        // Blink twice a second while focused.
        bool on = focused_ && static_cast<long long>(scene()->time().unscaledTime * 2.0) % 2 == 0;
        t->caretIndex = on ? caret_ : -1;
    }
    if (Graphic* p = placeholder.Get()) p->SetCrossFadeAlpha(text_.empty() ? 1.0f : 0.0f);
}

} // namespace engine
