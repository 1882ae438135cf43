/*
 * Joins the platform's mute switch to the game: once started, the component subscribes to the
 * detector on its own object and raises each reported change again for its own listeners.
 */
#include "base/MuteSwitchDetectorQuillfenWrapper.h"

#include "engine/core/Logger.h"
#include "platform/MuteSwitchDetector.h"

namespace glimmer {

constexpr Logger Log{"MuteSwitchDetectorQuillfenWrapper"};

GLIMMER_SCRIPT(MuteSwitchDetector);
GLIMMER_SCRIPT(MuteSwitchDetectorQuillfenWrapper);

void MuteSwitchDetectorQuillfenWrapper::Start() {
    if (const auto detector = GetComponent<MuteSwitchDetector>()) {
        detector->Changed.Subscribe(this, &MuteSwitchDetectorQuillfenWrapper::OnMuteSwitchChanged);
    } else {
        Log.Error("Mute switch detector is not linked to the quillfen wrapper - please link it or device mute "
                  "functionality won't work");
    }
}

} // namespace glimmer
