/*
 * Ends the lifetime on destruction, so remaining `Ref` handles read as missing.
 */
#include "engine/core/Object.h"

namespace glimmer {

Object::~Object() {
    EndLifetime();
}

} // namespace glimmer
