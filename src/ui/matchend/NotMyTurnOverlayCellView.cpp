/*
 * Draws one entry of a list of things to play and starts it when tapped. Setup picks a layout by
 * the entry's type and fills it, and a tap runs through OnClicked to Begin, which switches on the
 * same types, so a new type needs a case in both. Entries of type Offered are left to parts, which
 * the constructor makes once per cell and both switches look up by play. The video's functions
 * need no cell, so other code can ask for the offer or play it as well.
 */
#include "ui/matchend/NotMyTurnOverlayCellView.h"

#include <algorithm>

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/matchend/WaitingPlayOffers.h"

namespace glimmer {
namespace {

using Entry = NotMyTurnOverlayCellData;

int MyTurnCount(const game::MatchGameState& state) {
    return GetNumTurnsForPlayer(state, GameState::Player->Id());
}

/// What the opponent scored in the turns that came before my last one: those the recaps have shown me, whoever opened
/// the match. The answer to my last turn is the next recap's to reveal.
int RevealedOpponentScore(const game::MatchGameState& state) {
    const auto& turns = state.turns();
    const auto mine = [](const game::MatchGameStateTurn& turn) { return turn.player_id() == GameState::Player->Id(); };
    const auto myLast = std::find_if(turns.rbegin(), turns.rend(), mine).base();
    int score = 0;
    for (auto turn = turns.begin(); turn != myLast; ++turn) {
        if (!mine(*turn)) {
            score += turn->score();
        }
    }
    return score;
}

Task<> PlaySuggestedMatch(SuggestedMatch suggestion) {
    const Task<bool> start = ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(
        ServiceLocator::Social->Profiles()->GetCachedProfile(suggestion.BotId), "suggested_waiting");
    // The suggestion is taken out once the start has been requested, without waiting for its
    // outcome. The result of the start is not looked at, so the suggestion stays removed even if
    // no match begins.
    ServiceLocator::SuggestedMatchManager->RemoveSuggestedMatch(suggestion);
    co_await start;
}

} // namespace

bool WhileWaiting::IsVideoOffered() {
    // Ads may be null, so it is tested before it is asked for a video.
    return Feature::IsUnlocked(KnownETs::FeatureWaitingRv) && ServiceLocator::Ads &&
           ServiceLocator::Ads->IsRewardedVideoAvailable() && !IsGemRvCapped();
}

std::string WhileWaiting::VideoRewardText() {
    return FormatGrouped(GameState::Player->Tuning().waiting_rv_gem_amount());
}

Task<> WhileWaiting::WatchVideo() {
    constexpr auto Source = "waiting_rv";
    // The offer stays on screen after the day's last video.
    if (!IsVideoOffered()) {
        co_await AlertDialog::Display(Loc::alize("waiting_rv_none_header"), Loc::alize("waiting_rv_none_body"));
        co_return;
    }
    const AdPromptResult prompt{true, Source};
    // Without a reward from the ad, the task ends here: nothing is paid and nothing celebrated.
    if (!(co_await SpawnRewardedVideo::Spawn(prompt, Source)).ShouldReward) {
        co_return;
    }
    // The payment comes first, because the celebration shows the amount that it returns.
    const int gems = co_await PayVideoGems(Source);
    co_await IAPCelebrationDialog::Display(KnownETs::Coins, gems);
}

GLIMMER_SCRIPT(NotMyTurnOverlayCellView);

NotMyTurnOverlayCellView::NotMyTurnOverlayCellView() {
    for (const Offers<WaitingPlay>* plays : {&WaitingPlaysBeforeMatches, &WaitingPlaysAfterMatches}) {
        for (const WaitingPlay* play : plays->InOrder()) {
            // The part gets a reference to this cell while the cell is still being constructed. A
            // play that is in both lists keeps its first entry, since emplace does not replace.
            _parts.emplace(play, play->Make(*this));
        }
    }
}

NotMyTurnOverlayCellView::~NotMyTurnOverlayCellView() = default;

void NotMyTurnOverlayCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    // A cell can be set up again for another entry, so a badge from the previous one must go.
    // SetupExistingGame is the one case that may turn it on again.
    PlayerProfileOnlineBadge->SetActive(false);
    switch (static_cast<Entry::CellType>(Data->Type)) {
    case Entry::NewGame:
        return MainStateSwitch.Set(Kind::NewGame);
    case Entry::InProgressGame:
        return SetupExistingGame(*Data->Match);
    case Entry::WaitingRv:
        // The main state switch is left as it is here; this case fills in nothing but the amount.
        return WaitingRvGemAmount->SetText(WhileWaiting::VideoRewardText());
    case Entry::SuggestedMatch:
        return SetupSuggestedMatch(Data->Suggestion);
    case Entry::Offered:
        // The part draws the cell, and can choose its layout through ShowAs. at() throws for a
        // play that was not in the lists when this cell was constructed.
        return _parts.at(Data->Play)->Render();
    }
}

