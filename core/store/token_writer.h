#pragma once
// Writes a list as the token stream of the object-store format into memory: the header, then the list block
// with field tables, object values and nested lists, in one pass that also counts the records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class tzqlist;
class TZqOb;
class TZqClass;
class TProgressDisplay;

class TTokenWriter {
public:
    // progress may be null; it advances by one per object written (attribute objects included).
    explicit TTokenWriter(TProgressDisplay* progress) : progress_(progress) {}

    // The header's record count: the one given, or (nothing) the records this writer goes on to write,
    // filled in by TakeStream.
    void WriteHeader(const tzqlist& list, std::optional<std::int32_t> recordCount);
    // A null list is written as an absent list.
    void WriteListBlock(const tzqlist* list);
    // One byte that readers never reach (it follows the top list block).
    void WritePadding();
    std::uint64_t Written() const { return out_.size(); }
    // Items written in every list, attribute objects not counted (GetMaxRecord of the list written).
    std::int32_t Records() const { return records_; }
    // The stream written, its header's record count filled in.
    std::string TakeStream();

private:
    void WriteFieldTable(const TZqClass& cls);
    void WriteObValues(const TZqOb& ob, std::string_view ownerClass);

    void Bytes(const void* data, std::size_t count) { out_.append(static_cast<const char*>(data), count); }
    void Slot(std::string_view text);
    void Int32(std::int32_t v);
    void Double(double v);
    void String(std::string_view text);
    void Enumeration(std::string_view name);

    std::string out_;
    TProgressDisplay* progress_;
    std::int32_t records_ = 0;
    int attributeDepth_ = 0; // inside an attribute object nothing counts as a record
    std::optional<std::size_t> recordCountAt_; // where the header's count waits for the records
};
