#include "ui/widgets/GameButton.h"

#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "events/ViewEvents.h"

namespace glimmer {

GLIMMER_SCRIPT(GameButton);

void GameButton::RaiseEventIfNeeded() {
    // The popup that reports a failed start-up may come before these managers.
    if (ServiceLocator::Sound && Get<bool>("playClickSound")) {
        ServiceLocator::Sound->PlayClip("ButtonClick");
    }
    if (ServiceLocator::Haptics && Get<bool>("playClickHaptic")) {
        ServiceLocator::Haptics->PlayExpression(ParseHapticsExpression(Get<std::string>("hapticsExpression")));
    }
    if (const std::string id = EventButtonID(); !id.empty()) {
        ButtonClickedViewEvent::Raise(id);
    }
}

} // namespace glimmer
