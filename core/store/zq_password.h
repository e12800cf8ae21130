#pragma once
// The password field of a file header (a slot of at most 14 bytes). It is empty or blank (no password),
// a password in clear (files of earlier versions), or a digest: the marker "~%", 4 characters of salt and
// 8 characters of a PBKDF2-HMAC-SHA256 of the password, all printable and non-blank so that the
// "empty or blank" test never takes a digest for no password.

#include <string>
#include <string_view>

// Empty for an empty password; otherwise a new digest field with a fresh salt.
std::string MakePasswordField(std::string_view password);
bool IsBlankPasswordField(std::string_view field);
bool IsPasswordDigest(std::string_view field);
// True for a blank field; for a digest, whether the password digests to it; for a password in clear,
// whether the text equals it exactly.
bool PasswordFieldOpens(std::string_view field, std::string_view password);
