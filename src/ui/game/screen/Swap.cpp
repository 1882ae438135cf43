/*
 * Draws the swap and shuffle buttons beside the player's tiles and carries out what a tap on them
 * asks for. ChooseSwapState picks one look from the turn, the player's holdings, the ads and the
 * experiments, and RenderSwapButton shows it together with its numbers. A tap is then answered by
 * the look on display, which settles the payment type that OnSwapAsync charges. OnSwapAsync checks
 * the cost, plays the video if one pays, sends the command and only after its result counts the
 * swap and spins the tiles. Swaps and shuffles both run under a BeginAction guard and start only
 * while the screen is idle, so they do not overlap.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "base/localization/Loc.h"
#include "commands/match/SwapCommand.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "content/tuning/MatchTuning.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "events/ViewEvents.h"
#include "game/achievements/AchievementReports.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/game/parts/Milestones.h"
#include "ui/game/parts/Payments.h"

namespace glimmer {
namespace {

using enum MatchPlayerTurnLetterSwapCommand::SwapPaymentType;
using MatchPlayerTurnLetterSwapCommand::SwapPaymentType;

constexpr Logger Log{"GameScreenView"};
// A staged word of this length makes the swap button unusable, even while free swaps are left.
constexpr int FullRack = 7;
constexpr float SwapSeconds = 0.6f;
constexpr float ShuffleSeconds = 0.15f;

// A board without swap tuning gets the shared default message, so callers need no null check. Its
// list of paid costs is empty, which GetPaidSwapPrice reads as no price. The reference is never to
// a temporary.
const game::ZorbickRoundSwapTuning& SwapsOf(const game::ZorbickBoardComponent& board) {
    const game::ZorbickRoundSwapTuning* const tuning = SwapTuning(board);
    return tuning ? *tuning : game::ZorbickRoundSwapTuning::default_instance();
}

// Read at the current time because units can expire: a later call may return less without anything
// having been spent.
int Owned(int resourceEtid) {
    return GameState::Player->GetResourceValue(resourceEtid, GameTime::Now());
}

// Every payment type not named here, ReplayTurn included, reads as "free".
const char* StatName(SwapPaymentType payment) {
    return payment == Rv             ? "video_reward"
           : payment == Gems         ? "gems"
           : payment == SwapResource ? "swap_resource"
                                     : "free";
}

std::string TimeUntil(DateTime end) {
    return StringUtils::FormatTime(end - GameTime::Now(), std::numeric_limits<int>::max());
}

} // namespace

void GameScreenView::RenderTurnButtons() {
    RenderShuffleButton();
    RenderExtraLetterButton();
    RenderSwapButton();
}

void GameScreenView::RenderSwapButton() {
    // These three values are what FollowTheVideos compares with later. They are taken before the
    // early returns below, so each path leaves them up to date; a stale one would make it render
    // the button again each time it ran.
    _swapSawVideo = IsVideoAvailable();
    _swapSawHighValueAd = IsHighValueAdReady();
    _swapSawHeld = Owned(KnownETs::ResourceSwap);
    // Cleared on each render and set again only by RenderSwapUnits when held swaps expire, so a
    // look without units leaves no countdown running.
    _updateSwapTimerAt.reset();
    TurnRewardButtonContainer.Clear();
    SwapButtonRvButton->SetActive(false);
    SwapButtonSwitch->Set("timeLeft", "");
    if (IsDailyChallenge()) {
        RenderDailyChallengeHintButton();
        return;
    }
    // The choice of a look reads the turn state through its pointer, for the price and the video
    // count, so a screen without one must stop here.
    if (!TurnState()) {
        SwapButtonSwitch.Clear();
        return;
    }
    const SwapLook::State state = ChooseSwapState();
    SwapButtonSwitch->Set("rolls", RollsItsRounds());
    SwapButtonSwitch->Set("freeSwaps", GetNumFreeSwapsLeft());
    if (state == SwapLook::Resource) {
        RenderSwapUnits(Owned(KnownETs::ResourceSwap));
    } else if (state == SwapLook::Cost || state == SwapLook::VideoOrCost) {
        // Both looks are chosen only once a price is known, so the zero is a fallback and not a
        // price that a player is shown.
        SwapButtonSwitch->Set("cost", FormatGrouped(GetPaidSwapPrice().value_or(0)));
    }
    // The video button stands beside a gem price or a held swap. With VideoOnly it stays hidden,
    // because the main button itself plays the video then.
    SwapButtonRvButton->SetActive(state == SwapLook::VideoOrCost || (state == SwapLook::Resource && IsRvSwapOffered()));

    SwapButtonSwitch.Set(state);
    if (IsRoundUntouched() && !IsSoloFtueMatch() && ShouldShowTurnReward()) {
        RenderTurnReward();
    }
}

// One of three grounds is enough. The unlocked feature offers videos without asking whether one is
// ready; the tuned allowance needs both a video and a use left, so with an allowance of 2 a third
// swap must rely on another ground. The turn state must exist whenever the feature is locked.
bool GameScreenView::IsRvSwapOffered() const {
    return Feature::IsUnlocked(KnownETs::FeatureInfiniteRvSwaps) ||
           (TurnState()->used_rv_swaps() < SwapsOf(BoardComponent()).num_rv_swaps() && IsVideoAvailable()) ||
           (Variant(ExperimentNames::HighCpmSwap) == 1 && IsHighValueAdReady());
}

// The order of the checks is the order of precedence, and the first that fits wins. Whatever costs
// the player nothing comes before held swaps, and these come before videos and gems, so moving a
// check changes what a tap spends.
GameScreenView::SwapLook::State GameScreenView::ChooseSwapState() const {
    if (Utf16Length(_stagedWord) == FullRack) {
        return SwapLook::Unusable;
    }
    if (IsWaitingForRoll()) {
        return Variant(ExperimentNames::RollButton) == 1 ? SwapLook::RollSquare : SwapLook::RollRound;
    }
    if (FtueMatchTuning() && Variant(ExperimentNames::FtueInfiniteSwap) > 0) {
        return SwapLook::FreeForever;
    }
    if (GetNumFreeSwapsLeft() > 0) {
        return Variant(ExperimentNames::FreeSwapBadge) == 1 ? SwapLook::FreeBadge : SwapLook::Free;
    }
    if (IsSoloFtueMatch()) {
        return SwapLook::Unusable;
    }
    if (Owned(KnownETs::ResourceSwap) > 0) {
        return SwapLook::Resource;
    }
    // In this variant a ready high-value ad replaces the gem price altogether, but only for a
    // player who holds no swaps.
    if (Variant(ExperimentNames::HighCpmSwap) == 2 && IsHighValueAdReady()) {
        return SwapLook::VideoOnly;
    }
    // Without a price there is no paid swap to offer: a video alone, or nothing of use.
    if (!GetPaidSwapPrice()) {
        return IsRvSwapOffered() ? SwapLook::VideoOnly : SwapLook::Unusable;
    }
    return IsRvSwapOffered() ? SwapLook::VideoOrCost : SwapLook::Cost;
}

// The units are called what chests and the shop call them, also where the button rolls the round.
std::string GameScreenView::SwapUnitsText(int units) {
    return fmt::format("{} {}", FormatGrouped(units),
                       Loc::GetFriendlyName(GameState::Player->RequireEntityTemplate(KnownETs::ResourceSwap), units));
}

// The badge tells what the player holds, which a swap then spends, and reads otherwise than a price.
void GameScreenView::RenderSwapUnits(int units) {
    const Player& player = *GameState::Player;
    const std::string held =
        Loc::ResourceInSentence(GameState::Player->RequireEntityTemplate(KnownETs::ResourceSwap), units);
    SwapButtonSwitch->Set("units", Loc::Count("swaps_held", units, {{"swaps", held}}));
    if (const ExpiringUnits expiring = player.GetExpiringUnits(KnownETs::ResourceSwap, GameTime::Now());
        expiring.Count > 0) {
        // Two moments are kept: the first expiry is when the number of units changes and the
        // button must be rendered again, while the last is the one that the countdown shows.
        _updateSwapTimerAt = expiring.FirstExpiration;
        _updateSwapExpiresAt = expiring.LastExpiration;
        SwapButtonSwitch->Set("timeLeft", TimeUntil(_updateSwapExpiresAt));
    }
}

// Before the first expiry only the countdown text changes. From then on the whole button is
// rendered, which reads the holdings again and either sets the next expiry or clears the timer.
void GameScreenView::UpdateSwapTimer() {
    if (_updateSwapTimerAt && GameTime::Now() >= *_updateSwapTimerAt) {
        RenderSwapButton();
    } else if (_updateSwapTimerAt) {
        SwapButtonSwitch->Set("timeLeft", TimeUntil(_updateSwapExpiresAt));
    }
}

// Only a button that shows follows them, and the swaps that the player holds, which a purchase or a reward delivered
// while the screen shows can bring: the button then spends a held swap rather than gems. A swap, hint or gift under
// way keeps the button that it was tapped on, and renders it again as it ends.
void GameScreenView::FollowTheVideos() {
    // The cheap checks of the screen come first, so ads and holdings are not asked about while the
    // letter area is closed or an action runs.
    if (_letterAreaActive && IsIdle() &&
        (IsVideoAvailable() != _swapSawVideo || IsHighValueAdReady() != _swapSawHighValueAd ||
         Owned(KnownETs::ResourceSwap) != _swapSawHeld)) {
        RenderSwapButton();
    }
}

bool GameScreenView::IsNextSwapFree() const {
    const SwapLook::State state = ChooseSwapState();
    return state == SwapLook::Free || state == SwapLook::FreeBadge || state == SwapLook::FreeForever;
}

// Gives -1 without a turn state, which callers testing for more than zero treat as none left.
// Otherwise it never drops below zero: 2 free swaps with 3 used give 0.
int GameScreenView::GetNumFreeSwapsLeft() const {
    return TurnState() ? std::max(SwapsOf(BoardComponent()).num_free_swaps() - TurnState()->used_swaps(), 0) : -1;
}

// A positive price from the universal configuration wins and stays the same however many swaps
// were made. Otherwise the tuning's list sets a price for each further paid swap, and an empty
// list means that none is for sale. The turn state must exist for the list to be read.
std::optional<int> GameScreenView::GetPaidSwapPrice() const {
    if (const auto* universal = UniversalGameConfigurationManager::For(*GameState::Player);
        universal && universal->PowerupCost1() > 0) {
        return universal->PowerupCost1();
    }
    const game::ZorbickRoundSwapTuning& tuning = SwapsOf(BoardComponent());
    if (tuning.paid_swap_costs().empty()) {
        return std::nullopt;
    }
    // Free and video swaps do not move the price along the list. With 2 free swaps and costs of
    // 10, 20 and 30, 4 used swaps of which 1 was by video give index 1, so 20. An index below zero
    // is raised to the first cost, and one past the end stays at the last: 9 used with 1 by video
    // give 6, cut to 2, so 30.
    const int paidSwaps = TurnState()->used_swaps() - tuning.num_free_swaps() - TurnState()->used_rv_swaps();
    return At(tuning.paid_swap_costs(), std::min(std::max(paidSwaps, 0), tuning.paid_swap_costs_size() - 1));
}

bool GameScreenView::HasLearntToPlay() {
    return TileDragHelpDialog::HasSeen() || GameState::Player->IsUXScriptComplete(KnownETs::FtueLobbyNewGame);
}

// Goes by the look on display instead of choosing one anew, so a tap cannot turn into a payment
// that the player was not shown. The daily challenge is tested first, as its hint button uses the
// same switch.
void GameScreenView::OnSwapButtonTapped() {
    const auto is = [this](SwapLook::State state) { return SwapButtonSwitch.Is(state); };
    if (IsDailyChallenge() && is(SwapLook::HintFree)) {
        OnDailyChallengeHintFreeTapped();
    } else if (IsDailyChallenge()) {
        OnDailyChallengeHintPaidTapped();
    } else if (is(SwapLook::RollSquare) || is(SwapLook::RollRound)) {
        OnRollTapped();
    } else if (is(SwapLook::Cost) || is(SwapLook::VideoOrCost)) {
        Run(OnSwapAsync(Gems));
    } else if (is(SwapLook::VideoOnly)) {
        OnSwapRvTapped();
    } else if (is(SwapLook::Resource)) {
        Run(OnSwapAsync(SwapResource));
    } else if (is(SwapLook::Unusable)) {
        // No swap is offered, free or paid: a tray left empty is only told how to pick the tiles to swap.
        if (TrayLetters().empty()) {
            // With an empty tray OnSwapAsync shows its message and returns before it makes a
            // command, so no swap is given away here.
            Run(OnSwapAsync(Free));
        }
    } else if (HasLearntToPlay()) {
        // The free looks end up here, and they stay without effect until the player has seen the
        // drag help or finished the lobby script.
        Run(OnSwapAsync(Free));
    }
}

void GameScreenView::OnSwapRvTapped() {
    if (IsDailyChallenge()) {
        OnDailyChallengeHintRvTapped();
    } else {
        Run(OnSwapAsync(Rv));
    }
}

// Each check that fails returns before the command is made, so nothing is spent or swapped. The
// price and the holdings are read again here, since either may have changed after the button was
// rendered.
Task<> GameScreenView::OnSwapAsync(SwapPaymentType paymentType, std::string forceLetters, bool sentBackForGems) {
    if (!IsIdle() || !TurnState()) {
        co_return;
    }
    // Held across every wait below and let go on each way out, so a second tap during the video,
    // the command or the spins finds the screen busy.
    const ScopeGuard swapping = BeginAction(GameScreenActionState::Swapping);
    const std::vector<Ref<GameLetter>> tiles = TrayLetters();
    if (tiles.empty()) {
        WrapErrors(AlertDialog::Display(Loc::alize("game_swap"), Loc::alize("swap_rack_empty"),
                                        Loc::alize("swap_rack_empty_ok")));
        co_return;
    }
    // Free, video and replay swaps carry no resource, and their cost of 0 below skips the check of
    // holdings.
    const int costEtid = paymentType == Gems           ? KnownETs::Coins
                         : paymentType == SwapResource ? KnownETs::ResourceSwap
                                                       : 0;
    // An empty value means that gems were asked for but no price exists, which must not be
    // confused with a price of 0.
    const std::optional<int> price = paymentType == Gems ? GetPaidSwapPrice() : std::optional(0);
    if (!price) {
        Log.Warn("No paid swap is offered without a price");
        co_return;
    }
    // A held swap pays for the whole tray: one unit, whether one tile is swapped or several.
    const int cost = paymentType == SwapResource ? 1 : *price;
    // Too few gems opens the offer to get more, while a held swap that has gone in the meantime
    // just ends the attempt.
    if (cost > 0 && Owned(costEtid) < cost) {
        if (paymentType == Gems) {
            OfferGems("out_of_gems_gameplay");
        }
        co_return;
    }
    // The button may show while neither a video nor a ticket to stand in for one is there, with videos without limit
    // or once the video it counted on has gone: the tap is told so, rather than answered with nothing.
    if (paymentType == Rv && !co_await Step(WatchVideo("letter_swap", /*trySkipIts=*/true))) {
        co_return;
    }

    // The command takes counts by letter and not single tiles: a tray of A, A and a joker gives A
    // twice and the joker literal once. Jokers share that literal whatever their tile's own letter
    // says.
    std::map<std::string, int> letters;
    for (const Ref<GameLetter>& tile : tiles) {
        ++letters[tile->IsJoker() ? JokerTileComponent::GetComponent().joker_literal() : tile->Letter()];
    }
    game::PlayerCommand swap =
        MatchPlayerTurnLetterSwapCommand::Create({.MatchId = _match->UniqueId,
                                                  .CostResourceEtid = costEtid,
                                                  .CostResourceAmount = cost,
                                                  .Letters = letters,
                                                  .MatchLetters = _matchGameState->match_letters(),
                                                  .IsRv = paymentType == Rv,
                                                  .ForceLetters = forceLetters,
                                                  .IsReplayTurn = paymentType == ReplayTurn,
                                                  .SentBackForGems = sentBackForGems});
    // A swap that a video or the replay's offer has paid for already is saved at once: a crash before the next save
    // would take it back, to be paid for again.
    const bool isPaidFor = paymentType == Rv || paymentType == ReplayTurn;
    const game::PlayerCommandResult result =
        co_await Step(isPaidFor ? EnqueueAndSave(std::move(swap)) : Enqueue(std::move(swap)));
    // Without a swap result the tiles keep their letters and nothing is counted.
    if (!result.has_match_player_turn_letter_swap_result()) {
        co_return;
    }
    CountSwap(paymentType, static_cast<int>(tiles.size()));
    SwappedLettersViewEvent::Raise();
    // The bag, the hint and the button follow the result before the spins start, so the button
    // already shows what the next swap costs while the tiles still turn.
    FillBag();
    FindHintWord();
    RenderSwapButton();

    const auto& newLetters = result.match_player_turn_letter_swap_result().new_letters();
    std::vector<AnyTask> spins;
    // New letters go to the tiles by position. The shorter of the two lists sets the end, so 3
    // tiles and 2 new letters spin two tiles and index nothing out of range.
    for (int index = 0; index < std::min<int>(std::ssize(tiles), newLetters.size()); ++index) {
        spins.push_back(tiles[index]->SwapToLetter(newLetters[index], GetTilePoints(newLetters[index]), SwapSeconds));
    }
    co_await Step(WhenAll(std::move(spins)));
    // A replay swap feeds neither the swap milestones nor the achievement.
    if (paymentType != ReplayTurn) {
        Milestones::FireSwapsUAStat();
        co_await Step(AchievementReports::Report(
            game::Swap,
            std::vector<AchievementScoreValue>{{.Type = game::IntValue, .Value = static_cast<int>(tiles.size())}}));
        // A swap that was saved as it was made keeps its point with it; any other goes back with it after a kill.
        if (isPaidFor) {
            SaveNow();
        }
    }
}

