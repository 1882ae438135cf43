#include "backend/storage/Saves.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace glimmer::backend::saves {
namespace {

/// The fields of the record as the game writes them.
enum Field : std::uint64_t {
    ApplicationVersion = 1,
    LastModified = 2,
    PayLoad = 3,
    MetaData = 4,
    WrittenBy = 5,
};
enum WireType : std::uint64_t {
    Varint = 0,
    Fixed64 = 1,
    Delimited = 2,
    Fixed32 = 5,
};
constexpr int MaxVarintBytes = 10;

/// Reads a message field by field from the front of its bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    bool AtEnd() const { return _rest.empty(); }

    std::optional<std::uint64_t> Varint() {
        std::uint64_t value = 0;
        for (int place = 0; place < MaxVarintBytes && !_rest.empty(); ++place) {
            const auto byte = static_cast<unsigned char>(_rest.front());
            _rest.remove_prefix(1);
            value |= std::uint64_t{byte & 0x7FU} << (7 * place);
            if ((byte & 0x80U) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string_view> Take(std::uint64_t length) {
        if (length > _rest.size()) {
            return std::nullopt;
        }
        const std::string_view taken = _rest.substr(0, length);
        _rest.remove_prefix(length);
        return taken;
    }

private:
    std::string_view _rest;
};

bool IsUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int following = 0;
        std::uint32_t point = lead;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            following = 0;
        } else if ((lead & 0xE0U) == 0xC0) {
            following = 1, point = lead & 0x1FU, least = 0x80;
        } else if ((lead & 0xF0U) == 0xE0) {
            following = 2, point = lead & 0x0FU, least = 0x800;
        } else if ((lead & 0xF8U) == 0xF0) {
            following = 3, point = lead & 0x07U, least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - at - 1 < static_cast<std::size_t>(following)) {
            return false;
        }
        for (int each = 1; each <= following; ++each) {
            const auto next = static_cast<unsigned char>(text[at + each]);
            if ((next & 0xC0U) != 0x80) {
                return false;
            }
            point = (point << 6U) | (next & 0x3FU);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        at += 1 + following;
    }
    return true;
}

/// Skips a field of the game's or of a later version's, by its wire type; false when it cannot be whole.
bool Skip(Reader& reader, std::uint64_t wireType) {
    switch (wireType) {
    case Varint:
        return reader.Varint().has_value();
    case Fixed64:
        return reader.Take(8).has_value();
    case Fixed32:
        return reader.Take(4).has_value();
    case Delimited: {
        const auto length = reader.Varint();
        return length && reader.Take(*length);
    }
    default:
        // The game never writes groups, and the other types are none.
        return false;
    }
}

/// A field's tag, as the game reads it: of 32 bits at most, and of a field numbered from 1.
std::optional<std::uint64_t> Tag(Reader& reader) {
    const auto tag = reader.Varint();
    return tag && *tag <= std::numeric_limits<std::uint32_t>::max() && (*tag >> 3U) != 0 ? tag : std::nullopt;
}

/// Whether the bytes are a whole message, as a time's are.
bool IsMessage(std::string_view bytes) {
    Reader reader(bytes);
    while (!reader.AtEnd()) {
        const auto tag = Tag(reader);
        if (!tag || !Skip(reader, *tag & 7U)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsReadableSave(std::string_view bytes) {
    Reader reader(bytes);
    bool hasState = false;
    while (!reader.AtEnd()) {
        const auto tag = Tag(reader);
        if (!tag) {
            return false;
        }
        const std::uint64_t field = *tag >> 3U;
        const bool isKnown = field >= ApplicationVersion && field <= WrittenBy;
        if (!isKnown || (*tag & 7U) != Delimited) {
            if (!Skip(reader, *tag & 7U)) {
                return false;
            }
            continue;
        }
        const auto length = reader.Varint();
        const auto value = length ? reader.Take(*length) : std::nullopt;
        if (!value) {
            return false;
        }
        switch (field) {
        case ApplicationVersion:
        case WrittenBy:
            if (!IsUtf8(*value)) {
                return false;
            }
            break;
        case LastModified:
            if (!IsMessage(*value)) {
                return false;
            }
            break;
        case PayLoad:
            // The last of a field is the one that is read.
            hasState = !value->empty();
            break;
        default:
            break;
        }
    }
    return hasState;
}

} // namespace glimmer::backend::saves
