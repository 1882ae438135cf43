#include "dictionary/io/BinaryReader.h"

#include "dictionary/io/Utf8.h"

namespace Lexiweft {

char16_t BinaryReader::ReadChar() {
    Utf8::Decoder decoder(ReadByte());
    while (decoder.NeedsMore()) {
        const int next = _bytes.sgetc();
        if (next == std::char_traits<char>::eof()) {
            throw EndOfStreamError();
        }
        if (!decoder.Accept(static_cast<std::uint8_t>(next))) {
            break;
        }
        _bytes.sbumpc();
    }
    if (decoder.CodePoint() > Utf8::LastSingleUnit) {
        throw FormatError("A character does not fit into 16 bits.");
    }
    return static_cast<char16_t>(decoder.CodePoint());
}

std::string BinaryReader::ReadString() {
    std::string bytes;
    for (auto remaining = ReadStringLength(); remaining > 0; --remaining) {
        bytes += static_cast<char>(ReadByte());
    }
    return Utf8::Encode(Utf8::Decode(bytes));
}

std::uint64_t BinaryReader::ReadStringLength() {
    std::uint64_t length = 0;
    for (int shift = 0; shift < 32; shift += LengthBitsPerByte) {
        const std::uint64_t byte = ReadByte();
        length |= (byte % LengthContinues) << shift;
        if (byte < LengthContinues) {
            return length;
        }
    }
    throw FormatError("The length of a string is malformed.");
}

} // namespace Lexiweft
