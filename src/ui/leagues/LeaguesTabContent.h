#pragma once

#include "ui/leagues/LeagueDialog.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

/// The lobby's leagues tab, which the league dialog fills. It takes the shop tab's place in the bar.
class LeaguesTabContent final : public BaseHomeTabContent, public SourcedTabContent {
public:
    void Display() override;

private:
    Element<glimmer::LeagueDialog> LeagueDialog{this, "leagueDialog"};
};

} // namespace glimmer
