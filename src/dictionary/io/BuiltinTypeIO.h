#pragma once

#include "dictionary/io/BinaryReader.h"
#include "dictionary/io/BinaryWriter.h"

#include <stdexcept>
#include <string>

/// The readers and writers of the payload types that need no help from the caller.
namespace Lexiweft::BuiltinTypeIO {

template <typename T>
concept Builtin = Integer<T> || OneOf<T, bool, std::string, char16_t, double, float, Decimal>;

/// An empty function when `T` is not built in.
template <typename T>
PayloadReader<T> TryGetReader() {
    if constexpr (Builtin<T>) {
        return [](BinaryReader& reader) { return reader.Read<T>(); };
    } else {
        return nullptr;
    }
}

/// An empty function when `T` is not built in.
template <typename T>
PayloadWriter<T> TryGetWriter() {
    if constexpr (Builtin<T>) {
        return [](BinaryWriter& writer, const T& value) { writer.Write(value); };
    } else {
        return nullptr;
    }
}

template <typename T>
void RequireBuiltin() {
    if constexpr (!Builtin<T>) {
        throw std::invalid_argument("T is not a built-in type.");
    }
}

template <typename T>
PayloadReader<T> GetReader() {
    RequireBuiltin<T>();
    return TryGetReader<T>();
}

template <typename T>
PayloadWriter<T> GetWriter() {
    RequireBuiltin<T>();
    return TryGetWriter<T>();
}

} // namespace Lexiweft::BuiltinTypeIO
