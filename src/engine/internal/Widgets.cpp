#include "engine/animation/Animator.h"
#include "engine/internal/Phases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

// In one function that the engine calls, so that a program gets all the widgets whether or not it names them.
void phases::RegisterWidgets() {
    GLIMMER_SCRIPT(Animator);
    GLIMMER_SCRIPT(Blur);
    GLIMMER_SCRIPT(Button);
    GLIMMER_SCRIPT(Image);
    GLIMMER_SCRIPT(ListCell);
    GLIMMER_SCRIPT(RecyclingList);
    GLIMMER_SCRIPT(ScrollView);
    GLIMMER_SCRIPT(Slider);
    GLIMMER_SCRIPT(StateSwitch);
    GLIMMER_SCRIPT(TextInput);
    GLIMMER_SCRIPT(TextLabel);
}

} // namespace glimmer
