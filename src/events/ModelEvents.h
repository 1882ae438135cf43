#pragma once

#include <span>
#include <string>

namespace game {
class Grant;
class ModelEvent;
class PrizeWheelItem;
} // namespace game

// How a command raises each kind of model event. To listen, subscribe on `Player::Events()`.

namespace glimmer {

class Player;

/// Whether a subscriber hands the event on to a service, which counts it. The command that raises such an event is
/// saved at once, before the request goes, so that a deed done again after a crash is not counted twice.
bool IsSentToAService(const game::ModelEvent& event);

namespace ResourceChangedModelEvent {
/// The subject is `entityTemplateId`.
void Raise(Player& player, const std::string& entityTemplateId, int amountChange);
} // namespace ResourceChangedModelEvent

namespace CommandProcessedModelEvent {
/// The subject is `commandType`.
void Raise(Player& player, const std::string& commandId, const std::string& commandType);
} // namespace CommandProcessedModelEvent

namespace LetterRevealedModelEvent {
void Raise(Player& player, const std::string& word, int indexInWord, int revealSequence, int powerupUsed);
}

namespace ResourceConvertedModelEvent {
/// The subject is `currencyDesiredEtid`.
void Raise(Player& player, const std::string& currencyDesiredEtid, int amount, const std::string& currencyToUseEtid,
           int currencyToUseAmount);
} // namespace ResourceConvertedModelEvent

namespace AchievementScoredModelEvent {
void Raise(Player& player, int entityTemplateId);
}

namespace AchievementTierClaimedModelEvent {
void Raise(Player& player, int entityTemplateId, std::span<const game::Grant> rewards);
}

namespace AchievementGroupRewardClaimedModelEvent {
void Raise(Player& player, int entityTemplateId, std::span<const game::Grant> rewards);
}

namespace AchievementScoreResetModelEvent {
void Raise(Player& player, int achievementEtid);
}

namespace GroupAchievementActivatedModelEvent {
void Raise(Player& player);
}

namespace GroupAchievementClearedModelEvent {
void Raise(Player& player);
}

namespace LevelUpModelEvent {
void Raise(Player& player, int levelUpConfigEtid);
}

namespace PrizeWheelRewardGrantedModelEvent {
void Raise(Player& player, int prizeIndex, std::span<const game::PrizeWheelItem> prizes);
}

namespace DuelJourneyBossDefeatedModelEvent {
void Raise(Player& player, const std::string& bossId, bool isHardMode, const std::string& bossName);
}

namespace RaceModeRewardsClaimedModelEvent {
void Raise(Player& player);
}

namespace ConsumablePurchasedModelEvent {
void Raise(Player& player, int entityTemplateId);
}

namespace StartLTOModelEvent {
void Raise(Player& player);
}

namespace MarkLTOCompleteModelEvent {
void Raise(Player& player);
}

namespace ClaimedNextProgressiveIapRewardsModelEvent {
void Raise(Player& player);
}

namespace PiggyBankFilledModelEvent {
void Raise(Player& player);
}

namespace PiggyBankResetModelEvent {
void Raise(Player& player);
}

namespace HighCpmIttTierMovedModelEvent {
void Raise(Player& player, bool isPromotion);
}

namespace LeaguePointsGrantedModelEvent {
/// With a league action, the league's tuning gives the points and `amount` is 0.
void Raise(Player& player, int amount, const std::string& leagueAction);
} // namespace LeaguePointsGrantedModelEvent

namespace LeagueRewardClaimedModelEvent {
void Raise(Player& player, int season);
} // namespace LeagueRewardClaimedModelEvent

} // namespace glimmer
