/*
 * Answers from the template's own message alone. Unset protobuf messages read as their defaults,
 * so a template without a derived part needs no presence check.
 */
#include "content/EntityTemplate.h"

#include "common/EnumCodeNames.h"

#include <algorithm>

namespace glimmer {

bool Abstract(const game::EntityTemplate& entityTemplate) {
    return entityTemplate.components().derived().is_abstract();
}

bool HasTag(const game::EntityTemplate& entityTemplate, game::EntityTag::Enum tag) {
    return std::ranges::find(entityTemplate.tags(), tag) != entityTemplate.tags().end();
}

std::string TagKeyName(game::EntityTag::Enum tag) {
    return EnumCodeName(tag);
}

} // namespace glimmer
