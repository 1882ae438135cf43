/*
 * Draws the league booster's tiers as cards and activates one for coins or for a rewarded video.
 * What is drawn comes from the player's record and the feature's tuning: ActiveTierIndex reads
 * which tier runs, and StateOf derives a card's look from it. A card sits in the booster dialog,
 * or alone with _parentDialog null, and that Ref decides whether the dialog or the card itself is
 * redrawn after an activation or an expiry. Both ways to pay end in ActiveBoostCommand. Update
 * drives the countdown, whose end leads back to a full redraw.
 */
#include "ui/leagues/LeagueBooster.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/leagues/LeagueCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "game/achievements/AchievementReports.h"
#include "game/achievements/AchievementsManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/helpers/SafeSet.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueBoosterDialog"};
constexpr double TickSeconds = 0.5;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

/// The booster's tiers, or none, with the error line that the caller names.
const game::LeagueBoosterComponent* Tuning() {
    const game::EntityTemplate* const feature =
        GameState::Player->GetEntityTemplateById(KnownETs::FeatureLeaguesBooster);
    // The component is tested for first, since protobuf's getter hands out an empty default for an
    // unset one, which would pass for a tuning without tiers.
    return feature && feature->components().has_league_booster() ? &feature->components().league_booster() : nullptr;
}

} // namespace

GLIMMER_SCRIPT(LeagueBoosterTier);
GLIMMER_SCRIPT(LeagueBoosterDialog);

int LeagueBoosterTier::ActiveTierIndex() {
    const game::Player& record = GameState::Player->Record();
    // The record can still hold a booster that has run out, so its expiry decides; one that ends
    // exactly now no longer runs.
    if (!record.has_league_booster() || ToDateTime(record.league_booster().expiration()) <= GameTime::Now()) {
        return -1;
    }
    return record.league_booster().active_tier_index();
}

// Tiers are bought in order, one step above the running one. With tier 1 running, tier 0 is
// Inactive, 1 Active, 2 Buy and 3 Lock; with none running, tier 0 is Buy and the rest are Lock.
LeagueBoosterTier::BoosterTierState LeagueBoosterTier::StateOf(int index, int activeIndex) {
    if (activeIndex == -1) {
        return index == 0 ? BoosterTierState::Buy : BoosterTierState::Lock;
    }
    if (index < activeIndex) {
        return BoosterTierState::Inactive;
    }
    if (index == activeIndex) {
        return BoosterTierState::Active;
    }
    return index == activeIndex + 1 ? BoosterTierState::Buy : BoosterTierState::Lock;
}

// Whole division drops the remainder: 1800 seconds give 30 minutes, 3600 give 1 hour, and 5400
// also give 1 hour.
std::pair<int, std::string> LeagueBoosterTier::DurationParts(int durationSeconds) {
    if (durationSeconds < SecondsPerHour) {
        const int minutes = durationSeconds / SecondsPerMinute;
        return {minutes, Loc::TakesSingular(minutes) ? "minute" : "minutes"};
    }
    const int hours = durationSeconds / SecondsPerHour;
    return {hours, Loc::TakesSingular(hours) ? "hour" : "hours"};
}

