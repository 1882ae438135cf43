#pragma once

#include <string>

// Shorthands that raise a view event at once. Every other kind goes straight to the bus:
// `ServiceLocator::ViewEvents->Raise(game::HomeTabShownViewEvent())`.

namespace glimmer {

namespace SubmitWordViewEvent {
void Raise(const std::string& word);
}

namespace ButtonClickedViewEvent {
/// Does nothing before there is a bus.
void Raise(const std::string& buttonKey);
} // namespace ButtonClickedViewEvent

namespace ScreenShownViewEvent {
void Raise(const std::string& screenId);
}

namespace StagedWordViewEvent {
void Raise(const std::string& word);
}

namespace RemoteConfigUpdatedViewEvent {
void Raise();
}

namespace SwappedLettersViewEvent {
void Raise();
}

namespace SubmitWordCompletedViewEvent {
void Raise();
}

namespace ExtraLetterPowerUpViewEvent {
void Raise();
}

} // namespace glimmer
