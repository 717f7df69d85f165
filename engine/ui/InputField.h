// A single line of editable text. A press selects it; while it has the keyboard, typed text goes
// in at the caret, Backspace/Delete remove, Left/Right/Home/End move the caret, Return submits
// (onSubmit, then the edit ends), Escape restores the text from before the edit and ends it.
// Every ended edit, also by pressing elsewhere, notifies onEndEdit with the final text.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Weak<Text> textComponent;
    Weak<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;    // 0: unlimited
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; } // in characters
    void SetCaretPosition(int c);

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Insert(const std::string& typed);
    void Erase(int from, int count);
    void Changed();

    std::string text_;
    std::string original_;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace engine
