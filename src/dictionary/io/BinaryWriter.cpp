#include "dictionary/io/BinaryWriter.h"

#include "dictionary/io/Utf8.h"

#include <ostream>

namespace Lexiweft {
namespace {

[[noreturn]] void FailToWrite() {
    throw std::ios_base::failure("The dictionary could not be written");
}

} // namespace

void BinaryWriter::Write(const Decimal& value) {
    for (const std::uint32_t word : {value.Low, value.Middle, value.High, value.Flags}) {
        Write(word);
    }
}

void BinaryWriter::Write(char16_t value) {
    WriteBytes(Utf8::Encode({&value, 1}));
}

void BinaryWriter::Write(std::string_view value) {
    std::size_t length = value.size();
    for (; length >= LengthContinues; length >>= LengthBitsPerByte) {
        WriteByte(static_cast<std::uint8_t>(length | LengthContinues));
    }
    WriteByte(static_cast<std::uint8_t>(length));
    WriteBytes(value);
}

void BinaryWriter::Flush() {
    if (!_stream.flush()) {
        FailToWrite();
    }
}

void BinaryWriter::WriteByte(std::uint8_t byte) {
    if (!_stream.put(static_cast<char>(byte))) {
        FailToWrite();
    }
}

void BinaryWriter::WriteBytes(std::string_view bytes) {
    if (!_stream.write(bytes.data(), std::ssize(bytes))) {
        FailToWrite();
    }
}

void BinaryWriterExtensions::WriteArray(BinaryWriter& writer, std::u16string_view characters) {
    WriteArray(writer, characters, [](BinaryWriter& to, char16_t c) { to.Write(c); });
}

} // namespace Lexiweft