void NotMyTurnOverlayCellView::Update() {
    // Data is tested first, as Update may run before the first Setup. After SetupExistingGame has
    // read the presence once, the badge is touched only when that changes.
    if (Data && Data->Type == Entry::InProgressGame && _opponentPresence.HasChanged(*Data->Match)) {
        PlayerProfileOnlineBadge->SetActive(_opponentPresence.IsOnline());
    }
}

void NotMyTurnOverlayCellView::SetupExistingGame(const Match& match) {
    const game::MatchGameState* const known = match.CurrentGameState();
    // A match without a state is drawn from the empty default message, which lives as long as the
    // program, so the reference stays valid.
    const game::MatchGameState& state = known ? *known : game::MatchGameState::default_instance();
    if (state.is_ftue_match()) {
        Profile->SetupAsPracticeBot();
    } else {
        Profile->Setup(match.OpponentProfile());
    }
    PlayerProfileOnlineBadge->SetActive(_opponentPresence.Read(match));

    if (LobbyMatches::HasAcceptedMatch(match)) {
        SetupScores(state);
    } else {
        SetupWins(match);
    }
    PlayButtonText->SetText(known && MyTurnCount(state) == WordSlotCount(state)
                                ? Loc::alize(LocalizationSheet::Embedded, "see_results")
                                : Loc::alize(LocalizationSheet::Embedded, "play_ex"));
}

void NotMyTurnOverlayCellView::SetupScores(const game::MatchGameState& state) {
    MainStateSwitch.Set(Kind::Scores);
    const game::MatchGamePlayer* const me = MyPlayer(state);
    MyPointsText->SetText(FormatGrouped(me ? me->score() : 0));
    TheirPointsText->SetText(FormatGrouped(RevealedOpponentScore(state)));
}

void NotMyTurnOverlayCellView::SetupWins(const Match& match) {
    MainStateSwitch.Set(Kind::Wins);
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    const std::int64_t opponent = ZorbickGameManager::GetMatchOpponentIdForWins(match);
    MyWinsText->SetText(FormatGrouped(ValueOr(stats.opponent_wins(), opponent, 0)));
    // The opponent's wins are my recorded losses against them. An opponent who is not in the map
    // counts as 0.
    TheirWinsText->SetText(FormatGrouped(ValueOr(stats.opponent_losses(), opponent, 0)));
}

void NotMyTurnOverlayCellView::SetupSuggestedMatch(const SuggestedMatch& suggestion) {
    MainStateSwitch.Set(Kind::Suggested);
    Profile->Setup(ServiceLocator::Social->Profiles()->GetCachedProfile(suggestion.BotId));
    // Both switches are set by text: the statistic's enum name, and the background's number in
    // digits, so 3 selects the state "3". The layout has to name its states accordingly.
    SuggestedMatchSwitch->SetState(game::SuggestedMatchStat_Name(suggestion.Stat));
    SuggestedMatchBgSwitch->SetState(std::to_string(suggestion.BackgroundId));
}

Task<> NotMyTurnOverlayCellView::OnClicked() {
    if (!_isStarting) {
        // The flag is held until Begin has finished, so further taps on this cell are ignored
        // meanwhile. The guard clears it on an exception too.
        const ScopeGuard starting = HoldFlag(_isStarting);
        co_await Begin(Data);
    }
}

// The entry is passed as its own shared pointer, because the cell may be given other data while a
// start is awaited.
Task<> NotMyTurnOverlayCellView::Begin(std::shared_ptr<Entry> entry) {
    using WhileWaiting::StatsSource;
    switch (static_cast<Entry::CellType>(entry->Type)) {
    case Entry::NewGame:
        co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, StatsSource);
        break;
    case Entry::InProgressGame:
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(entry->Match->UniqueId, StatsSource);
        break;
    case Entry::WaitingRv:
        co_await WhileWaiting::WatchVideo();
        break;
    case Entry::SuggestedMatch:
        co_await PlaySuggestedMatch(entry->Suggestion);
        break;
    case Entry::Offered:
        co_await _parts.at(entry->Play)->Begin();
        break;
    }
}

} // namespace glimmer
