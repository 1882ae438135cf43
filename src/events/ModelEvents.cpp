/*
 * Builds a player's model events: a Raise fills one generated message from its arguments, and
 * Queue wraps it in an envelope and hands it to the player's bus. No subscriber runs during a
 * Raise, so a command can't rely on a reaction before it ends. Resource changes, conversions and
 * processed commands carry a subject; the others leave it empty and are delivered by kind alone.
 */
#include "events/ModelEvents.h"

#include "events/Envelope.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"

namespace glimmer {
namespace {

void Queue(Player& player, const google::protobuf::Message& kind, const std::string& subject = {}) {
    game::ModelEvent event;
    event.set_subject(subject);
    // Throws for a message without a case in ModelEvent, before anything is queued; a new kind of
    // event therefore needs its case in the schema first. The message is copied, so callers may
    // pass a temporary.
    Envelope::SetContent(event, kind);
    player.Events().RaiseEvent(std::move(event));
}

} // namespace

bool IsSentToAService(const game::ModelEvent& event) {
    // Goes by the case that is held, so an empty envelope gives false.
    return event.ModelEventType_case() == game::ModelEvent::kLeaguePointsGranted ||
           event.ModelEventType_case() == game::ModelEvent::kLeagueRewardClaimed;
}

void ResourceChangedModelEvent::Raise(Player& player, const std::string& entityTemplateId, int amountChange) {
    game::ResourceChangedModelEvent event;
    event.set_resource_changed(entityTemplateId);
    event.set_amount_changed(amountChange);
    // The id is both content and subject: a change of 5 to "coins" reaches those who listen to the
    // kind and those who listen to it for "coins".
    Queue(player, event, entityTemplateId);
}

void CommandProcessedModelEvent::Raise(Player& player, const std::string& commandId, const std::string& commandType) {
    game::CommandProcessedModelEvent event;
    event.set_command_id(commandId);
    // The type travels as the subject alone, so a subscriber can wait for one type of command; the
    // message itself has just the id.
    Queue(player, event, commandType);
}

// Three ints follow one another, and the compiler won't notice if two are swapped: the place in
// the word, the place in the reveal sequence, then the powerup.
void LetterRevealedModelEvent::Raise(Player& player, const std::string& word, int indexInWord, int revealSequence,
                                     int powerupUsed) {
    game::LetterRevealedModelEvent event;
    event.set_word(word);
    event.set_index_in_word(indexInWord);
    event.set_index_in_sequence(revealSequence);
    event.set_powerup_entity_template_used(powerupUsed);
    Queue(player, event);
}

void ResourceConvertedModelEvent::Raise(Player& player, const std::string& currencyDesiredEtid, int amount,
                                        const std::string& currencyToUseEtid, int currencyToUseAmount) {
    game::ResourceConvertedModelEvent event;
    event.set_currency_desired_etid(currencyDesiredEtid);
    event.set_currency_desired_amount(amount);
    event.set_currency_to_use_etid(currencyToUseEtid);
    event.set_currency_to_use_amount(currencyToUseAmount);
    // The subject is the currency gained, not the one spent: 100 "gold" for 5 "gems" is delivered
    // under "gold", and a subscriber to the subject "gems" doesn't hear of it.
    Queue(player, event, currencyDesiredEtid);
}

void AchievementScoredModelEvent::Raise(Player& player, int entityTemplateId) {
    game::AchievementScoredModelEvent event;
    event.set_entity_template_id(entityTemplateId);
    // The id here is a number and stays in the message; a subscriber interested in one achievement
    // must compare it itself.
    Queue(player, event);
}

void AchievementTierClaimedModelEvent::Raise(Player& player, int entityTemplateId,
                                             std::span<const game::Grant> rewards) {
    game::AchievementTierClaimedModelEvent event;
    event.set_entity_template_id(entityTemplateId);
    // Copies the grants, so the span need only last for the call; an empty one leaves the list
    // empty.
    event.mutable_rewards()->Add(rewards.begin(), rewards.end());
    Queue(player, event);
}

void AchievementGroupRewardClaimedModelEvent::Raise(Player& player, int entityTemplateId,
                                                    std::span<const game::Grant> rewards) {
    game::AchievementGroupRewardClaimedModelEvent event;
    event.set_entity_template_id(entityTemplateId);
    event.mutable_rewards()->Add(rewards.begin(), rewards.end());
    Queue(player, event);
}

void AchievementScoreResetModelEvent::Raise(Player& player, int achievementEtid) {
    game::AchievementScoreResetModelEvent event;
    event.set_achievement_etid(achievementEtid);
    Queue(player, event);
}

void GroupAchievementActivatedModelEvent::Raise(Player& player) {
    // The message has no fields set, yet the envelope still names its case, which is all that a
    // subscriber needs.
    Queue(player, game::GroupAchievementActivatedModelEvent());
}

void GroupAchievementClearedModelEvent::Raise(Player& player) {
    Queue(player, game::GroupAchievementClearedModelEvent());
}

void LevelUpModelEvent::Raise(Player& player, int levelUpConfigEtid) {
    game::LevelUpModelEvent event;
    event.set_level_config_etid(levelUpConfigEtid);
    Queue(player, event);
}

void PrizeWheelRewardGrantedModelEvent::Raise(Player& player, int prizeIndex,
                                              std::span<const game::PrizeWheelItem> prizes) {
    game::PrizeWheelRewardGrantedModelEvent event;
    // The index and the prizes are stored as given; keeping the two in step is up to the caller.
    event.set_prize_index(prizeIndex);
    event.mutable_prizes()->Add(prizes.begin(), prizes.end());
    Queue(player, event);
}

void DuelJourneyBossDefeatedModelEvent::Raise(Player& player, const std::string& bossId, bool isHardMode,
                                              const std::string& bossName) {
    game::DuelJourneyBossDefeatedModelEvent event;
    event.set_boss_id(bossId);
    event.set_hard_mode(isHardMode);
    event.set_boss_name(bossName);
    Queue(player, event);
}

void RaceModeRewardsClaimedModelEvent::Raise(Player& player) {
    Queue(player, game::RaceModeRewardsClaimedModelEvent());
}

void ConsumablePurchasedModelEvent::Raise(Player& player, int entityTemplateId) {
    game::ConsumablePurchasedModelEvent event;
    event.set_entity_template_id(entityTemplateId);
    Queue(player, event);
}

void StartLTOModelEvent::Raise(Player& player) {
    Queue(player, game::StartLTOModelEvent());
}

void MarkLTOCompleteModelEvent::Raise(Player& player) {
    Queue(player, game::MarkLTOCompleteModelEvent());
}

void ClaimedNextProgressiveIapRewardsModelEvent::Raise(Player& player) {
    Queue(player, game::ClaimedNextProgressiveIapRewardsModelEvent());
}

void PiggyBankFilledModelEvent::Raise(Player& player) {
    Queue(player, game::PiggyBankFilledModelEvent());
}

void PiggyBankResetModelEvent::Raise(Player& player) {
    Queue(player, game::PiggyBankResetModelEvent());
}

void HighCpmIttTierMovedModelEvent::Raise(Player& player, bool isPromotion) {
    game::HighCpmIttTierMovedModelEvent event;
    // Both directions share this kind, so a subscriber must read the flag to tell a promotion from
    // the opposite.
    event.set_is_promotion(isPromotion);
    Queue(player, event);
}

void LeaguePointsGrantedModelEvent::Raise(Player& player, int amount, const std::string& leagueAction) {
    game::LeaguePointsGrantedModelEvent event;
    event.set_amount(amount);
    event.set_league_action(leagueAction);
    // One of the two kinds that IsSentToAService picks out; the claimed league reward below is the
    // other.
    Queue(player, event);
}

void LeagueRewardClaimedModelEvent::Raise(Player& player, int season) {
    game::LeagueRewardClaimedModelEvent event;
    event.set_season(season);
    Queue(player, event);
}

} // namespace glimmer
