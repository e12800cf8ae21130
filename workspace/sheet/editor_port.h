#pragma once
// The text, caret and selection of one in-place editor. They live in one place only: the edit control
// when the sheet has a window, a TextEditorPort otherwise (tests, benches). The sheet reads and edits them
// through this port and keeps no copy. Texts are code page 936; positions count bytes of that text.

#include <string>

namespace sheet {

class EditorPort {
public:
    virtual ~EditorPort() = default;

    virtual std::string text() const = 0;
    // The caret, or the start of the selection when there is one.
    virtual int caret() const = 0;
    // The bytes selected after caret().
    virtual int selLength() const = 0;
    // The whole text, the caret at `caret` (clamped), nothing selected.
    virtual void setText(const std::string& text, int caret) = 0;
    // Selects `length` bytes from `start` (both clamped); length 0 only moves the caret.
    virtual void select(int start, int length) = 0;
    // The text as the user's typing left it: a control puts it in as its own typing does where it can (keeping
    // its undo steps), otherwise as setText.
    virtual void showTyped(const std::string& text, int caret) { setText(text, caret); }
    // The text as the control's own last change, amended by the program, leaves it: a control that keeps undo
    // steps makes the change and the amendment one step, otherwise as setText.
    virtual void amendLastEdit(const std::string& text, int caret) { setText(text, caret); }

    // The selected text, or nothing.
    std::string selectedText() const;
    // Puts `text` over the selection, or at the caret; the caret follows it, less `caretBack` bytes.
    void replaceSelection(const std::string& text, int caretBack = 0);
};

// The port without a control: a plain text with its caret and selection.
class TextEditorPort final : public EditorPort {
public:
    std::string text() const override { return text_; }
    int caret() const override { return caret_; }
    int selLength() const override { return selLength_; }
    void setText(const std::string& text, int caret) override;
    void select(int start, int length) override;

private:
    std::string text_;
    int caret_ = 0;
    int selLength_ = 0;
};

} // namespace sheet
