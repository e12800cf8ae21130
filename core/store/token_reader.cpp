/*
 * Walks a token stream in memory with one cursor, pos_, turning header and list blocks into lists
 * and objects. Every read goes through Bytes, which throws DataEnded when too few bytes remain.
 * ReadItems turns that into a partial list, ReadHeader into a rejection and ReadFromStream into
 * damage. Values are fifteen-byte text slots, host-order int32s and doubles. ReadBlock binds field
 * tables to class properties and recurses through ReadObValues for nested lists, adopting blocks
 * read ahead when a prefetch is set.
 */
#include "core/store/token_reader.h"

#include "core/ports/progress_port.h"
#include "core/store/block_prefetch.h"
#include "core/store/store_error.h"
#include "core/store/token_keywords.h"
#include "core/store/zq_list.h"
#include "core/store/zq_registry.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <cstring>

namespace {

// Keywords are ASCII, so a slot holding any other byte is no keyword and folding ASCII letters byte by byte
// compares exactly as case-insensitive text.
bool isKeyword(std::string_view slot, std::string_view keyword)
{
    if (slot.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < slot.size(); ++i) {
        const auto a = static_cast<unsigned char>(slot[i]);
        const auto b = static_cast<unsigned char>(keyword[i]);
        // Bytes that differ only in bit 0x20 match only when the keyword's byte is a letter: 'e'
        // matches 'E', but '`' does not match '@'.
        if (a != b && ((a | 0x20u) != (b | 0x20u) || (b | 0x20u) < 'a' || (b | 0x20u) > 'z'))
            return false;
    }
    return true;
}

// The fewest bytes an object of the table can take; 0 when an object can take none.
std::size_t leastBytesPerObject(const std::vector<std::int32_t>& codes)
{
    // Each code's least size as ReadObValues reads it: an int32 for codes 1, 2 and 6, a double for
    // 3, an int32 plus one byte for 4, and two slots for 5. Unknown codes count nothing, so codes
    // {2, 3} give 12.
    std::size_t least = 0;
    for (const std::int32_t code : codes) {
        switch (code) {
        case 1: case 2: case 6: least += 4; break;
        case 3: least += 8; break;
        case 4: least += 5; break;
        case 5: least += 2 * zqkw::SlotSize; break;
        default: break;
        }
    }
    return least;
}

[[noreturn]] void failBlock()
{
    throw StoreError(TStoreErrorKind::ReadFailed, "ReadFieldValue 错误!");
}

[[noreturn]] void failItems()
{
    throw StoreError(TStoreErrorKind::ReadFailed, "读取错误!");
}

} // namespace

// One object without bytes is allowed per fifteen bytes of data, so 3000 bytes allow 200.
TTokenReader::TTokenReader(std::string_view data)
    : data_(data), emptyObjectBudget_(data.size() / zqkw::SlotSize)
{
}

void TTokenReader::Step()
{
    if (progress_)
        progress_->StepIt();
    ++steps_;
}

bool TTokenReader::ReadAhead(std::size_t at, tzqlist& into)
{
    // Clamped so that a start past the data reads as being at its end. steps_ and partial_ restart
    // so that Steps() and the result describe this block alone.
    pos_ = std::min(at, data_.size());
    partial_ = false;
    steps_ = 0;
    readingAhead_ = true;
    try {
        return ReadBlock(into, 0) && !partial_;
    } catch (...) {
        // Any throw, whether cut data, damage or GaveUp, only means the block is left for the
        // reader in place.
        return false;
    }
}

bool TTokenReader::AdoptBlock(const TZqProp& p, TZqOb& ob)
{
    // Looked up by the current position, so only a block starting exactly here is adopted.
    std::optional<TBlockPrefetch::Block> block = prefetch_->Take(pos_);
    if (!block)
        return false;
    tzqlist* target = p.MakeList(ob);
    target->AttOb = std::move(block->List->AttOb);
    std::swap(target->Items(), block->List->Items());
    pos_ = block->End;
    // The steps are replayed so that progress advances as if the block had been read here.
    for (int i = 0; i < block->Steps; ++i)
        Step();
    return true;
}

void TTokenReader::EndOfData()
{
    pos_ = data_.size();
    throw DataEnded {};
}

std::string_view TTokenReader::Slot()
{
    const std::string_view slot = Bytes(zqkw::SlotSize);
    // A length byte above 14 is capped, so 200 gives the 14 text bytes. All 15 bytes are consumed
    // either way.
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(slot[0]), zqkw::SlotText);
    return slot.substr(1, length);
}

bool TTokenReader::SlotIsSound() const
{
    return pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= zqkw::SlotText;
}

bool TTokenReader::TrySlot(std::string_view& text)
{
    if (data_.size() - pos_ < zqkw::SlotSize) {
        pos_ = data_.size();
        return false;
    }
    text = Slot();
    return true;
}

