/*
 * Starts the embedded league dialog without awaiting it, then displays the tab.
 */
#include "ui/leagues/LeaguesTabContent.h"

namespace glimmer {

GLIMMER_SCRIPT(LeaguesTabContent);

void LeaguesTabContent::Display() {
    WrapErrors(LeagueDialog->Display());
    BaseHomeTabContent::Display();
}

} // namespace glimmer
