#pragma once

#include <string>
#include <vector>

namespace glimmer::test {

/// Content in which the leagues, their booster, their tutorial prompt and their reminder are unlocked.
std::vector<std::string> LeaguesUnlocked();

/// Waits until the league service has registered the player, then has a development backend fill the league with
/// bots and loads its board. Throws if any of it fails.
void JoinFilledLeague();

/// The league points that the service holds for the player.
int MyLeaguePoints();

} // namespace glimmer::test