TTokenReader::HeaderResult TTokenReader::ReadHeader(tzqlist& list, const PasswordCheck& check,
                                                    std::optional<std::int32_t>& recordCount)
{
    recordCount.reset();
    // The whole header is read and checked before its password is: a file that is not one of ours (random
    // bytes, another format) is turned away without a prompt.
    try {
        Slot(); // passed over
        const bool textSlotsSound = SlotIsSound();
        const std::string password(Slot());
        const bool versionSound = SlotIsSound();
        const std::string version(Slot());
        std::optional<std::int32_t> count;
        // A slot other than EndHead means the newer form. The cursor steps back so that the int32
        // count is read from that slot's first four bytes, and EndHead must follow directly.
        if (!isKeyword(Slot(), zqkw::EndHead)) { // the older form has no record count
            pos_ -= zqkw::SlotSize;
            count = Int32();
            if (*count < 0 || !isKeyword(Slot(), zqkw::EndHead))
                return HeaderResult::Rejected;
        }
        if (!textSlotsSound || !versionSound)
            return HeaderResult::Rejected;
        // Set before the check so that the callback sees the password. On refusal it stays set,
        // while FileVersion and recordCount are left untouched.
        list.Password = password;
        if (check && !check(list))
            return HeaderResult::Refused;
        list.FileVersion = version;
        recordCount = count;
        return HeaderResult::Ok;
    } catch (const DataEnded&) {
        return HeaderResult::Rejected;
    }
}

bool TTokenReader::ReadFromStream(tzqlist& list)
{
    try {
        return ReadBlock(list, 0);
    } catch (const DataEnded&) {
        // Cut short outside any item list: the block is damaged; what was read stays.
        failBlock();
    }
}

void TTokenReader::ReadFieldNames(Table& table)
{
    for (;;) {
        const std::string_view name = Slot();
        if (isKeyword(name, zqkw::EFieldName))
            return;
        const std::int32_t code = Int32();
        if (table.Fields.size() == MaxFields)
            failBlock();
        table.Fields.push_back({std::string(name), code});
    }
}

void TTokenReader::Bind(Table& table, const TZqClass* cls)
{
    table.Values.clear();
    for (const Field& f : table.Fields) {
        const TZqProp* p = cls ? cls->FindProp(f.Name) : nullptr;
        // A property of another kind than the stored code is left unbound, so its value is read
        // and thrown away rather than misread.
        table.Values.push_back({f.Code, p && static_cast<std::int32_t>(p->Kind) == f.Code ? p : nullptr});
    }
}

void TTokenReader::ReadAttribute(tzqlist& list, const Table& table, int depth)
{
    const std::string_view className = Slot();
    const TZqClass* cls = FindZqClass(className);
    Table bound = table;
    Bind(bound, cls);
    bool error = false;
    if (!cls) {
        ReadObValues(nullptr, bound, depth, error); // an unknown attribute class is skipped
    } else {
        // Held by the list from the start, so that a damaged or cut-off object keeps what it read.
        list.AttOb.reset(cls->NewInstance());
        if (!ReadObValues(list.AttOb.get(), bound, depth, error)) {
            list.AttOb.reset();
            partial_ = true;
            return;
        }
        Step();
    }
    // Reading on after a bad value would take its remaining bytes for the rest of the block.
    if (error)
        failItems();
}

bool TTokenReader::ReadBlock(tzqlist& list, int depth)
{
    if (depth > MaxDepth)
        failBlock();
    try {
        Slot();
        // A slot other than EndObject opens an attribute part: its field table, its object and one
        // closing slot.
        if (!isKeyword(Slot(), zqkw::EndObject)) {
            Table attTable;
            ReadFieldNames(attTable);
            ReadAttribute(list, attTable, depth);
            Slot();
        }
        Slot();
        const std::string_view marker = Slot();
        // EndHead in place of the child marker rejects the block. Any other marker but ychild
        // means no items, and one more slot is passed over.
        if (isKeyword(marker, zqkw::EndHead))
            return false;
        if (!isKeyword(marker, zqkw::YChild)) {
            Slot(); // nchild: the closing "EndHead"
            return true;
        }
        const std::int32_t declared = Int32();
        const TZqClass* cls = FindZqClass(Slot());
        Slot();
        Table table;
        ReadFieldNames(table);
        if (!cls)
            failBlock();
        Bind(table, cls);
        const int start = list.Count();
        // Room for the declared items, as far as the data left can hold them.
        std::vector<std::int32_t> codes;
        for (const Field& f : table.Fields)
            codes.push_back(f.Code);
        // Reserves no more items than the remaining bytes can hold: 1200 bytes left at 12 bytes
        // each reserve 100, however large the declared count.
        if (const std::size_t least = leastBytesPerObject(codes); least > 0 && declared > 0)
            list.Items().reserve(list.Items().size() +
                                 std::min<std::size_t>(static_cast<std::size_t>(declared), (data_.size() - pos_) / least));
        for (;;) {
            ReadItems(list, *cls, table, declared, start, depth);
            std::string_view closing;
            // After the items, a slot other than EndHead is passed over and item reading resumes.
            // The block ends at EndHead or when less than a slot remains.
            if (!TrySlot(closing) || isKeyword(closing, zqkw::EndHead))
                return true;
        }
    } catch (const StoreError& e) {
        // A ReadFailed from any depth, including the one failItems raises, leaves every ReadBlock
        // carrying the block message.
        if (e.Kind() == TStoreErrorKind::ReadFailed)
            failBlock();
        throw;
    }
}

