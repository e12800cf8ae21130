#pragma once
// The records a report pulls: a cursor over rows filled completely before the report starts. Field names
// are matched without case; every value is code page 936 text.

#include <string>
#include <string_view>
#include <vector>

namespace report {

class ReportDataset {
public:
    virtual ~ReportDataset() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(std::string_view name) const = 0;
    // The named field of the record at the cursor; empty for a field the record does not set.
    virtual std::string field(std::string_view name) const = 0;
};

// Rows of texts under a list of field names.
class TableDataset : public ReportDataset {
public:
    explicit TableDataset(std::vector<std::string> fieldNames) : names_(std::move(fieldNames)) {}

    void addRow(std::vector<std::string> values) { rows_.push_back(std::move(values)); }
    std::size_t rowCount() const { return rows_.size(); }

    void first() override { cursor_ = 0; }
    void next() override { ++cursor_; }
    bool eof() const override { return cursor_ >= rows_.size(); }
    bool hasField(std::string_view name) const override { return indexOf(name) >= 0; }
    std::string field(std::string_view name) const override;

private:
    int indexOf(std::string_view name) const;

    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> rows_;
    std::size_t cursor_ = 0;
};

} // namespace report
