/*
 * Wraps OpenSSL and Qt for the backend's random values, digests, encryption, password records and
 * signed tokens. Secrets, salts and nonces come from OpenSSL's generator, while ids and indices
 * come from Qt's, which a thread can seed to make them repeatable. Secrets are compared through
 * `SecretsMatch`. An operation that fails to run throws, whereas sealed text or a token that does
 * not verify yields nothing.
 */
#include "backend/core/Crypto.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <stdexcept>

namespace glimmer::backend {
namespace {

constexpr std::size_t SaltBytes = 16;
constexpr std::size_t Sha256Bytes = 32;
constexpr std::size_t NonceBytes = 12;
constexpr int TagBytes = 16;
constexpr auto UrlSafe = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

void Check(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("A cryptographic operation failed");
    }
}

const unsigned char* Unsigned(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

QByteArray ToBytes(std::span<const unsigned char> bytes) {
    return QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray();
}

QByteArray Digest(const EVP_MD* algorithm, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    Check(EVP_Digest(data.data(), data.size(), digest.data(), &size, algorithm, nullptr) == 1);
    return ToBytes({digest.data(), size});
}

// The key is returned as 64 hexadecimal digits, so that it can stand in a JSON record.
std::string DeriveKey(std::string_view password, std::string_view salt, int iterations) {
    std::array<unsigned char, Sha256Bytes> key{};
    Check(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Unsigned(salt),
                            static_cast<int>(salt.size()), iterations, EVP_sha256(), key.size(), key.data()) == 1);
    return ToBytes(key).toHex().toStdString();
}

// Empty until `SeedChance` is called on this thread; other threads keep drawing from the system's
// generator.
thread_local std::optional<QRandomGenerator> seededChance;

QRandomGenerator& Chance() {
    return seededChance ? *seededChance : *QRandomGenerator::system();
}

} // namespace

std::string RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    Check(RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1);
    return ToBytes(bytes).toHex().toStdString();
}

std::string NewId() {
    // All 128 bits are drawn at random and used as they are, the version and variant digits
    // included.
    std::array<quint32, 4> bits{};
    Chance().fillRange(bits.data(), bits.size());
    const QUuid id = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bits.data()), sizeof(bits)));
    return id.toString(QUuid::WithoutBraces).toStdString();
}

void SeedChance(std::uint32_t seed) {
    seededChance.emplace(seed);
}

std::size_t RandomIndex(std::size_t count) {
    // Yields 0 to `count` - 1, so a count of 3 gives 0, 1 or 2.
    return Chance().bounded(static_cast<quint64>(count));
}

std::string Sha256Hex(std::string_view data) {
    return Digest(EVP_sha256(), data).toHex().toStdString();
}

std::string Sha256Key(std::string_view data) {
    // The bytes may include zeros, so the result is to be handled by its size and not as a C
    // string.
    return Digest(EVP_sha256(), data).toStdString();
}

// The result is the nonce (12 bytes), the encrypted text, as long as the text itself, and the tag
// (16 bytes), all in hexadecimal: a text of 5 bytes gives 33 bytes, or 66 digits. `Unseal` relies
// on this order.
std::string Seal(std::string_view key, std::string_view text) {
    Check(key.size() == Sha256Bytes);
    std::array<unsigned char, NonceBytes> nonce{};
    // A nonce must not repeat under the same key, or GCM loses its protection.
    Check(RAND_bytes(nonce.data(), nonce.size()) == 1);
    std::vector<unsigned char> sealed(text.size() + TagBytes);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 &EVP_CIPHER_CTX_free);
    int size = 0;
    Check(cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Unsigned(key), nonce.data()) == 1);
    Check(EVP_EncryptUpdate(cipher.get(), sealed.data(), &size, Unsigned(text), static_cast<int>(text.size())) == 1);
    Check(EVP_EncryptFinal_ex(cipher.get(), sealed.data() + size, &size) == 1);
    // The tag's place is counted from `text.size()`, since the final step has overwritten `size`
    // with the 0 bytes that it added.
    Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, TagBytes, sealed.data() + text.size()) == 1);
    return (ToBytes(nonce) + ToBytes(sealed)).toHex().toStdString();
}

