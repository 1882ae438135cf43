#pragma once

#include <span>
#include <string>

/// The sub-commands of glimmerhop-data, each in a file of its own. They get the operands that their entry in
/// main.cpp names, and fail by throwing.
namespace glimmer::data {

using Operands = std::span<const std::string>;

void DictionaryBuild(Operands operands);
void DictionaryWords(Operands operands);
void Pack(Operands operands);

} // namespace glimmer::data
