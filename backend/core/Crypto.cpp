#include "backend/core/Crypto.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <span>
#include <stdexcept>

namespace glimmer::backend {
namespace {

constexpr std::size_t SaltBytes = 16;
constexpr std::size_t Sha256Bytes = 32;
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

std::string DeriveKey(std::string_view password, std::string_view salt, int iterations) {
    std::array<unsigned char, Sha256Bytes> key{};
    Check(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Unsigned(salt),
                            static_cast<int>(salt.size()), iterations, EVP_sha256(), key.size(), key.data()) == 1);
    return ToBytes(key).toHex().toStdString();
}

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
    std::array<quint32, 4> bits{};
    Chance().fillRange(bits.data(), bits.size());
    const QUuid id = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bits.data()), sizeof(bits)));
    return id.toString(QUuid::WithoutBraces).toStdString();
}

void SeedChance(std::uint32_t seed) {
    seededChance.emplace(seed);
}

std::size_t RandomIndex(std::size_t count) {
    return Chance().bounded(static_cast<quint64>(count));
}

std::string Sha256Hex(std::string_view data) {
    return Digest(EVP_sha256(), data).toHex().toStdString();
}

std::string BodySignature(std::string_view body, std::string_view key) {
    return Digest(EVP_md5(), std::string(body).append(":").append(key)).toHex().toUpper().toStdString();
}

bool SecretsMatch(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password, int iterations) {
    const std::string salt = RandomHex(SaltBytes);
    return Json{{"iterations", iterations}, {"salt", salt}, {"key", DeriveKey(password, salt, iterations)}}.dump();
}

bool PasswordMatches(std::string_view password, std::string_view record) {
    const Json stored = Json::parse(record);
    return SecretsMatch(stored.at("key").get<std::string>(),
                        DeriveKey(password, stored.at("salt").get<std::string>(), stored.at("iterations")));
}

std::string Signer::Signature(std::string_view purpose, std::string_view text) const {
    const std::string message = std::string(purpose).append(":").append(text);
    std::array<unsigned char, Sha256Bytes> mac{};
    Check(HMAC(EVP_sha256(), _secret.data(), static_cast<int>(_secret.size()), Unsigned(message), message.size(),
               mac.data(), nullptr) != nullptr);
    return ToBytes(mac).toBase64(UrlSafe).toStdString();
}

std::string Signer::Issue(std::string_view purpose, const Json& claims) const {
    const std::string encoded = QByteArray::fromStdString(claims.dump()).toBase64(UrlSafe).toStdString();
    return encoded + "." + Signature(purpose, encoded);
}

std::optional<Json> Signer::Verify(std::string_view purpose, std::string_view token) const {
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string encoded(token.substr(0, dot));
    if (!SecretsMatch(token.substr(dot + 1), Signature(purpose, encoded))) {
        return std::nullopt;
    }
    return std::make_optional(
        Json::parse(QByteArray::fromBase64(QByteArray::fromStdString(encoded), UrlSafe).toStdString()));
}

} // namespace glimmer::backend
