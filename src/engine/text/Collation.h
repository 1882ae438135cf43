#pragma once

#include <string_view>

/// The alphabetical order of a locale's readers, where "Émile" comes before "Zoë" and "Ängel" beside "Angel" (or, in
/// Swedish, after "Zorro"). Game code uses it through common/Culture.h.
namespace glimmer::Collation {

/// Below zero, zero or above zero as `a` comes before `b`, with it or after it. `localeCode` is a code such as "de" or
/// "pt-BR"; an unknown code orders as US English does.
int Compare(std::string_view a, std::string_view b, std::string_view localeCode);

} // namespace glimmer::Collation
