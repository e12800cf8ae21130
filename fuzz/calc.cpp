// Arbitrary bytes with arbitrary delimiters through the evaluator: no crash, no hang, an error position
// inside the pre-processed text (or just after it), and results that agree with the flags.
//
// Input: six delimiters, each a length byte (taken modulo 3) and that many bytes, then the expression.

#include "core/calc/zq_parser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string take(const std::uint8_t*& data, std::size_t& size)
{
    if (size == 0)
        return {};
    std::size_t length = data[0] % 3;
    ++data;
    --size;
    if (length > size)
        length = size;
    std::string text(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TZqParser parser; // reused, as the sheet reuses its one evaluator
    parser.MemB = take(data, size);
    parser.MemE = take(data, size);
    parser.Kua1B = take(data, size);
    parser.Kua1E = take(data, size);
    parser.Kua2B = take(data, size);
    parser.Kua2E = take(data, size);
    parser.Expression.assign(reinterpret_cast<const char*>(data), size);

    int errorCalls = 0;
    parser.OnError = [&](TZqParser&, std::uint8_t code) {
        check(code != 0);
        ++errorCalls;
    };
    // Names of an even length are found; their value comes from their bytes.
    parser.OnGetVar = [](TZqParser&, std::string_view name, long double& value, bool& found) {
        check(!found && !name.empty());
        if (name.size() % 2 == 0) {
            value = static_cast<long double>(static_cast<unsigned char>(name[0])) - 100;
            found = true;
        }
    };

    parser.Parse();

    const std::uint8_t code = parser.ErrorCode();
    check(parser.ErrorPos() >= 1 && parser.ErrorPos() <= parser.Expression.size() + 1);
    check(code == 0 || code == 1 || (code >= 3 && code <= 7));
    check(errorCalls == (code != 0 ? 1 : 0));
    check(code == 0 || parser.HasError());
    if (parser.HasError())
        check(parser.Value() == 0);
    else
        check(std::isfinite(parser.Value()));
    return 0;
}