// At most one stat is counted, by the first branch that fits. A replay swap is left out only in
// the last branch, outside the tutorial matches.
void GameScreenView::CountSwap(SwapPaymentType paymentType, int letterCount) const {
    const int usedSwaps = TurnState()->used_swaps();
    StatsProperties properties{{StatsProp::round, GetRoundNumber()}, {StatsProp::letters_swapped, letterCount}};
    if (IsSoloFtueMatch() && Tutorial::IsScriptActive()) {
        Stats::Count(usedSwaps == 1 ? StatsAction::ftue_forced_swap_01 : StatsAction::ftue_forced_swap_02);
    } else if (FtueMatchTuning()) {
        properties[StatsProp::type] = usedSwaps == 0   ? "free_1"
                                      : usedSwaps == 1 ? "free_2"
                                                       : StatName(paymentType == Rv ? Rv : Gems);
        Stats::Count(StatsAction::ftue_swap, std::move(properties));
    } else if (paymentType != ReplayTurn) {
        properties.insert({{StatsProp::type, StatName(paymentType)}, {StatsProp::game_mode, GetGameMode()}});
        Stats::Count(_matchGameState->hard_bot_match_etid() > 0 ? StatsAction::hard_labeled_turn_swap
                                                                : StatsAction::turn_swap,
                     std::move(properties));
    }
}

