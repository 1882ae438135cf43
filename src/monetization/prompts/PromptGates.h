#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>
#include <vector>

// When the prompts that sell to a player short of gems, and the ad-skip ticket prompts, may show. Each rule reads the
// active player at the game's current time.

namespace glimmer {

namespace LowGemsPrompts {

/// The start of the current window of low-gems and starter prompts, and how many of them it has shown.
inline constexpr auto Timer_Window = "lg_sb_timer";
inline constexpr auto Counter_Shown = "lg_sb_prompt";
/// Neither the rewarded-video prompt nor the perfect deal shows before this time.
inline constexpr auto Timer_NotBefore = "low_gems_v2";

inline constexpr int MostGems = 19;
inline constexpr int PromptsPerWindow = 3;
inline constexpr TimeSpan Window = std::chrono::hours(24);

/// The test that the low-gems prompt and the starter prompt share, for the prompt template `promptEtid`: its feature,
/// at most 19 gems, and a window with room; then the template's ad-tuning decision.
bool ShouldShow(int promptEtid);
/// The gem and window part of it alone.
bool IsShortOfGemsWithRoom();

/// Counts a shown low-gems or starter prompt in its window, or opens a new window with it.
std::vector<game::PlayerCommand> CountShown();

/// For a player who has paid: 103979 unlocked, fewer than 10 gems, `low_gems_v2` passed.
bool ShouldShowPerfectDeal();
/// For a player who never paid, two days after the install: 103978 unlocked, fewer than 15 gems, `low_gems_v2` passed.
bool ShouldShowRewardedVideo();

/// Holds both of those back until `span` from now.
game::PlayerCommand HoldBack(TimeSpan span);

} // namespace LowGemsPrompts

namespace SkipItsPrompts {

inline constexpr auto Flag_IntroSeen = "SkipItIntroDialog_Seen";
inline constexpr auto CounterKey = "SkipItsOfferDialog_Counter";
inline constexpr auto TimerKey = "SkipItsOfferDialog_Timer";
/// Once bought, the counter is set to this, which no further showing passes.
inline constexpr int OfferShowings = 4;
inline constexpr TimeSpan OfferSpacing = std::chrono::hours(8);

/// Once, when the tickets' feature has just been unlocked.
bool ShouldShowIntro();
/// At most four times, eight hours apart, the first time only to a player without tickets, and never after a purchase.
bool CanShowOffer();
/// Uses up one showing of the offer.
std::vector<game::PlayerCommand> CountOfferShown();
/// What the booking of a purchase of `productEtid` writes of the offer: once the offer's product is bought, no showing
/// is left, whichever run of the game the store delivered it to.
std::optional<game::PlayerCommand> UseUpOfferWhenBought(int productEtid);

bool HasTicket();

} // namespace SkipItsPrompts
} // namespace glimmer
