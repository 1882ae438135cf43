/*
 * Finds a level-up that the player has not acknowledged, shows its rewards and acknowledges it on
 * closing. CheckAndPopLevelUp passes the level configuration to Display, which copies the waiting
 * grants from the player's record into the parameters, and Show draws from that copy. Closing runs
 * in a strict order: save the acknowledgement, set the result, report the level, fly the coins,
 * close.
 */
#include "ui/dialogs/rewards/LevelUpDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "commands/economy/RewardCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/RewardSteps.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LevelUpDialog"};

void ReportLevel(int level) {
    Stats::Count(StatsAction::xp_level_reached, StatsProp::level, level);
    Attribution::LogEvent(AdjustEvent::xp_level_any);
    Attribution::LogNumberedEvent("xp_level_{}", level);
}

} // namespace

GLIMMER_SCRIPT(LevelUpDialog);

std::optional<int> LevelUpDialog::HasUnseenLevelUp() {
    const auto& states = GameState::Player->Record().level_state();
    // Sorted keys make the choice independent of the map's own order when several configurations
    // are waiting.
    for (const int levelConfigId : SortedKeys(states)) {
        if (const game::LevelState& state = states.at(levelConfigId); state.seen_level_index() < state.level_index()) {
            return levelConfigId;
        }
    }
    return std::nullopt;
}

bool LevelUpDialog::CheckAndPopLevelUp() {
    const std::optional<int> levelConfigId = HasUnseenLevelUp();
    if (levelConfigId) {
        // Display is not awaited, so the return value tells that a level-up was found, not how the
        // dialog ended.
        WrapErrors(Display(*levelConfigId));
    }
    return levelConfigId.has_value();
}

Task<bool> LevelUpDialog::Display(int levelConfigId) {
    ServiceLocator::Sound->PlayClip("LevelComplete");
    const game::LevelState* const state = FindOrNull(GameState::Player->Record().level_state(), levelConfigId);
    if (!state || state->unseen_grants().empty()) {
        Log.Error("cannot open level up dialog for config etid {} no {}", levelConfigId,
                  state ? "grants" : "level state");
        return CompletedTask(false);
    }
    // The index is one lower than the level shown: index 4 opens as level 5.
    return Open({"UI/Dialogs/LevelUpDialog"},
                {.LevelConfigEtid = levelConfigId,
                 .ResourceGrants = {state->unseen_grants().begin(), state->unseen_grants().end()},
                 .NewLevel = state->level_index() + 1});
}

void LevelUpDialog::Show() {
    std::vector<game::Grant>& grants = Parameters().ResourceGrants;
    // Has to happen before the items are filled, because grants beyond the last item are not
    // shown.
    MoveCoinsToFront(grants);
    CoinWidget->Init(KnownETs::Coins);
    LevelLabel->SetText(FormatGrouped(Parameters().NewLevel));
    _noBanner = MainAdBanner::Suppressed();

    for (std::size_t index = 0; index < RewardItems.size(); ++index) {
        ChestOpenedRewardItem& item = *RewardItems[index];
        item.SetActive(index < grants.size() && item.Render(grants[index], /*includeAmtX=*/false));
        // An active item implies that the index is within the grants, so this access is in range.
        // Without a coin card the start stays null and FlyCoinsToWidget returns at once.
        if (item.ActiveSelf() && IsResourceGrantOf(grants[index], KnownETs::Coins)) {
            _coinDooberFrom = item.IconRt;
        }
    }
}

void LevelUpDialog::OnCloseClicked() {
    // The collect button and Escape both end up here; only the first call may start the
    // acknowledgement.
    if (!std::exchange(_closeClicked, true)) {
        WrapErrors(CloseAsync());
    }
}

Task<> LevelUpDialog::CloseAsync() {
    // Closes the dialog on every way out, also when saving throws; the result is then not set to
    // true.
    const ScopeGuard closing([this] { Close(); });
    // Saved before the level is reported: a crash a moment later must neither offer it again nor report it twice.
    co_await EnqueueAndSave(AcknowledgeLevelUpCommand::Create({.LevelConfigId = Parameters().LevelConfigEtid}));
    Result() = true;
    // The counter waits for the gem to land.
    CoinWidget->KillTween();
    ReportLevel(Parameters().NewLevel);
    co_await FlyCoinsToWidget(_coinDooberFrom, CoinWidget);
}

} // namespace glimmer
