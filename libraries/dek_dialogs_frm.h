#pragma once
// The library editor's small dialogs: chapter (TfrmSetSection), quota search (TfrmSearchDe) and navigation
// node (TfrmSetDHNode), and the port through which the editor's controller opens them.

#include "libraries/logic/dek_dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ports {
class Prompts;
}

class TfrmSetSection : public QDialog {
    Q_OBJECT
public:
    TfrmSetSection(ports::Prompts& prompts, QWidget* parent = nullptr);
    QLineEdit* edtSectionName;
    QLineEdit* edtSectionIndex;

    void accept() override; // only with both texts non-blank

private:
    ports::Prompts& prompts_;
};

class TfrmSearchDe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearchDe(QWidget* parent = nullptr);
    QComboBox* cbField;
    QLineEdit* edtText;
    QCheckBox* chkWholeLibrary;
    QCheckBox* chkExact;
};

class TfrmSetDHNode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetDHNode(QWidget* parent = nullptr);
    QLineEdit* edtMC;
    QLineEdit* edtKSBH;
    QLineEdit* edtJSBH;
};

// Each dialog is made for one use and freed after it.
class QtDekEditorDialogs : public DekEditorDialogs {
public:
    QtDekEditorDialogs(ports::Prompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}
    bool SetSection(std::string& name, std::string& index) override;
    std::optional<DeSearchRequest> SearchDe(bool wholeLibrary) override;
    bool ShowSetDHNode(TDHNodeParams& params) override;

private:
    ports::Prompts& prompts_;
    QWidget* owner_;
};
