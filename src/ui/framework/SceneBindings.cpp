/*
 * Holds just the script macro, as the class is defined inline.
 */
#include "ui/framework/SceneBindings.h"

namespace glimmer {

GLIMMER_SCRIPT(SceneBindings);

} // namespace glimmer
