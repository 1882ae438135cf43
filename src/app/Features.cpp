/*
 * Hands one Installation to the install function of each feature in turn. The functions are
 * declared here by hand, so this code includes no feature's header and needs none of their types.
 * A feature's function records steps for named moments of the game's run, as InstallFoundation
 * does, and the steps themselves run later, when their moment comes. Adding a feature therefore
 * takes a declaration, an entry in the loop's list and a definition elsewhere.
 */
#include "app/Features.h"

namespace glimmer {

// Each is defined in its feature's folder. The order of this list does not matter: each moment has its own.
void InstallFoundation(Installation& install);
// The definition must have this same name and parameter in namespace glimmer, outside any unnamed
// namespace, or the program does not link.
void InstallAdvertising(Installation& install);
void InstallDuels(Installation& install);
void InstallWinStreakLadder(Installation& install);
void InstallDailyChallenge(Installation& install);
void InstallDailyChallengeViews(Installation& install);
void InstallQuibbo(Installation& install);
void InstallTutorial(Installation& install);
void InstallFriends(Installation& install);
void InstallTileCollection(Installation& install);
void InstallPromotionCodes(Installation& install);
void InstallDeveloperTools(Installation& install);
void InstallStore(Installation& install);
void InstallShop(Installation& install);
void InstallOffers(Installation& install);
void InstallOfferViews(Installation& install);
void InstallAdLadders(Installation& install);
void InstallPiggyBank(Installation& install);
void InstallOfferPrompts(Installation& install);
void InstallDailyBonus(Installation& install);
void InstallEnergyViews(Installation& install);
void InstallTurnProgressChestViews(Installation& install);
void InstallFeatureBar(Installation& install);
void InstallAchievementViews(Installation& install);
void InstallSeasonalAchievements(Installation& install);
void InstallAchievements(Installation& install);
void InstallCrossPromotions(Installation& install);
void InstallEvents(Installation& install);
void InstallLeaderboards(Installation& install);
void InstallAchievementTools(Installation& install);
void InstallEventScreens(Installation& install);
void InstallDuelJourney(Installation& install);
void InstallDuelJourneyScreens(Installation& install);
void InstallPets(Installation& install);
void InstallPetViews(Installation& install);
void InstallLeagues(Installation& install);
void InstallTeams(Installation& install);
void InstallLeagueTools(Installation& install);
void InstallLeagueScreens(Installation& install);
void InstallTeamScreens(Installation& install);
void InstallRaceMode(Installation& install);
void InstallAlbum(Installation& install);
void InstallAlbumViews(Installation& install);
void InstallTemple(Installation& install);
void InstallTeamEvents(Installation& install);
void InstallTeamEventViews(Installation& install);
void InstallDecoration(Installation& install);
void InstallPrizeWheels(Installation& install);
void InstallPickPrize(Installation& install);
void InstallRewardedPlayViews(Installation& install);
void InstallInterstitials(Installation& install);
// Functions whose names differ only in their ending, like this one and InstallQuibbo, are
// separate: each needs its own declaration and its own entry in the loop.
void InstallQuibboViews(Installation& install);
void InstallTileCollectionViews(Installation& install);
void InstallTutorialViews(Installation& install);
void InstallMessagesOfTheDay(Installation& install);
void InstallSubscriptionViews(Installation& install);
void InstallAccountViews(Installation& install);
void InstallScratchCardViews(Installation& install);
void InstallBotTools(Installation& install);
void InstallSettingsViews(Installation& install);
void InstallShopViews(Installation& install);
void InstallLobbyViews(Installation& install);

// All functions receive the same object by reference, so what they record gathers in one place.
// Installation is only forward-declared for this code, which is enough as long as it is passed on
// and not used here.
void InstallFeatures(Installation& installation) {
    // One feature a line, so that adding one touches one line.
    // clang-format off
    for (const auto install : {
             // The names become function pointers, and the list takes its type from them, so all
             // must share the signature void(Installation&). A function that is declared above but
             // not listed here still compiles, and its feature is silently never installed. One
             // that is listed twice is called twice.
             InstallFoundation,
             InstallAdvertising,
             InstallDuels,
             InstallWinStreakLadder,
             InstallDailyChallenge,
             InstallDailyChallengeViews,
             InstallQuibbo,
             InstallTutorial,
             InstallFriends,
             InstallTileCollection,
             InstallPromotionCodes,
             InstallDeveloperTools,
             InstallStore,
             InstallShop,
             InstallOffers,
             InstallOfferViews,
             InstallAdLadders,
             InstallPiggyBank,
             InstallOfferPrompts,
             InstallDailyBonus,
             InstallEnergyViews,
             InstallTurnProgressChestViews,
             InstallFeatureBar,
             InstallAchievementViews,
             InstallSeasonalAchievements,
             InstallAchievements,
             InstallCrossPromotions,
             InstallEvents,
             InstallLeaderboards,
             InstallAchievementTools,
             InstallEventScreens,
             InstallDuelJourney,
             InstallDuelJourneyScreens,
             InstallPets,
             InstallPetViews,
             InstallLeagues,
             InstallTeams,
             InstallLeagueTools,
             InstallLeagueScreens,
             InstallTeamScreens,
             InstallRaceMode,
             InstallAlbum,
             InstallAlbumViews,
             InstallTemple,
             InstallTeamEvents,
             InstallTeamEventViews,
             InstallDecoration,
             InstallPrizeWheels,
             InstallPickPrize,
             InstallRewardedPlayViews,
             InstallInterstitials,
             InstallQuibboViews,
             InstallTileCollectionViews,
             InstallTutorialViews,
             InstallMessagesOfTheDay,
             InstallSubscriptionViews,
             InstallAccountViews,
             InstallScratchCardViews,
             InstallBotTools,
             InstallSettingsViews,
             InstallShopViews,
             InstallLobbyViews,
         }) {
        // The call is direct and nothing is caught: an exception from one feature leaves the loop,
        // and those after it in the list are not installed.
        install(installation);
    }
    // clang-format on
}

} // namespace glimmer
