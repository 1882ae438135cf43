#pragma once

#include <string>

/// The money of the device's locale.
namespace glimmer::DeviceCurrency {

/// "EUR"
std::string Code();
std::string Symbol();

} // namespace glimmer::DeviceCurrency