std::optional<std::string> Unseal(std::string_view key, std::string_view sealed) {
    Check(key.size() == Sha256Bytes);
    const QByteArray bytes = QByteArray::fromHex(QByteArrayView(sealed.data(), std::ssize(sealed)).toByteArray());
    // Fewer than 28 bytes cannot hold a nonce and a tag, and would make `bodySize` negative.
    if (bytes.size() < static_cast<qsizetype>(NonceBytes + TagBytes)) {
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* body = nonce + NonceBytes;
    const int bodySize = static_cast<int>(bytes.size() - NonceBytes - TagBytes);
    std::array<unsigned char, TagBytes> tag{};
    std::copy_n(body + bodySize, TagBytes, tag.begin());
    // The spare byte keeps the buffer from being empty when the sealed text was.
    std::vector<unsigned char> text(static_cast<std::size_t>(bodySize) + 1);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 &EVP_CIPHER_CTX_free);
    int size = 0;
    Check(cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Unsigned(key), nonce) == 1);
    Check(EVP_DecryptUpdate(cipher.get(), text.data(), &size, body, bodySize) == 1);
    Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, tag.data()) == 1);
    int last = 0;
    // The tag is checked only in this step, so nothing decrypted before it may be used until it
    // succeeds. A failure here means another key or changed data, not a broken operation, hence no
    // throw.
    if (EVP_DecryptFinal_ex(cipher.get(), text.data() + size, &last) != 1) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(size + last));
}

// MD5 over the body, a colon and the key, as 32 upper-case hexadecimal digits.
std::string BodySignature(std::string_view body, std::string_view key) {
    return Digest(EVP_md5(), std::string(body).append(":").append(key)).toHex().toUpper().toStdString();
}

bool SecretsMatch(std::string_view a, std::string_view b) {
    // `CRYPTO_memcmp` reads the same number of bytes from both, so the sizes must be equal first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password, int iterations) {
    // The salt goes into the derivation as its 32 hexadecimal digits, not as the 16 bytes behind
    // them; `PasswordMatches` passes the same digits.
    const std::string salt = RandomHex(SaltBytes);
    return Json{{"iterations", iterations}, {"salt", salt}, {"key", DeriveKey(password, salt, iterations)}}.dump();
}

bool PasswordMatches(std::string_view password, std::string_view record) {
    // Throws when the record is not JSON or lacks a field; a wrong password only returns false.
    const Json stored = Json::parse(record);
    return SecretsMatch(stored.at("key").get<std::string>(),
                        DeriveKey(password, stored.at("salt").get<std::string>(), stored.at("iterations")));
}

// Authenticates purpose, colon and text, such as "room:7:abc". The 32 bytes of the result become
// 43 URL-safe characters without padding.
std::string Signer::Signature(std::string_view purpose, std::string_view text) const {
    const std::string message = std::string(purpose).append(":").append(text);
    std::array<unsigned char, Sha256Bytes> mac{};
    Check(HMAC(EVP_sha256(), _secret.data(), static_cast<int>(_secret.size()), Unsigned(message), message.size(),
               mac.data(), nullptr) != nullptr);
    return ToBytes(mac).toBase64(UrlSafe).toStdString();
}

std::string Signer::Issue(std::string_view purpose, const Json& claims) const {
    const std::string encoded = QByteArray::fromStdString(claims.dump()).toBase64(UrlSafe).toStdString();
    // The encoded claims are what is signed, so `Verify` can check them before it decodes
    // anything.
    return encoded + "." + Signature(purpose, encoded);
}

std::optional<Json> Signer::Verify(std::string_view purpose, std::string_view token) const {
    // The URL-safe alphabet has no dot, so the first one is where the claims end.
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string encoded(token.substr(0, dot));
    if (!SecretsMatch(token.substr(dot + 1), Signature(purpose, encoded))) {
        return std::nullopt;
    }
    // Reached only with a matching signature. The claims are returned as they were issued; an
    // expiry among them would be for the caller to check.
    return std::make_optional(
        Json::parse(QByteArray::fromBase64(QByteArray::fromStdString(encoded), UrlSafe).toStdString()));
}

} // namespace glimmer::backend
