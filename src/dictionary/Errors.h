#pragma once

#include <stdexcept>

namespace Lexiweft {

/// The bytes being read are not a dictionary that this package can use.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The stream ended inside a value.
class EndOfStreamError final : public FormatError {
public:
    EndOfStreamError() : FormatError("The file ends too early.") {}
};

/// The dictionary's storage layout does not offer the operation.
class NotImplementedError final : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("This dictionary layout does not implement the operation.") {}
};

} // namespace Lexiweft