// Keeps the tier, its configuration and its expiry in the card, because later taps and ticks work
// from these fields and not from the arguments.
void LeagueBoosterTier::Render(Ref<LeagueBoosterDialog> parent, int tierIndex, game::LeagueBooster tierConfig,
                               BoosterTierState state, int previousTierBoost,
                               std::optional<google::protobuf::Timestamp> expiry) {
    _tierIndex = tierIndex;
    _tierConfig = std::move(tierConfig);
    _activeExpiry = std::move(expiry);
    _parentDialog = std::move(parent);
    _expireTime = _activeExpiry ? std::optional(ToDateTime(*_activeExpiry)) : std::nullopt;

    // The state's number is the index here, so the order must match BoosterTierState, 0 to 3. A
    // state added to the enum needs its look at the same place, or at() throws.
    static constexpr std::array looks{Look::Active, Look::Buy, Look::Lock, Look::Inactive};
    CardSwitch->SetState(looks.at(static_cast<int>(state)).Name());
    BuyStateSwitch->SetState((_tierConfig.can_activate_rv() ? BuyWith::Video : BuyWith::Coins).Name());
    // The switch is optional, and a layout may have fewer states than there are tiers; it then
    // stays as it is.
    if (TierIndexSwitch && TierIndexSwitch->HasState(std::to_string(tierIndex))) {
        TierIndexSwitch->SetState(std::to_string(tierIndex));
    }
    SafeSetText(PercentLabel, Culture::Current().WholePercent(_tierConfig.multiplier_percent()));
    const auto [amount, unit] = DurationParts(_tierConfig.duration_seconds());
    SafeSetText(TimeAmountLabel, FormatGrouped(amount));
    SafeSetText(TimeUnitLabel, Loc::alize(LocalizationSheet::General, unit));
    SafeSetText(CoinCostLabel, FormatGrouped(_tierConfig.coin_cost()));
    LockedLabel->SetText(Loc::alize(LocalizationSheet::General, "LeagueBoostLocked",
                                    {{"boost", Culture::Current().WholePercent(previousTierBoost)}}));
    // Draws the countdown at once instead of at the next tick. Without an expiry it does nothing.
    RenderTimeLeft();
}

void LeagueBoosterTier::RenderEmbedded() {
    const game::LeagueBoosterComponent* const tuning = Tuning();
    if (!tuning) {
        Log.Error("league booster tuning null");
        return;
    }
    const int active = ActiveTierIndex();
    const int count = tuning->tiers_size();
    // A saved index can lie beyond the tiers now configured, and tiers(0) below needs at least one
    // tier.
    if (active >= count || count == 0) {
        Log.Error("error state, active boost index out of bounds of tuning");
        return;
    }
    if (active < 0) {
        Render(nullptr, 0, tuning->tiers(0), BoosterTierState::Buy, 0, std::nullopt);
    } else {
        Render(nullptr, active, tuning->tiers(active), BoosterTierState::Active, 0,
               GameState::Player->Record().league_booster().expiration());
    }
    // With three tiers the button shows for none, 0 or 1 running, and hides for 2, above which
    // there is nothing to buy.
    SafeSetActive(GetMoreButton, active < count - 1);
}

void LeagueBoosterTier::RenderTimeLeft() {
    if (!_expireTime) {
        return;
    }
    const DateTime now = GameTime::Now();
    TimeLeftLabel->SetText(StringUtils::FormatTime(*_expireTime - now, 2));
    // Strictly later than the expiry, a moment at which ActiveTierIndex already answers -1, so the
    // redraw finds no running tier.
    if (now > *_expireTime) {
        // It ran out: every card shows the ladder afresh.
        _expireTime.reset();
        // The expiry is cleared by now, so a redraw that gives up early is not tried again at
        // every tick.
        if (_parentDialog) {
            _parentDialog->Render();
        } else {
            RenderEmbedded();
        }
    }
}

void LeagueBoosterTier::Update() {
    // _lastTick starts at the lowest double, so the first frame already counts as due.
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        RenderTimeLeft();
    }
}

void LeagueBoosterTier::OnCoinBuyTapped() {
    // Exactly the price is enough. With less, the shop opens and nothing is activated; the player
    // has to tap again after buying coins.
    if (GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now()) < _tierConfig.coin_cost()) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "league_booster", false));
        return;
    }
    WrapErrors(ActiveBoostCommand(false));
}

void LeagueBoosterTier::OnWatchTapped() {
    WrapErrors(DoWatchAndActivate());
}

void LeagueBoosterTier::OnGetMoreTapped() {
    WrapErrors(LeagueBoosterDialog::Display("league_button"));
}

Task<> LeagueBoosterTier::DoWatchAndActivate() {
    // A tap before any video is ready is told so, and neither tries one nor counts one as shown.
    if (!IsVideoReadyElseSaySo()) {
        co_return;
    }
    const AdPromptResult prompt{.ShouldShow = true, .Reason = "league_booster"};
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
        prompt, "leagues_booster", fmt::format("league_boost_{}_pct", _tierConfig.multiplier_percent()), 1, false);
    // Only a video that earned its reward activates the tier; otherwise the player may be told
    // that it broke off.
    if (video.ShouldReward) {
        co_await ActiveBoostCommand(true);
    } else {
        AlertIfVideoBrokeOff(video);
    }
}

