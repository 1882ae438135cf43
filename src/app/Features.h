#pragma once

namespace glimmer {

class Installation;

/// Lets every feature of the game install itself, in the order of the list in Features.cpp.
void InstallFeatures(Installation& installation);

} // namespace glimmer
