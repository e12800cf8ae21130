/*
 * Walks code page 936 text one character at a time with charLengthAt. It uses that walk to
 * classify bytes, to find where characters start and to fold ASCII case without touching
 * double-byte characters. It converts between the code page and UTF-8 through iconv. Converter
 * wraps one iconv descriptor for one direction: toUtf8, fromUtf8, gbk and the lossy functions open
 * a new one on each call, and holdsUnit keeps one only while it builds its table. The UTF-8
 * helpers work on file names byte by byte, because UTF-8 needs no walk from the start.
 */
#include "core/text/cp936.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace cp936 {

ByteKind byteKindAt(std::string_view text, std::size_t pos)
{
    // The walk starts at byte 0, because only the walk can tell a trail byte from a lead. In 81 41
    // 81, pos 1 is a trail byte and pos 2 is a single byte, since a final lead byte with nothing
    // after it counts as one byte.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = charLengthAt(text, i);
        if (pos < i + len)
            return len == 1 ? ByteKind::Single : (pos == i ? ByteKind::Lead : ByteKind::Trail);
        i += len;
    }
    // A pos at or past the end is reported as a single byte.
    return ByteKind::Single;
}

std::size_t charStartOf(std::string_view text, std::size_t pos)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = charLengthAt(text, i);
        if (pos < i + len)
            return i;
        i += len;
    }
    // A pos at or past the end comes back unchanged.
    return pos;
}

namespace {

template <typename Fold>
std::string foldAscii(std::string_view text, Fold fold)
{
    std::string out(text);
    // Stepping by character length skips each trail byte, and a trail byte may equal an ASCII
    // letter that must stay as it is.
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = charLengthAt(out, i);
        if (len == 1)
            out[i] = fold(out[i]);
        i += len;
    }
    return out;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        // iconv_open reports failure as (iconv_t)-1, which must not be closed; run tests for the
        // same value before converting.
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of input; on a byte sequence that cannot be converted either stops (nothing) or,
    // when replacement is given, emits it and skips one input byte.
    std::optional<std::string> run(std::string_view input, const char* replacement)
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        std::string out;
        char buffer[1024];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* o = buffer;
            std::size_t oLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<std::size_t>(o - buffer));
            if (r != static_cast<std::size_t>(-1))
                continue;
            // E2BIG only means the buffer filled. Its output is already appended and iconv has
            // advanced in, so the loop goes on with the input that is left.
            if (errno == E2BIG)
                continue;
            if (!replacement)
                return std::nullopt;
            // The skipped byte may be only the first byte of a double-byte sequence, so the next
            // pass starts at its second byte. The reset before that pass clears any partial
            // conversion state.
            out += replacement;
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // Once the input is used up, a call with null input writes out any closing sequence the
        // target encoding needs.
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &o, &oLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::string toUpperAscii(std::string_view text) { return foldAscii(text, upper); }
std::string toLowerAscii(std::string_view text) { return foldAscii(text, lower); }

// Compares as the upper-cased texts would compare bytewise, folding each byte as it is reached: no copies.
int compareTextAscii(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t nextA = 0, nextB = 0; // where the next character of each text begins
    // Each position is visited once for both texts. A byte is folded only when it starts a
    // one-byte character of its own text. Example: "ab" against "AC" compares A,B with A,C and
    // returns -1 at i 1.
    for (std::size_t i = 0; i < n; ++i) {
        char ca = a[i], cb = b[i];
        if (i == nextA) {
            const std::size_t len = charLengthAt(a, i);
            if (len == 1)
                ca = upper(ca);
            nextA = i + len;
        }
        if (i == nextB) {
            const std::size_t len = charLengthAt(b, i);
            if (len == 1)
                cb = upper(cb);
            nextB = i + len;
        }
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    // When the common prefix is equal, the shorter text sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool sameTextAscii(std::string_view a, std::string_view b)
{
    // Texts of different sizes never match, so the byte walk runs only for equal lengths.
    return a.size() == b.size() && compareTextAscii(a, b) == 0;
}

std::optional<std::string> toUtf8(std::string_view gbk)
{
    return Converter("UTF-8", "CP936").run(gbk, nullptr);
}

std::optional<std::string> fromUtf8(std::string_view utf8)
{
    return Converter("CP936", "UTF-8").run(utf8, nullptr);
}

std::string gbk(std::string_view utf8Literal)
{
    auto converted = fromUtf8(utf8Literal);
    if (!converted)
        throw std::logic_error("text outside code page 936: " + std::string(utf8Literal));
    return *converted;
}

std::string toUtf8Lossy(std::string_view gbk)
{
    // Every byte that does not convert becomes U+FFFD, written here in its UTF-8 form.
    return *Converter("UTF-8", "CP936").run(gbk, "\xEF\xBF\xBD");
}

std::size_t utf8LengthAt(std::string_view s, std::size_t pos)
{
    const auto b = static_cast<unsigned char>(s[pos]);
    // The first byte gives the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4; a continuation byte or 0xF8 and above gives 1. Example: E4 B8 AD gives 3,
    // but gives 1 if the text ends after B8.
    const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (pos + len > s.size())
        return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[pos + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

bool sameUtf8NameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // lower changes only A to Z, so the bytes of multi-byte sequences, all 0x80 or above, compare
    // unchanged.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool holdsUnit(char16_t unit)
{
    // The code page's characters of the basic plane, found once by converting each (each converts back as itself).
    static const std::vector<bool> held = [] {
        // One entry per basic-plane unit, 65536 in all, filled on the first call only; surrogates
        // stay false, since a lone surrogate is no character.
        constexpr char32_t kPlane = 0x10000, kSurrogates = 0xD800, kSurrogatesEnd = 0xE000;
        std::vector<bool> table(kPlane, false);
        Converter toCodePage("CP936", "UTF-16LE");
        for (char32_t c = 0; c < kPlane; ++c) {
            if (c >= kSurrogates && c < kSurrogatesEnd)
                continue;
            // Each unit is passed as its two UTF-16LE bytes, low byte first.
            const char units[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
            table[c] = toCodePage.run(std::string_view(units, 2), nullptr).has_value();
        }
        return table;
    }();
    return held[unit];
}

std::string fromUtf8Lossy(std::string_view utf8)
{
    // Most text converts whole. Only when that fails is the text converted one UTF-8 sequence at a
    // time, so that each bad character costs only itself.
    if (auto whole = fromUtf8(utf8))
        return *whole;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = utf8LengthAt(utf8, i);
        const auto one = fromUtf8(utf8.substr(i, len));
        // A byte that starts no valid sequence has length 1, fails on its own and becomes one "?".
        out += one ? *one : std::string("?");
        i += len;
    }
    return out;
}

} // namespace cp936
