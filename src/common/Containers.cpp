/*
 * Keeps the message and the throw of the checked access outside its templates.
 */
#include "common/Containers.h"

#include <fmt/format.h>

namespace glimmer {

void ThrowIndexOutOfRange(int64_t index, int64_t size) {
    throw std::out_of_range(fmt::format("Index {} is out of range for {} elements", index, size));
}

} // namespace glimmer
