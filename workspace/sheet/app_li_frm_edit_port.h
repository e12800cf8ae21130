#pragma once
// The sheet's editor port over an edit control: the control's own text, caret and selection, converted
// between the control's characters and the sheet's code page 936 bytes. A new text that only puts a text over
// the selection goes in as typing does (the control's textEdited follows, with the text the sheet already
// holds); any other is set whole, which the control does not signal as the user's edit.
// While an input method composes in the control, the program leaves its text and caret alone.

#include "workspace/sheet/editor_port.h"

class QLineEdit;

class TEditControlPort final : public sheet::EditorPort {
public:
    explicit TEditControlPort(QLineEdit& edit) : edit_(edit) {}

    std::string text() const override;
    int caret() const override;
    int selLength() const override;
    void setText(const std::string& text, int caret) override;
    void select(int start, int length) override;

    bool Composing() const { return composing_; }
    void SetComposing(bool on) { composing_ = on; }

private:
    QLineEdit& edit_;
    bool composing_ = false;
};
