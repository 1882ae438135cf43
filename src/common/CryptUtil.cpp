/*
 * Turns text into AES-256-CBC bytes and back, with the key material derived once, when the object
 * is built. Encrypt widens the text to UTF-16 and passes the raw memory of its units to Transform,
 * while Decrypt runs Transform first and rebuilds the units afterwards. Transform opens a new
 * cipher context per call, so the derived bytes are the object's only state. Each OpenSSL result
 * goes through Check, which turns a failure into CryptographicError.
 */
#include "common/CryptUtil.h"

#include "common/DeploymentSettings.h"
#include "common/Text.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <bit>
#include <cstring>
#include <memory>

namespace glimmer {
namespace {

static_assert(std::endian::native == std::endian::little, "Code units are enciphered as they lie in memory");

// Part of the stored format: another count derives another key, and data already written no longer
// decrypts.
constexpr int DerivationRounds = 1000;

const unsigned char* BytesOf(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

void Check(int status, const char* failure) {
    if (status != 1) {
        // The error queue is shared with the network's TLS, which would take a stale entry for its own.
        ERR_clear_error();
        throw CryptographicError(failure);
    }
}

} // namespace

CryptUtil::CryptUtil(std::string_view key) : CryptUtil(key, DeploymentSettings::Current().SaveSalt) {}

CryptUtil::CryptUtil(std::string_view key, std::string_view salt) {
    // One derivation fills all 48 bytes: the first 32 are the key, the last 16 the initialisation
    // vector.
    Check(PKCS5_PBKDF2_HMAC_SHA1(key.data(), static_cast<int>(key.size()), BytesOf(salt), static_cast<int>(salt.size()),
                                 DerivationRounds, static_cast<int>(_keyAndVector.size()), _keyAndVector.data()),
          "The key could not be derived");
}

std::string CryptUtil::Encrypt(std::string_view plainText) const {
    // Without this, padding would turn an empty text into a full block of 16 bytes.
    if (plainText.empty()) {
        return {};
    }
    const std::u16string units = ToUtf16(plainText);
    return Transform({reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t)},
                     Direction::Encrypt);
}

std::string CryptUtil::Decrypt(std::string_view bytes) const {
    const std::string plain = Transform(bytes, Direction::Decrypt);
    // The division drops an odd last byte: 5 bytes give 2 units.
    std::u16string units(plain.size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), plain.data(), units.size() * sizeof(char16_t));
    return ToUtf8(units);
}

std::string CryptUtil::Transform(std::string_view input, Direction direction) const {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    Check(context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, _keyAndVector.data(),
                                       &_keyAndVector[KeySize], static_cast<int>(direction)),
          "The cipher is not available");

    // Padding adds 1 to 16 bytes, so 10 bytes become 16 and 16 become 32.
    std::string output(input.size() + BlockSize, '\0');
    auto* const out = reinterpret_cast<unsigned char*>(output.data());
    int bodySize = 0;
    int tailSize = 0;
    Check(EVP_CipherUpdate(context.get(), out, &bodySize, BytesOf(input), static_cast<int>(input.size())),
          "The cipher failed");
    // Writes the last block behind the body. When decrypting, it also checks the padding, the only
    // sign of a wrong key.
    Check(EVP_CipherFinal_ex(context.get(), out + bodySize, &tailSize),
          "The data is damaged or was written with another key");
    output.resize(static_cast<size_t>(bodySize + tailSize));
    return output;
}

} // namespace glimmer
