#pragma once
// TColorBox: a drop-down list of colours, each with a swatch and its Chinese name: the class library's standard
// and extended colours and the system colours, and, when asked for, "无" (no colour) and an entry that picks
// any colour. A colour not in the list (read from a settings file) is added as an entry of its own, named by
// its colour text, and kept as it is. The box is as wide as its longest entry.

#include "core/globals/global_var.h"

#include <QComboBox>

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr, bool noneAndCustom = false);

    TColor Selected() const;
    void Select(TColor colour);

private:
    int indexOf(TColor colour) const;
    int addColour(TColor colour, const QString& name);
    void pickCustom(int index);

    int customIndex_ = -1;
    int lastIndex_ = 0;
};
