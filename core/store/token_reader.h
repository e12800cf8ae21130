#pragma once
// Reads the token stream of the object-store format from memory. Every read is bounds-checked: a value
// that would reach past the data ends the data. Inside a list's items that ends the list (the items read
// so far stay, the cut object as far as it was read, and the load is marked partial); anywhere else in a
// list block it is damage ("ReadFieldValue 错误!"). Nothing is allocated by
// a count or length the data claim; nesting is limited so that damaged data cannot exhaust the stack.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class tzqlist;
class TZqOb;
class TZqClass;
struct TZqProp;
class TProgressDisplay;
class TBlockPrefetch;

class TTokenReader {
public:
    explicit TTokenReader(std::string_view data);

    enum class HeaderResult { Ok, Rejected, Refused };
    // Called once the whole header was read and found sound, with its password in list.Password; false
    // refuses the load.
    using PasswordCheck = std::function<bool(tzqlist&)>;

    // Reads the header into list.Password and list.FileVersion. recordCount is set when the header has
    // one (the newer form). The whole header is read before the password is checked; rejected, without a
    // password asked, when its password or version slot claims more than 14 bytes, when it does not close
    // with EndHead, for a negative record count and for a header cut short.
    HeaderResult ReadHeader(tzqlist& list, const PasswordCheck& check, std::optional<std::int32_t>& recordCount);
    // Reads one list block into the list: false when the block is rejected; StoreError (ReadFailed,
    // "ReadFieldValue 错误!") when it is damaged, every object read so far staying in its list.
    bool ReadFromStream(tzqlist& list);

    void SetProgress(TProgressDisplay* progress) { progress_ = progress; }
    // List blocks read ahead by helper threads, adopted where this reader meets them.
    void SetPrefetch(TBlockPrefetch* prefetch) { prefetch_ = prefetch; }

    // For a helper thread: reads the list block at `at` into `into`. True when the block was read whole
    // and cleanly (no damage, nothing cut or rejected, no object without bytes, no list inside an item),
    // so that reading it in place would give the same; Position() is then the end of the block.
    bool ReadAhead(std::size_t at, tzqlist& into);
    // Objects read by the last ReadAhead (items and attribute objects).
    int Steps() const { return steps_; }
    // While *stop is set, ReadAhead gives up at the next object.
    void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
    // A list ended before its declared item count, the data ended early, or a nested block was rejected.
    bool Partial() const { return partial_; }
    std::size_t Position() const { return pos_; }

    static constexpr int MaxDepth = 64;
    // Model classes store a few dozen properties; a longer field table is damage.
    static constexpr std::size_t MaxFields = 1024;

private:
    struct Field {
        std::string Name;
        std::int32_t Code;
    };
    // How one field's value is read: its type code and the property that takes it (null: read and
    // discarded).
    struct Value {
        std::int32_t Code;
        const TZqProp* Prop;
    };
    // A field table, and its values bound to a class's properties.
    struct Table {
        std::vector<Field> Fields;
        std::vector<Value> Values;
    };
    struct DataEnded {};
    struct GaveUp {}; // reading ahead met what only the reader in place may read

    bool ReadBlock(tzqlist& list, int depth);
    void ReadFieldNames(Table& table);
    void Bind(Table& table, const TZqClass* cls);
    void ReadAttribute(tzqlist& list, const Table& table, int depth);
    void ReadItems(tzqlist& list, const TZqClass& cls, const Table& table, std::int32_t declared, int start,
                   int depth);
    bool PeekEndHead();
    // Reads one object's values into ob (null: skip). False when a nested block was rejected; sets
    // `error` when a value is bad (the object ends there).
    bool ReadObValues(TZqOb* ob, const Table& table, int depth, bool& error);

    void Step();
    // Adopts the block read ahead at the position into the list property; false when there is none.
    bool AdoptBlock(const TZqProp& p, TZqOb& ob);
    [[noreturn]] void EndOfData();
    void Need(std::size_t count)
    {
        if (data_.size() - pos_ < count) [[unlikely]]
            EndOfData();
    }
    std::string_view Bytes(std::size_t count)
    {
        Need(count);
        const std::string_view view(data_.data() + pos_, count);
        pos_ += count;
        return view;
    }
    std::string_view Slot();
    bool TrySlot(std::string_view& text);
    // Whether the slot at the current position claims no more than the 14 text bytes a slot holds.
    bool SlotIsSound() const;
    std::int32_t Int32()
    {
        std::int32_t v;
        std::memcpy(&v, Bytes(sizeof v).data(), sizeof v);
        return v;
    }
    double Double()
    {
        double v;
        std::memcpy(&v, Bytes(sizeof v).data(), sizeof v);
        return v;
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    std::size_t emptyObjectBudget_;
    TProgressDisplay* progress_ = nullptr;
    TBlockPrefetch* prefetch_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    int steps_ = 0;
    bool readingAhead_ = false;
    bool partial_ = false;
};
