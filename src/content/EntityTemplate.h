#pragma once

#include "schema/templates.pb.h"

#include <string>

namespace glimmer {

/// The id that stands for no template.
inline constexpr int NULL_ETID = -1;

/// An abstract template exists only to be inherited from.
bool Abstract(const game::EntityTemplate& entityTemplate);

bool HasTag(const game::EntityTemplate& entityTemplate, game::EntityTag::Enum tag);

/// The key under which the template index lists a tag: "Iap" for `IAP`.
std::string TagKeyName(game::EntityTag::Enum tag);

} // namespace glimmer
