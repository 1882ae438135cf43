#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace glimmer::test {

/// One line for each label under `within` that is cut short, shrunk to its width below the kit's caption size or a
/// fifth below its own, or broken in the middle of a word.
std::vector<std::string> CrampedLabels(const GameObject& within);

} // namespace glimmer::test
