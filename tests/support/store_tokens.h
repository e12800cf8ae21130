/*
 * Builds byte strings of the object-store format by hand. Each method appends to one buffer and
 * returns the builder so that calls chain, and Bytes() hands out the result. Integers and doubles
 * are copied in the machine's native byte order. A text goes in as a fixed 15-byte slot with a
 * leading length byte, as an Int32 length followed by its bytes, or, for an enum name, as a length
 * word followed by a length byte and the name.
 */
#pragma once
// Token streams of the object-store format built by hand, for tests of the store and of the model's files.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

class Tokens {
public:
    Tokens& Slot(std::string_view text)
    {
        // A slot has room for one length byte and at most 14 characters, so longer text throws.
        if (text.size() > 14)
            throw std::logic_error("slot text too long");
        // Zero-filled so that the bytes after the text are 0: Slot("EndHead") gives 7, the seven
        // letters, then seven zeros.
        char slot[15] = {};
        slot[0] = static_cast<char>(text.size());
        if (!text.empty())
            std::memcpy(slot + 1, text.data(), text.size());
        bytes_.append(slot, sizeof slot);
        return *this;
    }
    Tokens& Int32(std::int32_t v)
    {
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Tokens& Double(double v)
    {
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Tokens& String(std::string_view text)
    {
        Int32(static_cast<std::int32_t>(text.size()));
        bytes_.append(text);
        return *this;
    }
    Tokens& Enum(std::string_view name)
    {
        // The word also counts the length byte: Enum("ab") writes Int32 3, then the byte 2, then
        // 'a' and 'b'.
        Int32(static_cast<std::int32_t>(name.size() + 1));
        bytes_ += static_cast<char>(name.size());
        bytes_.append(name);
        return *this;
    }
    Tokens& Raw(std::string_view bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    // "BeginHead", password, version, [record count], "EndHead"
    Tokens& Header(std::optional<std::int32_t> recordCount = 0, std::string_view password = {})
    {
        // The third slot is written empty. Header() writes three slots, an Int32 0 and the
        // "EndHead" slot; std::nullopt leaves the count out.
        Slot("BeginHead").Slot(password).Slot("");
        if (recordCount)
            Int32(*recordCount);
        return Slot("EndHead");
    }
    // "BFieldName", (name, code)..., "EFieldName"
    Tokens& Fields(std::initializer_list<std::pair<const char*, std::int32_t>> fields)
    {
        Slot("BFieldName");
        for (const auto& [name, code] : fields)
            Slot(name).Int32(code);
        return Slot("EFieldName");
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace testing_support
