#pragma once

#include "dictionary/io/Primitives.h"

#include <bit>
#include <iosfwd>
#include <ranges>
#include <string_view>

namespace Lexiweft {

/// Writes what `BinaryReader` reads. Throws `std::ios_base::failure` when the stream refuses a byte.
class BinaryWriter {
public:
    explicit BinaryWriter(std::ostream& stream) : _stream(stream) {}

    template <Integer T>
    void Write(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            WriteByte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    }

    template <OneOf<float, double> T>
    void Write(T value) {
        Write(std::bit_cast<BitsOf<T>>(value));
    }

    void Write(std::same_as<bool> auto value) { WriteByte(value ? 1 : 0); }
    void Write(const Decimal& value);
    /// Throws `std::invalid_argument` for a surrogate, which has no UTF-8 form of its own.
    void Write(char16_t value);
    void Write(std::string_view value);

    /// Writes a size or a position as an int32.
    void WriteCount(std::size_t count) { Write(static_cast<std::int32_t>(count)); }

    void Flush();

private:
    void WriteByte(std::uint8_t byte);
    void WriteBytes(std::string_view bytes);

    std::ostream& _stream;
};

template <typename T>
using PayloadWriter = std::function<void(BinaryWriter&, const T&)>;

namespace BinaryWriterExtensions {

/// Writes the count, then the elements.
void WriteArray(BinaryWriter& writer, const std::ranges::sized_range auto& array, const auto& writeElement) {
    writer.WriteCount(std::ranges::size(array));
    for (const auto& element : array) {
        writeElement(writer, element);
    }
}

void WriteArray(BinaryWriter& writer, std::u16string_view characters);

} // namespace BinaryWriterExtensions
} // namespace Lexiweft