Task<> LeagueBoosterTier::ActiveBoostCommand(bool didW2e) {
    // Takes the flag and tests it in one step: a second tap while the first command is under way
    // is dropped, so it does not pay twice.
    if (std::exchange(_isActivating, true)) {
        co_return;
    }
    const Ref<LeagueBoosterTier> self = this;
    game::PlayerCommand activate = ActivateLeagueBoosterCommand::Create({.DidW2e = didW2e});
    // Saved as it is paid, by the video or the coins, before it is reported: a crash a moment later neither gives the
    // coins back and takes the booster away nor reports the activation twice.
    const game::PlayerCommandResult result =
        co_await (didW2e ? SpawnRewardedVideo::Pay(std::move(activate)) : EnqueueAndSave(std::move(activate)));
    // The card may be destroyed during the wait, and the Ref then tests false. The flag is cleared
    // before the result is looked at, so that a refused command can be tried again.
    if (self) {
        _isActivating = false;
    }
    if (!result.successful()) {
        co_return;
    }
    // The booster was saved as it was paid and is not activated again: what it counts is saved as it is counted, or a
    // crash before the next timed save would lose it.
    const std::vector<AchievementScoreResult> counted = co_await AchievementReports::Report(
        game::LeagueAchievementScoreAction,
        std::vector<AchievementScoreValue>{{.Type = game::LeagueBoosterAchievementScoreRequirement, .Value = 1}}, 1);
    if (!counted.empty()) {
        co_await Saved();
    }
    Stats::Count(StatsAction::boost_activated, {{StatsProp::type, fmt::format("level_{}", _tierIndex + 1)}});
    if (!self) {
        co_return;
    }
    // In the dialog the other cards change too, as the next tier becomes the one to buy, so the
    // whole dialog is redrawn. A card on its own redraws itself and then opens the dialog.
    if (_parentDialog) {
        _parentDialog->Render();
    } else {
        RenderEmbedded();
        WrapErrors(LeagueBoosterDialog::Display("league_button"));
    }
}

Task<bool> LeagueBoosterDialog::Display(std::string source) {
    return Open({AssetName}, {std::move(source)}, true);
}

// Counts the view here and not in Render, which also runs after an activation and an expiry.
void LeagueBoosterDialog::Show() {
    Stats::Count(StatsAction::leagues_booster_view_screen, {{StatsProp::source, Parameters().Source}});
    Render();
}

// Can be called again at any time while the dialog is open: it reads the record and the tuning
// afresh. Without the feature or its tuning there is nothing to show, and the dialog closes.
void LeagueBoosterDialog::Render() {
    if (!Feature::IsUnlocked(KnownETs::FeatureLeaguesBooster)) {
        Log.Error("league booster not unlocked");
        Close();
        return;
    }
    const game::LeagueBoosterComponent* const tuning = Tuning();
    if (!tuning) {
        Log.Error("league booster tuning null");
        Close();
        return;
    }
    const int active = LeagueBoosterTier::ActiveTierIndex();
    int previousTierBoost = 0;
    for (int index = 0; index < static_cast<int>(Tiers.size()); ++index) {
        // The layout has a fixed set of cards; those beyond the configured tiers are hidden. Tiers
        // beyond the cards are not drawn.
        if (index >= tuning->tiers_size()) {
            Tiers[index]->SetActive(false);
            continue;
        }
        const LeagueBoosterTier::BoosterTierState state = LeagueBoosterTier::StateOf(index, active);
        std::optional<google::protobuf::Timestamp> expiry;
        if (state == LeagueBoosterTier::BoosterTierState::Active) {
            expiry = GameState::Player->Record().league_booster().expiration();
        }
        Tiers[index]->SetActive(true);
        Tiers[index]->Render(this, index, tuning->tiers(index), state, previousTierBoost, expiry);
        // Carried to the next card, whose locked text names the boost needed first. With boosts of
        // 10, 20 and 30 percent, the third card is given 20 and the first 0.
        previousTierBoost = tuning->tiers(index).multiplier_percent();
    }
}

} // namespace glimmer
