/*
 * Rewrites the ToUnicode maps of a PDF so each character named for a glyph passes through a
 * caller's choice, then moves the cross-reference offsets to match. RenameGlyphCharacters collects
 * the object numbers that follow /ToUnicode. For each, RewriteStream reads the stream's CMap
 * through ReadCMap, applies the choice and writes a new CMap with WriteCMap. The replacements are
 * spliced into a copy in file order, while moved shifts each offset. Any object, map or table it
 * cannot read makes it return the input bytes unchanged.
 */
#include "platform/report/pdf_unicode.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace report {

namespace {

constexpr std::size_t kMaxMapEntries = 1 << 20;   // more glyphs than any font holds
constexpr std::size_t kEntriesPerBlock = 100;    // a CMap block holds at most 100 entries

// The bytes [begin, end) of the input and what replaces them; an empty span marks an object with
// nothing to change.
struct Replacement {
    std::size_t begin = 0, end = 0; // the bytes replaced
    std::string bytes;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Skips blanks, then reads up to 12 digits; pos ends after the digits, and no digit gives nothing,
// e.g. " 42 0 R" yields 42 with pos on the space before 0.
std::optional<std::size_t> ReadNumber(std::string_view s, std::size_t& pos)
{
    while (pos < s.size() && IsSpace(s[pos]))
        ++pos;
    const std::size_t from = pos;
    std::size_t value = 0;
    while (pos < s.size() && IsDigit(s[pos]) && pos - from < 12)
        value = value * 10 + static_cast<std::size_t>(s[pos++] - '0');
    if (pos == from)
        return std::nullopt;
    return value;
}

// A hex string "<...>" at pos (blanks before it skipped): its bytes.
std::optional<std::string> ReadHex(std::string_view s, std::size_t& pos)
{
    // At most 63 characters may stand between the brackets; blanks inside are skipped, a last
    // digit without its pair is dropped, and pos passes the '>' only on success: "<00 41>" gives
    // the bytes 00 41.
    while (pos < s.size() && IsSpace(s[pos]))
        ++pos;
    if (pos >= s.size() || s[pos] != '<')
        return std::nullopt;
    const std::size_t close = s.find('>', pos);
    if (close == std::string_view::npos || close - pos > 64)
        return std::nullopt;
    std::string bytes;
    int half = -1;
    for (std::size_t i = pos + 1; i < close; ++i) {
        const char c = s[i];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (IsSpace(c))
            continue;
        else
            return std::nullopt;
        if (half < 0) {
            half = v;
        } else {
            bytes.push_back(static_cast<char>(half * 16 + v));
            half = -1;
        }
    }
    pos = close + 1;
    return bytes;
}

std::uint32_t BigEndian(const std::string& bytes)
{
    std::uint32_t v = 0;
    for (char b : bytes)
        v = (v << 8) | static_cast<unsigned char>(b);
    return v;
}

// UTF-16BE bytes to code points; nothing for a broken surrogate.
std::optional<std::u32string> FromUtf16(const std::string& bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t unit = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        // A high surrogate must be followed by a low one: D83D DE00 becomes 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 3 >= bytes.size())
                return std::nullopt;
            const char32_t low =
                (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
            if (low < 0xDC00 || low >= 0xE000)
                return std::nullopt;
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

void AppendHex16(std::string& out, std::uint32_t unit)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(unit & 0xFFFF));
    out += buf;
}

std::string ToUtf16Hex(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c >= 0x10000) {
            AppendHex16(out, 0xD800 + ((c - 0x10000) >> 10));
            AppendHex16(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            AppendHex16(out, c);
        }
    }
    return out;
}

using GlyphMap = std::map<std::uint32_t, std::u32string>; // character code of the font -> characters

// The entries of a CMap's bfchar and bfrange blocks; nothing when one cannot be read.
std::optional<GlyphMap> ReadCMap(std::string_view cmap)
{
    // Each pass takes whichever of the next bfchar or bfrange block comes first (an absent one, at
    // npos, never does) and reads its entries up to the block's end word; a later entry for a code
    // overwrites an earlier one.
    GlyphMap map;
    std::size_t pos = 0;
    while (true) {
        const std::size_t ch = cmap.find("beginbfchar", pos);
        const std::size_t range = cmap.find("beginbfrange", pos);
        if (ch == std::string_view::npos && range == std::string_view::npos)
            break;
        const bool isRange = range < ch;
        pos = (isRange ? range + 12 : ch + 11);
        const std::string_view endWord = isRange ? "endbfrange" : "endbfchar";
        const std::size_t end = cmap.find(endWord, pos);
        if (end == std::string_view::npos)
            return std::nullopt;
        // The block ends where the end word starts, so entry reads stop there; a code range may
        // span at most 65536 codes.
        const std::string_view block = cmap.substr(0, end);
        while (true) {
            std::size_t p = pos;
            while (p < block.size() && IsSpace(block[p]))
                ++p;
            if (p >= block.size())
                break;
            auto first = ReadHex(block, p);
            if (!first)
                return std::nullopt;
            std::uint32_t from = BigEndian(*first);
            std::uint32_t to = from;
            if (isRange) {
                auto last = ReadHex(block, p);
                if (!last)
                    return std::nullopt;
                to = BigEndian(*last);
                if (to < from || to - from > 0xFFFF)
                    return std::nullopt;
            }
            while (p < block.size() && IsSpace(block[p]))
                ++p;
            // An array range gives each code its own text, in order: <0001> <0002> [<0041> <0042>]
            // maps 1 to A and 2 to B.
            if (isRange && p < block.size() && block[p] == '[') {
                ++p;
                for (std::uint32_t code = from; code <= to; ++code) {
                    auto value = ReadHex(block, p);
                    auto text = value ? FromUtf16(*value) : std::nullopt;
                    if (!text)
                        return std::nullopt;
                    map[code] = *text;
                }
                while (p < block.size() && IsSpace(block[p]))
                    ++p;
                if (p >= block.size() || block[p] != ']')
                    return std::nullopt;
                ++p;
            } else {
                // A single destination counts up in its last code point: <0010> <0012> <0041> maps
                // 0x10, 0x11 and 0x12 to A, B and C.
                auto value = ReadHex(block, p);
                auto text = value ? FromUtf16(*value) : std::nullopt;
                if (!text || text->empty())
                    return std::nullopt;
                for (std::uint32_t code = from; code <= to; ++code) {
                    std::u32string t = *text;
                    t.back() += code - from;
                    map[code] = std::move(t);
                }
            }
            if (map.size() > kMaxMapEntries)
                return std::nullopt;
            pos = p;
        }
        pos = end + endWord.size();
    }
    return map;
}

// Writes every entry as bfchar, at most 100 per block, so 250 entries give blocks of 100, 100 and
// 50; codes are written as two bytes, matching the single codespace range.
std::string WriteCMap(const GlyphMap& map)
{
    std::string out = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    auto it = map.begin();
    while (it != map.end()) {
        const std::size_t n = std::min<std::size_t>(kEntriesPerBlock, static_cast<std::size_t>(std::distance(it, map.end())));
        out += std::to_string(n) + " beginbfchar\n";
        for (std::size_t i = 0; i < n; ++i, ++it) {
            out += '<';
            AppendHex16(out, it->first);
            out += "> <" + ToUtf16Hex(it->second) + ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}

// Where object `number` starts ("N 0 obj" at the start of a line).
std::optional<std::size_t> FindObject(std::string_view pdf, std::size_t number)
{
    // The head must start a line, so object 12 is not found inside "112 0 obj"; only generation 0
    // is looked for.
    const std::string head = std::to_string(number) + " 0 obj";
    for (std::size_t at = pdf.find(head); at != std::string_view::npos; at = pdf.find(head, at + 1))
        if (at == 0 || pdf[at - 1] == '\n' || pdf[at - 1] == '\r')
            return at;
    return std::nullopt;
}

// The replacement of a ToUnicode stream object: from its dictionary to the end of its data.
std::optional<Replacement> RewriteStream(std::string_view pdf, std::size_t number, const CodePointChoice& choose)
{
    const auto at = FindObject(pdf, number);
    if (!at)
        return std::nullopt;
    const std::size_t dict = pdf.find("<<", *at);
    const std::size_t length = pdf.find("/Length", *at);
    const std::size_t stream = pdf.find("stream", *at);
    // The length must be a direct number written before the stream keyword; an indirect " R"
    // length is refused, as its value lies in another object.
    if (dict == std::string_view::npos || length == std::string_view::npos || stream == std::string_view::npos ||
        length > stream || pdf.substr(length, stream - length).find(" R") != std::string_view::npos)
        return std::nullopt;
    std::size_t p = length + 7;
    const auto size = ReadNumber(pdf, p);
    // The data starts after the stream keyword and its CR, LF or CRLF, and must lie within the
    // input.
    std::size_t data = stream + 6;
    if (data < pdf.size() && pdf[data] == '\r')
        ++data;
    if (data < pdf.size() && pdf[data] == '\n')
        ++data;
    if (!size || data + *size > pdf.size())
        return std::nullopt;
    // Data in which no block keyword appears yields an empty map, so such an object is left
    // unchanged.
    auto map = ReadCMap(pdf.substr(data, *size));
    if (!map)
        return std::nullopt;
    bool changed = false;
    for (auto& [code, text] : *map)
        for (char32_t& c : text)
            if (const char32_t better = choose(c); better != c) {
                c = better;
                changed = true;
            }
    if (!changed)
        return Replacement{dict, dict, {}};
    const std::string cmap = WriteCMap(*map);
    Replacement r;
    r.begin = dict;
    // The replacement runs from the dictionary's "<<" to the end of the data, leaving the
    // endstream after it; the new dictionary holds /Length alone.
    r.end = data + *size;
    r.bytes = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap;
    return r;
}

} // namespace

std::string RenameGlyphCharacters(std::string_view pdf, const CodePointChoice& choose)
{
    const std::string original(pdf);
    std::set<std::size_t> objects;
    constexpr std::string_view key = "/ToUnicode";
    // Each number after /ToUnicode names an object; the set removes duplicates when several fonts
    // share one map.
    for (std::size_t at = pdf.find(key); at != std::string_view::npos; at = pdf.find(key, at + 1)) {
        std::size_t p = at + key.size();
        if (auto number = ReadNumber(pdf, p))
            objects.insert(*number);
    }
    std::vector<Replacement> changes;
    for (std::size_t number : objects) {
        auto r = RewriteStream(pdf, number, choose);
        if (!r)
            return original;
        if (r->end > r->begin)
            changes.push_back(std::move(*r));
    }
    if (changes.empty())
        return original;
    std::sort(changes.begin(), changes.end(), [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });

    // The cross-reference table: "xref", a subsection "0 N", N entries of 20 bytes with 10-digit offsets.
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string_view::npos)
        return original;
    std::size_t p = startxref + 9;
    const auto xrefAt = ReadNumber(pdf, p);
    // The startxref offset must point before itself at the word xref; only the first subsection is
    // read, and its entries must end before startxref.
    if (!xrefAt || *xrefAt >= startxref || pdf.compare(*xrefAt, 4, "xref") != 0)
        return original;
    std::size_t q = *xrefAt + 4;
    const auto first = ReadNumber(pdf, q);
    const auto count = ReadNumber(pdf, q);
    while (q < pdf.size() && IsSpace(pdf[q]))
        ++q;
    if (!first || !count || q + *count * 20 > startxref)
        return original;
    const std::size_t entries = q;
    // Changes are sorted by begin, so the last must end before the table, which is copied on its
    // own below.
    if (changes.back().end > *xrefAt)
        return original;

    // An offset moves by the size change of every replacement ending at or before it: a 200-byte
    // stream ending before an object at 5000, replaced by 230 bytes, moves it to 5030.
    auto moved = [&](std::size_t offset) {
        long long shift = 0;
        for (const Replacement& r : changes)
            if (r.end <= offset)
                shift += static_cast<long long>(r.bytes.size()) - static_cast<long long>(r.end - r.begin);
        return static_cast<std::size_t>(static_cast<long long>(offset) + shift);
    };

    std::string out;
    out.reserve(pdf.size() + 4096);
    std::size_t from = 0;
    for (const Replacement& r : changes) {
        out.append(pdf.substr(from, r.begin - from));
        out += r.bytes;
        from = r.end;
    }
    out.append(pdf.substr(from, entries - from));
    for (std::size_t i = 0; i < *count; ++i) {
        std::string entry(pdf.substr(entries + i * 20, 20));
        // Only in-use entries, with n in column 17 as in "0000012345 00000 n", get new offsets;
        // free ones are copied as they are. The offset's digits must fill exactly the first 10
        // columns, and %010zu pads the moved offset back to 10.
        if (entry.size() == 20 && entry[17] == 'n') {
            std::size_t e = 0;
            const auto offset = ReadNumber(entry, e);
            if (!offset || e != 10)
                return original;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%010zu", moved(*offset));
            entry.replace(0, 10, buf);
        }
        out += entry;
    }
    const std::size_t tail = entries + *count * 20;
    out.append(pdf.substr(tail, startxref - tail));
    // The table's own offset moves by the same rule; whatever followed the old number, such as
    // %%EOF, is copied after the new one.
    out += "startxref\n" + std::to_string(moved(*xrefAt));
    std::size_t afterNumber = startxref + 9;
    ReadNumber(pdf, afterNumber);
    out.append(pdf.substr(afterNumber));
    return out;
}

} // namespace report
