#pragma once
// The one-line editor the calculation sheet lays over a grid cell. Its text line sits at the top, centre or
// bottom of the box, shifted by ADJustLeft / ADJustTop pixels, so the typed text lands where the grid draws
// the cell's text; Enter and Esc can be consumed, optionally moving the focus on.
//
// Keys run in this order: OnKeyDown (the key), then the character step that may swallow Enter or Esc, then
// OnKeyPress (the character as it stands). Clearing the key in OnKeyDown stops the edit's own key handling
// but not the character; clearing the character stops it from reaching the text. Up and Down never reach the
// box's parent.

#include "core/view/wisp_rect.h"

#include <QLineEdit>

#include <functional>

namespace wisp {
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TKeySet : unsigned { ksReturn = 1u, ksEscape = 2u };
using TKeySets = unsigned; // a set of TKeySet bits
} // namespace wisp

class TWispEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TWispEdit(QWidget* parent = nullptr);

    wisp::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(wisp::TAlignment Value);
    wisp::TTextLayout Layout() const { return layout_; }
    void SetLayout(wisp::TTextLayout Value);
    wisp::TKeySets Keys() const { return keys_; }
    void SetKeys(wisp::TKeySets Value) { keys_ = Value; }
    int ADJustLeft() const { return adjLeft_; }
    void SetADJustLeft(int Value);
    int ADJustTop() const { return adjTop_; }
    void SetADJustTop(int Value);
    bool EnterToNextDlgCtl() const { return enterToNext_; }
    void SetEnterToNextDlgCtl(bool Value) { enterToNext_ = Value; }
    // A flat border counts 6 pixels, a raised one 8 (only with a frame).
    bool Ctl3D() const { return ctl3d_; }
    void SetCtl3D(bool Value);

    // Moves and resizes the box, then places the text line again, also when nothing changed.
    void SetBounds(int Left, int Top, int Width, int Height);
    // Places the text line when the box has a parent; nothing otherwise.
    void UpdateRect();
    // The text rectangle last placed, in the box's client coordinates.
    wisp::TRectI EditRect() const { return editRect_; }

    // Key is a Qt key code; setting it to 0 skips the edit's own handling of the key.
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // Key is the character (13 Enter, 27 Esc); setting it to 0 keeps it from the text.
    std::function<void(QChar& Key)> OnKeyPress;

protected:
    virtual void SetEditRect();
    // The character step: swallows Enter and Esc as Keys says, then runs OnKeyPress.
    virtual void KeyPress(QChar& Key);

    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab leave the box for the window's next or previous control, whatever the control the box
    // sits on does with those keys itself.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyAlignment();

    wisp::TAlignment alignment_ = wisp::taLeftJustify;
    wisp::TTextLayout layout_ = wisp::TTextLayout::tlTop;
    wisp::TKeySets keys_ = wisp::ksReturn;
    int adjLeft_ = 0;
    int adjTop_ = 0;
    bool enterToNext_ = false;
    bool ctl3d_ = true;
    wisp::TRectI editRect_;
};
