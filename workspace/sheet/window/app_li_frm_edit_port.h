#pragma once
// The sheet's editor port over an edit control: the control's own text, caret and selection, converted
// between the control's characters and the sheet's code page 936 bytes. A text set is set whole, which the
// control does not signal as the user's edit; a typed text replaces only what differs, as the control's own
// typing does, and is not reported back as the user's edit either: the sheet holds that text already.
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
    void showTyped(const std::string& text, int caret) override;
    void amendLastEdit(const std::string& text, int caret) override;

    bool Composing() const { return composing_; }
    void SetComposing(bool on) { composing_ = on; }

private:
    QLineEdit& edit_;
    bool composing_ = false;
};
