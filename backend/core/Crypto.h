#pragma once

#include "backend/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// Unpredictable bytes, as twice as many hexadecimal digits.
std::string RandomHex(std::size_t byteCount);
/// A random GUID in its hyphenated lower-case form.
std::string NewId();
/// A position in a list of `count` entries, which must not be 0.
std::size_t RandomIndex(std::size_t count);
/// Makes this thread's ids and indices follow from the seed. `RandomHex`, which makes the secrets, is not affected.
void SeedChance(std::uint32_t seed);

std::string Sha256Hex(std::string_view data);
/// The 32 raw bytes of the SHA-256 digest, to serve as a key.
std::string Sha256Key(std::string_view data);
/// Encrypts and authenticates the text with a 32-byte key (AES-256-GCM under a fresh nonce), as hexadecimal digits.
std::string Seal(std::string_view key, std::string_view text);
/// The text that `Seal` sealed with that key, or nothing where the key is another or the sealed text was changed.
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);
/// The value that the "Session-Id" header of a signed command must have.
std::string BodySignature(std::string_view body, std::string_view key);
/// Compares in a time that does not depend on where the texts differ.
bool SecretsMatch(std::string_view a, std::string_view b);

/// A salted PBKDF2 record that names its own cost, so the setting can change without locking anyone out.
std::string HashPassword(std::string_view password, int iterations);
bool PasswordMatches(std::string_view password, std::string_view record);

/// Makes and checks the tokens that the backend hands out. They need no table, and hold as long as the secret does.
/// The purpose is signed too, so a token of one kind never passes for another.
class Signer {
public:
    explicit Signer(std::string secret) : _secret(std::move(secret)) {}

    /// A token that is safe in a URL as it stands. Its claims can be read by the holder, but not changed.
    std::string Issue(std::string_view purpose, const Json& claims) const;
    std::optional<Json> Verify(std::string_view purpose, std::string_view token) const;
    std::string Signature(std::string_view purpose, std::string_view text) const;

private:
    std::string _secret;
};

} // namespace glimmer::backend
