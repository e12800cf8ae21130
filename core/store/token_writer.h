#pragma once
// Writes a list as the token stream of the object-store format: the header, then the list block with
// field tables, object values and nested lists, in one pass.

#include "core/store/buffer_stream.h"

#include <cstdint>
#include <string_view>

class tzqlist;
class TZqOb;
class TZqClass;
class TProgressDisplay;

class TTokenWriter {
public:
    // progress may be null; it advances by one per object written (attribute objects included).
    TTokenWriter(TBufferStream& out, TProgressDisplay* progress) : out_(out), progress_(progress) {}

    void WriteHeader(const tzqlist& list, std::int32_t recordCount);
    // A null list is written as an absent list.
    void WriteListBlock(const tzqlist* list);
    // One byte that readers never reach (it follows the top list block).
    void WritePadding();
    std::uint64_t Written() const { return written_; }

private:
    void WriteFieldTable(const TZqClass& cls);
    void WriteObValues(const TZqOb& ob, std::string_view ownerClass);

    void Bytes(const void* data, std::size_t count)
    {
        out_.Write(data, count);
        written_ += count;
    }
    void Slot(std::string_view text);
    void Int32(std::int32_t v);
    void Double(double v);
    void String(std::string_view text);
    void Enumeration(std::string_view name);

    TBufferStream& out_;
    TProgressDisplay* progress_;
    std::uint64_t written_ = 0;
};
