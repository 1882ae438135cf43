#pragma once

#include <string>

/// The money of the device's locale.
namespace glimmer::DeviceCurrency {

/// "EUR"
std::string Code();
std::string Symbol();
/// An amount of that money as the locale writes it: "$4.99", "4,99 €". Without a known money, in US dollars.
std::string Format(double amount);

} // namespace glimmer::DeviceCurrency
