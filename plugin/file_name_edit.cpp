/*
 * A line edit with a "..." button beside it, with no margins or spacing between them. The button
 * opens the Prompts open or save dialog, depending on the mode, with the filter and default
 * extension, starting from the folder and name now typed in the field. A chosen path replaces the
 * field's text.
 */
#include "plugin/file_name_edit.h"

#include "platform/qt_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFileNameEdit::TFileNameEdit(Mode mode, std::string filter, std::string defaultExt, ports::Prompts& prompts,
                             QWidget* parent)
    : QWidget(parent), mode_(mode), filter_(std::move(filter)), defaultExt_(std::move(defaultExt)), prompts_(prompts)
{
    edit_ = new QLineEdit(this);
    browse_ = new QToolButton(this);
    browse_->setText(QStringLiteral("..."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(browse_);
    connect(browse_, &QToolButton::clicked, this, &TFileNameEdit::browse);
}

QString TFileNameEdit::text() const { return edit_->text(); }

void TFileNameEdit::setText(const QString& text) { edit_->setText(text); }

void TFileNameEdit::browse()
{
    ports::FileDialogSpec spec;
    spec.filter = filter_;
    spec.defaultExt = defaultExt_;
    // An empty field leaves the dialog's starting folder and name unset; a relative name is
    // resolved against the current directory.
    if (!edit_->text().isEmpty()) {
        const QFileInfo current(edit_->text());
        spec.initialDir = platform::toPath(current.absolutePath());
        spec.fileName = platform::toPath(current.fileName());
    }
    const auto chosen = mode_ == Mode::Open ? prompts_.openFile(spec) : prompts_.saveFile(spec);
    // Cancelling leaves the field's text as it was.
    if (chosen)
        edit_->setText(platform::fromPath(*chosen));
}
