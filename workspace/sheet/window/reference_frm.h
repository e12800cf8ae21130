#pragma once
// "引用选择": the items of the reference part, one of which the expression editor inserts as a variable.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QListWidget;

class TRefeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TRefeFrm(QWidget* owner = nullptr);

    QListWidget* RefNlb = nullptr;

    // Fills the list with the names (code page 936) and selects the first.
    void SetNames(const std::vector<std::string>& names);
    // Shows the dialog modally: the selected entry's index on OK (-1 for an empty list), nothing on Cancel.
    static std::optional<int> Choose(QWidget* owner, const std::vector<std::string>& names);
};
