#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// One line for each label under `within` that is cut short, shrunk to its width below the kit's caption size or a
/// fifth below its own, or broken in the middle of a word.
std::vector<std::string> CrampedLabels(const GameObject& within);

/// Where JOURNEY_PICTURES names a folder, the window as it stands as "<name>.png" in it, with the cramped labels
/// beside it in "<name>.cramped.txt" if there are any.
void SaveJourneyPicture(std::string_view name);

/// Pictures the window under the name, and fails for each label under `within` that is cramped.
void ExpectRoomy(const GameObject& within, std::string_view name);

} // namespace glimmer::test
