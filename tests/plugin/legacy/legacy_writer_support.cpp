/*
 * Writes the byte form of legacy object streams and archives so tests can build fixtures in code.
 * StreamBuilder appends little-endian primitives, fixed 12-byte tokens and typed values, each led
 * by an int32 code, to one growing string. writeBlock and writeValue walk a TZqBase list through
 * it recursively, and nested lists become nested blocks. Pack puts the unpacked length in front of
 * a zlib stream, and WriteZip archives given entries with libzip. WriteZeroZip assembles a
 * one-entry zip by hand from repeated deflate blocks, so a huge declared size costs little memory.
 */
#include "legacy_writer_support.h"

#include "plugin/legacy/legacy_model.h"
#include "support/zero_deflate.h"

#include <zip.h>
#include <zlib.h>

#include <bit>
#include <fstream>
#include <stdexcept>

namespace impora::testing {

StreamBuilder& StreamBuilder::token(std::string_view text)
{
    // A token always takes 12 bytes: a length byte, then up to 11 characters, padded with spaces.
    // For "nil" that is byte 3, "nil" and 8 spaces. Longer text is cut to its first 11 bytes, and
    // an empty token is a zero byte and 11 spaces.
    std::string slot(12, '\x20');
    const std::size_t length = std::min<std::size_t>(text.size(), 11);
    slot[0] = static_cast<char>(length);
    slot.replace(1, length, text.substr(0, length));
    bytes_ += slot;
    return *this;
}

StreamBuilder& StreamBuilder::int32(std::int32_t value)
{
    // Least significant byte first. A negative value goes out as its two's complement bits, so -1
    // is four 0xFF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return *this;
}

StreamBuilder& StreamBuilder::float64(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return *this;
}

StreamBuilder& StreamBuilder::counted(std::string_view text)
{
    if (text.size() > 255)
        throw std::logic_error("a short text holds at most 255 bytes");
    // The leading count includes the length byte, so "True" becomes int32 5, byte 4, then the four
    // characters.
    int32(static_cast<std::int32_t>(text.size() + 1));
    bytes_ += static_cast<char>(text.size());
    bytes_ += text;
    return *this;
}

StreamBuilder& StreamBuilder::raw(std::string_view bytes)
{
    bytes_ += bytes;
    return *this;
}

StreamBuilder& StreamBuilder::text(std::string_view value)
{
    // Code 1, then each piece of at most 255 bytes behind a "False" marker, then "True" to end it.
    // A 600-byte value gives pieces of 255, 255 and 90; an empty value gives only the code and
    // "True".
    int32(1);
    for (std::size_t i = 0; i < value.size(); i += 255)
        counted("False").counted(value.substr(i, 255));
    return counted("True");
}

StreamBuilder& StreamBuilder::textPieces(std::initializer_list<std::string_view> pieces)
{
    // Same layout as text, but the caller picks where the pieces split, including empty or uneven
    // pieces.
    int32(1);
    for (std::string_view piece : pieces)
        counted("False").counted(piece);
    return counted("True");
}

StreamBuilder& StreamBuilder::ordinal(std::int32_t value)
{
    // The int32 codes before the values are 2 for an ordinal, 3 for a real, 4 for an enum name and
    // 5 for a list.
    return int32(2).int32(value);
}

StreamBuilder& StreamBuilder::real(double value)
{
    return int32(3).float64(value);
}

StreamBuilder& StreamBuilder::enumName(std::string_view name)
{
    return int32(4).counted(name);
}

StreamBuilder& StreamBuilder::nilList(std::string_view owner)
{
    // A list field left null: the owning class name, "nil" in place of an item class, and two
    // empty tokens.
    return int32(5).token(owner).token("nil").token("").token("");
}

StreamBuilder& StreamBuilder::listHead(std::string_view owner, std::string_view itemClass)
{
    return int32(5).token(owner).token(itemClass);
}

StreamBuilder& StreamBuilder::blockHead(std::string_view itemClass, std::initializer_list<std::string_view> fields)
{
    // The same head that writeBlock writes for a non-empty list, for tests that follow it with
    // hand-made values.
    token("BeginHead").token(itemClass).token("BFieldName");
    for (std::string_view f : fields)
        token(f);
    return token("EFieldName").token("ychild");
}

namespace {

void writeBlock(StreamBuilder& out, const TZqBase& list);

void writeValue(StreamBuilder& out, TZqObject& object, const PropertyInfo& p)
{
    // field gives the address of the property inside object, and kind decides which type it is
    // read as.
    const void* field = p.field(object);
    switch (p.kind) {
    case PropKind::Text: out.text(*static_cast<const std::string*>(field)); break;
    case PropKind::Integer: out.ordinal(*static_cast<const std::int32_t*>(field)); break;
    case PropKind::Boolean: out.ordinal(*static_cast<const bool*>(field) ? 1 : 0); break;
    case PropKind::Float: out.real(*static_cast<const double*>(field)); break;
    case PropKind::Enum:
        // The stored int32 indexes the enum's value names, so it must lie within values. The name
        // is written, not the number.
        out.enumName(p.enumType->values[static_cast<std::size_t>(*static_cast<const std::int32_t*>(field))]);
        break;
    case PropKind::List: {
        const auto& list = *static_cast<const std::unique_ptr<TZqBase>*>(field);
        // A null list still writes a list head, marked nil, so the field is present in the stream.
        if (!list) {
            out.nilList(object.classInfo().name);
            break;
        }
        out.listHead(object.classInfo().name, list->ItemClassName());
        // The nested list becomes a full block right after its head, through a recursive call to
        // writeBlock.
        writeBlock(out, *list);
        break;
    }
    }
}

void writeBlock(StreamBuilder& out, const TZqBase& list)
{
    // An empty list has no item to take a class from, so it is written as only BeginHead and
    // EndHead.
    if (list.Count() == 0) {
        out.token("BeginHead").token("EndHead");
        return;
    }
    // The field table comes from the first item's class, and its properties are read from every
    // item, so all items must have them.
    const ClassInfo& info = list.Items(0).classInfo();
    out.token("BeginHead").token(info.name).token("BFieldName");
    for (const PropertyInfo& p : info.properties)
        out.token(p.name);
    out.token("EFieldName").token("ychild");
    for (std::size_t i = 0; i < list.Count(); ++i) {
        for (const PropertyInfo& p : info.properties)
            writeValue(out, list.Items(i), p);
        // Items are separated by "next", and the last one is followed by "end": three items give
        // next, next, end.
        out.token(i + 1 < list.Count() ? "next" : "end");
    }
    out.token("EndHead");
}

} // namespace

std::string WriteLegacyList(const TZqBase& list)
{
    StreamBuilder out;
    writeBlock(out, list);
    return out.bytes();
}

std::string Pack(std::string_view stream)
{
    // compressBound leaves room for the worst case. compress2 lowers size to the bytes it used,
    // and the string is cut to that. Level 1 is the fastest.
    uLongf size = compressBound(static_cast<uLong>(stream.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                  static_cast<uLong>(stream.size()), 1) != Z_OK)
        throw std::runtime_error("compress2 failed");
    packed.resize(size);
    // The unpacked length goes first as a little-endian int32, so a stream must stay under 2 GiB.
    return StreamBuilder().int32(static_cast<std::int32_t>(stream.size())).bytes() + packed;
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    // trunc replaces an existing file. A failed open or write leaves the stream failed, which
    // turns into an exception naming the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open failed");
    for (const ZipEntry& e : entries) {
        // With freep 0 libzip does not take over the bytes. It reads them from entries at
        // zip_close, which runs before this function returns.
        zip_source_t* source = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        // The flag only decides how the name is marked; the name bytes go in as they are.
        const zip_flags_t encoding = e.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        const zip_int64_t index = source ? zip_file_add(archive, e.name.c_str(), source, encoding) : -1;
        if (index < 0) {
            // The first bad entry abandons the whole archive, so no partial file is written.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("zip_file_add failed for an entry");
        }
        // A stored entry keeps its data bytes verbatim in the archive, and tests rely on that to
        // find and alter them.
        if (e.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // zip_close writes the archive. On failure the handle stays open, so it is discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("zip_close failed");
    }
}

} // namespace impora::testing

namespace impora::testing {

namespace {

void put16(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 2; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put32(std::string& out, std::uint32_t v)
{
    // The low half goes first, which gives a little-endian 32-bit value.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

void WriteZeroZip(const std::string& path, const std::string& entryName, std::uint64_t zeros)
{
    // One flushed block and one matching zero buffer serve every step. The CRC advances over the
    // zero buffer once for each block appended, so it covers the bytes the data inflate to. zeros
    // should be a multiple of kZeroBlock, because the loop rounds up while the header records
    // zeros.
    const std::string block = testing_support::FlushedZeroBlock();
    const std::string input(testing_support::kZeroBlock, '\0');
    std::string data;
    uLong crc = crc32(0, nullptr, 0);
    for (std::uint64_t done = 0; done < zeros; done += testing_support::kZeroBlock) {
        data += block;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size()));
    }
    // A final empty block ends the deflate stream.
    data += testing_support::EmptyFinalBlock();

    // Builds the local header (central false) or the central directory record (central true). Both
    // share the middle fields and end with the entry name.
    const auto header = [&](std::uint32_t signature, bool central) {
        std::string h;
        put32(h, signature);
        if (central)
            put16(h, 20); // made by
        put16(h, 20);     // needed
        put16(h, 0);      // flags
        put16(h, 8);      // deflated
        put16(h, 0);      // time
        put16(h, 0x21);   // date
        put32(h, static_cast<std::uint32_t>(crc));
        // Sizes are 32-bit fields, so the compressed data and zeros must fit in 32 bits; 1 GiB
        // does.
        put32(h, static_cast<std::uint32_t>(data.size()));
        put32(h, static_cast<std::uint32_t>(zeros));
        put16(h, static_cast<std::uint32_t>(entryName.size()));
        put16(h, 0); // extra
        if (central) {
            put16(h, 0); // comment
            put16(h, 0); // disk
            put16(h, 0); // internal attributes
            put32(h, 0); // external attributes
            // The local header is the first thing in the file, at offset 0.
            put32(h, 0); // offset of the local header
        }
        return h + entryName;
    };
    const std::string local = header(0x04034b50, false) + data;
    const std::string central = header(0x02014b50, true);
    std::string end;
    // End of central directory: disk numbers 0, one entry on this disk and one in all, the central
    // directory's size, its offset right after the local part, and no comment.
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, 1);
    put16(end, 1);
    put32(end, static_cast<std::uint32_t>(central.size()));
    put32(end, static_cast<std::uint32_t>(local.size()));
    put16(end, 0);
    WriteFile(path, local + central + end);
}

} // namespace impora::testing