void GameScreenView::RenderShuffleButton() {
    if (IsWaitingForRoll()) {
        ShuffleButtonSwitch.Clear();
    } else {
        ShuffleButtonSwitch.Set(_stagedWord.empty() ? ShuffleLook::Shuffle : ShuffleLook::Recall);
    }
}

// Goes by the staged word, the same test that picks the button's look: with letters staged the tap
// takes them back, otherwise it shuffles. While an action runs it does nothing.
void GameScreenView::OnShuffleButtonTapped() {
    if (IsIdle() && _stagedWord.empty()) {
        Run(ShuffleAsync());
    } else if (IsIdle()) {
        OnReclaimStagedLetters();
    }
}

Task<> GameScreenView::ShuffleAsync() {
    // Both lists must cover the same tiles, so a mismatch stops here, before either is reordered.
    if (_lettersInBag.size() != _gameLetters.size()) {
        Log.Error("game letter count != bag letter count");
        co_return;
    }
    const ScopeGuard shuffling = BeginAction(GameScreenActionState::Shuffling);
    ServiceLocator::Sound->PlayClip("Shuffle");
    Shuffle(_lettersInBag);
    Shuffle(_gameLetters);

    // Each tile takes the place of the next, so none stays where it was.
    std::vector<Ref<GameObject>> places;
    // The places are gathered before the first tile is sent off, so a tile already under way
    // cannot affect where the others go.
    std::ranges::transform(_gameLetters, std::back_inserter(places), [](auto& tile) { return tile->TrayContainer(); });
    std::vector<AnyTask> moves;
    for (std::size_t next = 1; const Ref<GameLetter>& tile : _gameLetters) {
        // With three tiles the first goes to place 1, the second to place 2, and the third wraps
        // round to place 0. A lone tile gets its own place back, and with no tiles the loop never
        // runs, so the remainder is never taken by zero.
        moves.push_back(tile->ShuffleToLetterTrayContainer(places[next++ % places.size()], ShuffleSeconds));
    }
    co_await WhenAll(std::move(moves));
}

} // namespace glimmer
