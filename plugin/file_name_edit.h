#pragma once
// A file-name field with a browse button beside it that opens a file dialog for it.

#include "core/ports/prompts.h"

#include <QWidget>

#include <string>

class QLineEdit;
class QToolButton;

class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Open, Save };

    // filter: the class library's filter text (code page 936); defaultExt without the dot.
    TFileNameEdit(Mode mode, std::string filter, std::string defaultExt, ports::Prompts& prompts,
                  QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* browseButton() const { return browse_; }

private:
    void browse();

    Mode mode_;
    std::string filter_, defaultExt_;
    ports::Prompts& prompts_;
    QLineEdit* edit_;
    QToolButton* browse_;
};
