#include "engine/ui/Button.h"

namespace glimmer {
namespace {

// The kit's buttons ask for the game's script, which these tests do not link.
using GameButton = Button;
GLIMMER_SCRIPT(GameButton);

} // namespace
} // namespace glimmer
