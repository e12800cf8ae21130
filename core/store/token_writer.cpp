/*
 * Serialises a list into one in-memory byte string: a header of fixed-size name slots and a record
 * count, then a list block that nests field tables, object values and further list blocks. Every
 * token goes through Bytes, which appends to out_, so the stream follows call order exactly.
 * TakeStream must come last: it patches the record count that WriteHeader left as zero with the
 * items WriteListBlock counted.
 */
#include "core/store/token_writer.h"

#include "core/ports/progress_port.h"
#include "core/store/store_error.h"
#include "core/store/token_keywords.h"
#include "core/store/zq_list.h"
#include "core/text/cp936.h"

#include <bit>
#include <cstring>
#include <limits>

// Int32, Double and the record-count patch copy native bytes, which this check ties to
// little-endian order.
static_assert(std::endian::native == std::endian::little, "the file format is little-endian");

// Each slot takes SlotSize bytes whatever its text: byte 0 holds the length, the text follows, and
// the rest stays zero.
void TTokenWriter::Slot(std::string_view text)
{
    if (text.size() > zqkw::SlotText)
        throw StoreError(TStoreErrorKind::WriteFailed, "数据无法写成文件：名称超过14个字节：" + cp936::toUtf8Lossy(text));
    char slot[zqkw::SlotSize] = {};
    slot[0] = static_cast<char>(text.size());
    if (!text.empty())
        std::memcpy(slot + 1, text.data(), text.size());
    Bytes(slot, sizeof slot);
}

void TTokenWriter::Int32(std::int32_t v) { Bytes(&v, sizeof v); }

void TTokenWriter::Double(double v) { Bytes(&v, sizeof v); }

void TTokenWriter::String(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw StoreError(TStoreErrorKind::WriteFailed, "数据无法写成文件：文字太长");
    Int32(static_cast<std::int32_t>(text.size()));
    Bytes(text.data(), text.size());
}

void TTokenWriter::Enumeration(std::string_view name)
{
    if (name.size() > 255)
        throw StoreError(TStoreErrorKind::WriteFailed, "数据无法写成文件：枚举名称太长");
    // An enumeration is an Int32 total size, then a one-byte length, then the name: "True" gives
    // 5, then 4, then four letters, nine bytes in all; the 255 limit keeps the length within that
    // byte.
    Int32(static_cast<std::int32_t>(name.size() + 1));
    const auto length = static_cast<unsigned char>(name.size());
    Bytes(&length, 1);
    Bytes(name.data(), name.size());
}

void TTokenWriter::WritePadding()
{
    const char zero = 0;
    Bytes(&zero, 1);
}

void TTokenWriter::WriteHeader(const tzqlist& list, std::optional<std::int32_t> recordCount)
{
    Slot(zqkw::BeginHead);
    Slot(list.Password);
    Slot(list.FileVersion);
    // Without a given count, the offset of the zero written next is kept for TakeStream; a given
    // count of zero or less is written as 0 and never patched.
    if (!recordCount)
        recordCountAt_ = out_.size();
    Int32(recordCount && *recordCount > 0 ? *recordCount : 0);
    Slot(zqkw::EndHead);
}

std::string TTokenWriter::TakeStream()
{
    if (recordCountAt_)
        std::memcpy(out_.data() + *recordCountAt_, &records_, sizeof records_);
    recordCountAt_.reset();
    return std::move(out_);
}

void TTokenWriter::WriteFieldTable(const TZqClass& cls)
{
    Slot(zqkw::BFieldName);
    for (const TZqProp& p : cls.Props()) {
        // Name and kind code per property in Props order; WriteObValues writes the values in that
        // same order, so this table describes them.
        Slot(p.Name);
        Int32(static_cast<std::int32_t>(p.Kind));
    }
    Slot(zqkw::EFieldName);
}

void TTokenWriter::WriteObValues(const TZqOb& ob, std::string_view ownerClass)
{
    for (const TZqProp& p : ob.ClassType().Props()) {
        switch (p.Kind) {
        case TZqPropKind::Text: String(p.GetText(ob)); break;
        case TZqPropKind::Integer:
        case TZqPropKind::Set: Int32(p.GetInt(ob)); break;
        case TZqPropKind::Float: Double(p.GetFloat(ob)); break;
        case TZqPropKind::Enumeration: {
            const std::int32_t ordinal = p.GetInt(ob);
            // The element's name is stored, not its ordinal, so an ordinal outside EnumNames has
            // no name to write.
            if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= p.EnumNames.size())
                throw StoreError(TStoreErrorKind::WriteFailed, "数据无法写成文件：枚举值超出范围：" + p.Name);
            Enumeration(p.EnumNames[static_cast<std::size_t>(ordinal)]);
            break;
        }
        case TZqPropKind::ListRef: {
            // A list reference writes the owner class, then the held list's class: the Nil marker
            // for no list, an empty slot for an empty list, otherwise the first item's class; the
            // list block follows.
            Slot(ownerClass);
            const tzqlist* held = p.GetList(ob);
            if (!held)
                Slot(zqkw::Nil);
            else if (held->Count() == 0)
                Slot({});
            else
                Slot(held->GetOb(0)->ClassType().Name());
            WriteListBlock(held);
            break;
        }
        }
    }
    if (progress_)
        progress_->StepIt();
}

void TTokenWriter::WriteListBlock(const tzqlist* list)
{
    Slot(zqkw::BeginObject);
    const bool hasItems = list && list->Count() > 0;
    const TZqClass* itemClass = hasItems ? &RegisteredClassOf(*list->GetOb(0)) : nullptr;
    if (list && list->AttOb) {
        const TZqClass& attClass = RegisteredClassOf(*list->AttOb);
        WriteFieldTable(attClass);
        Slot(attClass.Name());
        // Raised around the attribute object so that items of lists it holds, at any depth, are
        // not counted as records.
        ++attributeDepth_;
        WriteObValues(*list->AttOb, itemClass ? std::string_view(itemClass->Name()) : std::string_view());
        --attributeDepth_;
    }
    Slot(zqkw::EndObject);
    Slot(zqkw::BeginHead);
    if (hasItems) {
        Slot(zqkw::YChild);
        Int32(list->Count());
        Slot(itemClass->Name());
        WriteFieldTable(*itemClass);
        for (const TZqOb* item : list->Items()) {
            // One field table serves the whole list, so every item must be of its class.
            if (&item->ClassType() != itemClass)
                throw StoreError(TStoreErrorKind::WriteFailed,
                                 "数据无法写成文件：" + itemClass->Name() + " 列表中有一个 " + item->ClassType().Name());
            WriteObValues(*item, itemClass->Name());
            // Saturates instead of wrapping, as GetMaxRecord does.
            if (attributeDepth_ == 0 && records_ < std::numeric_limits<std::int32_t>::max())
                ++records_;
        }
    } else if (list) {
        // An empty list writes NChild; a null list writes neither marker.
        Slot(zqkw::NChild);
    }
    Slot(zqkw::EndHead);
}
