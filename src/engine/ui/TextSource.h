#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Where layouts get the text of a `key: "Sheet/some_key"`.
namespace glimmer::TextSource {

/// Every label with a key asks again at once, so set it anew when the language changes. Without a source they are
/// empty.
void Set(std::function<std::string(std::string_view)> source);

/// The text of a "Sheet/some_key", as a layout would show it; empty without a source.
std::string Find(std::string_view key);

} // namespace glimmer::TextSource
