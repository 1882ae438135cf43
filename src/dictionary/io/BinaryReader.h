#pragma once

#include "dictionary/Errors.h"
#include "dictionary/Sequence.h"
#include "dictionary/io/Primitives.h"

#include <bit>
#include <istream>
#include <string>
#include <vector>

namespace Lexiweft {

/// Reads little-endian values and UTF-8 text from a stream, and never a byte more than it is asked for.
/// Throws `EndOfStreamError` when the stream ends inside a value.
class BinaryReader {
public:
    explicit BinaryReader(std::istream& stream) : _bytes(*stream.rdbuf()) {}

    template <Integer T>
    T Read() {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= std::uint64_t{ReadByte()} << (8 * i);
        }
        return static_cast<T>(bits);
    }

    template <OneOf<float, double> T>
    T Read() {
        return std::bit_cast<T>(Read<BitsOf<T>>());
    }

    template <std::same_as<bool>>
    bool Read() {
        return ReadByte() != 0;
    }

    template <std::same_as<Decimal>>
    Decimal Read() {
        return {Read<std::uint32_t>(), Read<std::uint32_t>(), Read<std::uint32_t>(), Read<std::uint32_t>()};
    }

    template <std::same_as<char16_t>>
    char16_t Read() {
        return ReadChar();
    }

    template <std::same_as<std::string>>
    std::string Read() {
        return ReadString();
    }

private:
    std::uint8_t ReadByte() {
        const int byte = _bytes.sbumpc();
        if (byte == std::char_traits<char>::eof()) {
            throw EndOfStreamError();
        }
        return static_cast<std::uint8_t>(byte);
    }

    char16_t ReadChar();
    std::string ReadString();
    std::uint64_t ReadStringLength();

    std::streambuf& _bytes;
};

template <typename T>
using PayloadReader = std::function<T(BinaryReader&)>;

namespace BinaryReaderExtensions {

/// Reads one item for each step, without end.
template <std::invocable<BinaryReader&> Read, typename T = std::invoke_result_t<Read, BinaryReader&>>
Sequence<T> ReadSequence(BinaryReader& reader, Read read) {
    return Sequence<T>([&reader, read]() -> Walk<T> {
        while (true) {
            co_yield std::invoke(read, reader);
        }
    });
}

/// Reads a count and that many items. The array grows as items arrive, so a false count allocates nothing.
template <std::invocable<BinaryReader&> Read, typename T = std::invoke_result_t<Read, BinaryReader&>>
std::vector<T> ReadArray(BinaryReader& reader, Read read) {
    const auto count = reader.Read<std::int32_t>();
    std::vector<T> items;
    if (count > 0) {
        for (const T& item : ReadSequence(reader, std::move(read))) {
            items.push_back(item);
            if (std::ssize(items) == count) {
                break;
            }
        }
    }
    return items;
}

} // namespace BinaryReaderExtensions
} // namespace Lexiweft