bool TTokenReader::PeekEndHead()
{
    if (data_.size() - pos_ < zqkw::SlotSize)
        return false;
    const std::size_t at = pos_;
    const bool end = isKeyword(Slot(), zqkw::EndHead);
    pos_ = at;
    // Reaching EndHead here means the items stopped short of the declared count, because ReadItems
    // returns before peeking once that count is met.
    if (end)
        partial_ = true;
    return end;
}

void TTokenReader::ReadItems(tzqlist& list, const TZqClass& cls, const Table& table, std::int32_t declared,
                             int start, int depth)
{
    while (pos_ < data_.size()) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) [[unlikely]]
            throw GaveUp {};
        if (PeekEndHead())
            return;
        const std::size_t before = pos_;
        std::unique_ptr<TZqOb> ob(cls.NewInstance());
        bool error = false;
        bool kept;
        try {
            kept = ReadObValues(ob.get(), table, depth, error);
        } catch (const DataEnded&) {
            list.AddOb(ob.release()); // cut off: the object keeps what it read
            partial_ = true;
            return;
        } catch (...) {
            list.AddOb(ob.release());
            throw;
        }
        if (!kept) {
            partial_ = true; // a rejected nested block released the object
            return;
        }
        // An object that consumed no bytes can occur when there are no fields or only unknown
        // codes. It would otherwise repeat forever at the same position.
        if (pos_ == before) {
            if (readingAhead_)
                throw GaveUp {}; // the budget below is the whole load's
            // Objects that take no bytes could be made without end; as many as the data have slots at most.
            if (emptyObjectBudget_ == 0)
                return;
            --emptyObjectBudget_;
        }
        // The object is counted and added before a bad value raises the error, so it stays in the
        // list as far as it was read.
        Step();
        list.AddOb(ob.release());
        if (error)
            failItems();
        // An exact match. A declared count of zero or less is never met, so items run on to
        // EndHead or the end of the data.
        if (list.Count() - start == declared)
            return;
    }
}

bool TTokenReader::ReadObValues(TZqOb* ob, const Table& table, int depth, bool& error)
{
    for (const Value& value : table.Values) {
        const TZqProp* p = ob ? value.Prop : nullptr;
        switch (value.Code) {
        case 1: {
            const std::int32_t n = Int32();
            if (n < 0) {
                error = true;
                return true;
            }
            const std::string_view text = Bytes(static_cast<std::size_t>(n));
            if (p)
                p->SetText(*ob, text);
            break;
        }
        case 2:
        case 6: {
            const std::int32_t v = Int32();
            if (p)
                p->SetInt(*ob, v);
            break;
        }
        case 3: {
            const double v = Double();
            if (p)
                p->SetFloat(*ob, v);
            break;
        }
        case 4: {
            const std::int32_t n = Int32();
            // Enum values take 1 to 256 bytes, the first byte giving the name's length capped to
            // the rest: n = 5 with a first byte of 3 gives a three-byte name.
            if (n < 1 || n > 256) {
                error = true;
                return true;
            }
            const std::string_view value = Bytes(static_cast<std::size_t>(n));
            const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(value[0]), value.size() - 1);
            if (p) {
                const int ordinal = p->FindEnum(value.substr(1, length));
                if (ordinal < 0) {
                    error = true;
                    return true;
                }
                p->SetInt(*ob, ordinal);
            }
            break;
        }
        case 5: {
            Slot(); // the owner's item class
            // Compared exactly, not folded. A nil reference is the class slot, the nil slot and
            // four more slots, six in all.
            if (Slot() == zqkw::Nil) {
                for (int k = 0; k < 4; ++k)
                    Slot();
                break;
            }
            if (readingAhead_)
                throw GaveUp {}; // only blocks without lists inside are read ahead
            // Adoption needs a bound property and room for one more level; otherwise the block is
            // read here.
            if (p && prefetch_ && depth < MaxDepth && AdoptBlock(*p, *ob))
                break;
            std::unique_ptr<tzqlist> discarded;
            tzqlist* target = nullptr;
            if (p) {
                target = p->MakeList(*ob);
            } else {
                discarded = std::make_unique<tzqlist>();
                target = discarded.get();
            }
            if (!ReadBlock(*target, depth + 1))
                return false;
            break;
        }
        default: break;
        }
    }
    return true;
}
