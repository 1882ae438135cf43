#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmer {

class CryptographicError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The cipher of the saved player: AES-256-CBC over the text in UTF-16LE. Key and initialisation vector both come from
/// the pass phrase, so equal texts give equal bytes. Saves on devices and in the cloud depend on every detail.
class CryptUtil {
public:
    /// With the deployment's salt.
    explicit CryptUtil(std::string_view key);
    CryptUtil(std::string_view key, std::string_view salt);

    /// An empty text gives no bytes, which Decrypt refuses.
    std::string Encrypt(std::string_view plainText) const;

    /// Throws CryptographicError for damaged bytes, and nearly always for those written with another key.
    std::string Decrypt(std::string_view bytes) const;

private:
    enum class Direction { Decrypt = 0, Encrypt = 1 };

    static constexpr size_t KeySize = 32;
    static constexpr size_t BlockSize = 16;

    std::string Transform(std::string_view input, Direction direction) const;

    std::array<unsigned char, KeySize + BlockSize> _keyAndVector{};
};

} // namespace glimmer
