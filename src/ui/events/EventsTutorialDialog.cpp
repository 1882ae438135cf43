/*
 * Closes the tutorial first, then opens the lobby's events tab if a lobby is active.
 */
#include "ui/events/EventsTutorialDialog.h"

#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(EventsTutorialDialog);

void EventsTutorialDialog::OnCloseClicked() {
    Close();
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("events");
    }
}

} // namespace glimmer
