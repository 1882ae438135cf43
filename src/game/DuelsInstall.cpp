/*
 * Registers the steps that create and start the duel managers, each at its moment of start-up, and
 * offers the callbacks through which other parts reach them. The steps run later, but the offers
 * are made while InstallDuels itself runs, possibly before a manager exists. The callbacks
 * therefore look up their manager when they are called.
 */
#include "base/FeatureReaches.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "game/BotTurnOffers.h"
#include "game/DAWGManager.h"
#include "game/EnergyManager.h"
#include "game/GameProfileManager.h"
#include "game/GameStakesManager.h"
#include "game/HintPowerupManager.h"
#include "game/MatchSetUpOffers.h"
#include "game/TurnProgressChestManager.h"
#include "game/WinStreakLadderManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotTurnGenerator.h"
#include "game/bots/BotWordManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

/// A hard-bot match meets the next hard bot, and its offer is counted.
void AssignHardBot(game::MatchGameState& state, const MatchKind& kind) {
    if (!kind.IsHardBotMatch) {
        return;
    }
    // Needs the manager that the PlayerLoaded step creates, and uses it unchecked.
    state.set_hard_bot_match_etid(ServiceLocator::FeatureHardBotManager->GetNextHardBotEtid());
    // An etid of 0 or less means no bot was assigned, so no offer is counted.
    if (state.hard_bot_match_etid() > 0) {
        // Not awaited, as this step is a plain function: the match set-up goes on without waiting
        // for the counter.
        WrapErrors(
            Enqueue(SetCounterCommand::Create({.Counter = FeatureHardBotManager::Counter_HardBotOffer, .Amount = 1})));
    }
}

} // namespace

void InstallDuels(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::GameProfileManager, [] { SL::GameProfileManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::ZorbickGameManager, [] { SL::ZorbickGameManager.Emplace(); });
    // Init reads the preferred dictionary here, so a file that cannot be opened throws during this
    // step and not at the first word.
    install.At(Moment::Bootstrap, SL::DawgManager, [] { SL::DawgManager.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::BotWordManager, [] { SL::BotWordManager.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::SuggestedMatchManager, [] { SL::SuggestedMatchManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::WinStreakLadder, [] { SL::WinStreakLadder.Emplace(); });
    install.At(Moment::Bootstrap, SL::EnergyManager, [] { SL::EnergyManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::HintPowerup, [] { SL::HintPowerup.Emplace(); });
    install.At(Moment::Bootstrap, SL::LevelMatchManager, [] { SL::LevelMatchManager.Emplace(); });
    // The second step for this manager: it was created at Bootstrap, but following level-ups needs
    // a loaded player. Running it again for the same player is harmless, because FollowLevelUps
    // first removes its earlier subscription.
    install.At(Moment::PlayerLoaded, SL::GameProfileManager,
               [] { SL::GameProfileManager->FollowLevelUps(*GameState::Player); });
    install.At(Moment::PlayerLoaded, SL::TurnProgressChestManager, [] { SL::TurnProgressChestManager.Emplace(); });
    install.At(Moment::PlayerLoaded, SL::FeatureHardBotManager, [] { SL::FeatureHardBotManager.Emplace().Init(); });
    // Takes the player out of GameState, so one has to be there by this moment.
    install.At(Moment::SocialStarted, SL::GameStakes,
               [] { SL::GameStakes.Emplace().Init(GameState::Player.Shared()); });
    install.At(Moment::SocialStarted, SL::Matches, [] { SL::Matches.Emplace().Init(); });
    MatchSetUpSteps.Offer("HardBot", &AssignHardBot);
    // The language test is handed over as a function, so it is answered when asked and not fixed
    // at installation.
    FeatureReaches.Offer("HintPowerup", {.FeatureEtid = KnownETs::FeatureHintPowerup,
                                         .OpensForPlayer = &HintPowerupManager::SpeaksPlayersLanguage});
    // The name "Bots" also stands in the declaration of DuelBots, so a rename has to touch both.
    DuelBots.Offer("Bots", {.NextTurn = &BotTurnGenerator::GenerateTurn});
    LocalNotifSources.Offer("TurnProgressChest", {.Queue = [](const Player& player) {
                                // Until the PlayerLoaded step has run there is no chest manager,
                                // and nothing is queued. The chest's times are reckoned from local
                                // time, unlike those of the bot matches below.
                                if (SL::TurnProgressChestManager) {
                                    SL::TurnProgressChestManager->ScheduleLocalNotifications(player,
                                                                                             GameTime::NowLocal());
                                }
                            }});
    LocalNotifSources.Offer("BotMatches", {.Queue = [](const Player&) {
                                // The match manager appears only at SocialStarted, so an earlier
                                // call queues nothing.
                                if (SL::Matches) {
                                    SL::Matches->ScheduleBotMatchNotifications(GameTime::Now());
                                }
                            }});
}

} // namespace glimmer
