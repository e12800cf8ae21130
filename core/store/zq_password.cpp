/*
 * Builds and checks the header password field. A new 3-byte salt and a 6-byte PBKDF2-HMAC-SHA256
 * key are written as 4 and 8 characters of a 64-character alphabet after the marker, 14 characters
 * in all. Checking recomputes the digest with the stored salt and compares it in constant time. A
 * blank field opens with any text, and any other non-digest field is compared in clear.
 */
#include "core/store/zq_password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <random>
#include <stdexcept>

namespace {

constexpr std::string_view marker = "~%";
constexpr std::size_t saltChars = 4;
constexpr std::size_t digestChars = 8;
constexpr int iterations = 100000;
constexpr std::string_view alphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Six bits a character: 3 bytes give 4 characters.
std::string encode64(const unsigned char* bytes, std::size_t chars)
{
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t i = 0;
    // A new byte is taken only when fewer than 6 bits are waiting, so 3 bytes give exactly 4
    // characters and 6 bytes give 8. chars must not exceed what the bytes cover, which is 4
    // characters per 3 bytes.
    while (out.size() < chars) {
        if (bits < 6) {
            acc = (acc << 8) | bytes[i++];
            bits += 8;
        }
        bits -= 6;
        out += alphabet[(acc >> bits) & 63u];
    }
    return out;
}

std::string digestOf(std::string_view password, std::string_view salt)
{
    unsigned char key[6];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof key, key) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return encode64(key, digestChars);
}

std::string freshSalt()
{
    unsigned char raw[3];
    // When OpenSSL gives no random bytes, std::random_device fills the salt instead.
    if (RAND_bytes(raw, sizeof raw) != 1) {
        std::random_device rd;
        for (auto& b : raw)
            b = static_cast<unsigned char>(rd());
    }
    return encode64(raw, saltChars);
}

} // namespace

std::string MakePasswordField(std::string_view password)
{
    if (password.empty())
        return {};
    const std::string salt = freshSalt();
    return std::string(marker) + salt + digestOf(password, salt);
}

bool IsBlankPasswordField(std::string_view field)
{
    for (char c : field)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

bool IsPasswordDigest(std::string_view field)
{
    // A digest must be exactly 14 characters, start with the marker, and use only alphabet
    // characters after it.
    if (field.size() != marker.size() + saltChars + digestChars || field.substr(0, marker.size()) != marker)
        return false;
    return field.find_first_not_of(alphabet, marker.size()) == std::string_view::npos;
}

bool PasswordFieldOpens(std::string_view field, std::string_view password)
{
    if (IsBlankPasswordField(field))
        return true;
    if (!IsPasswordDigest(field))
        return field == password;
    const std::string_view salt = field.substr(marker.size(), saltChars);
    const std::string expected = digestOf(password, salt);
    // CRYPTO_memcmp takes the same time wherever the first difference lies.
    return CRYPTO_memcmp(expected.data(), field.data() + marker.size() + saltChars, digestChars) == 0;
}
