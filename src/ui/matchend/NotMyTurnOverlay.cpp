/*
 * Gives the player something to do while the opponent has the turn: a list of a video, offered
 * plays, other matches that wait for their move, and suggestions. Between Display and Hide it
 * listens for match changes, and it builds the list again when those or the offers change. Build
 * comes before each reload that follows such a change, because the scroller reads sizes and cells
 * from the cell data by index. The matches that Build finds also decide what the next-game button
 * opens.
 */
#include "ui/matchend/NotMyTurnOverlay.h"

#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/MainScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/matchend/NotMyTurnOverlayCellView.h"
#include "ui/matchend/WaitingPlayOffers.h"

namespace glimmer {
namespace {

using Entry = NotMyTurnOverlayCellData;

/// The greatest comes first: a match that has been accepted, is far along and moved lately.
auto Urgency(const MatchPtr& match) {
    // Tuples compare from left to right: an accepted match with 2 turns goes before an unaccepted
    // one with 9, and the time of the last move counts only between equal turn counts.
    return std::tuple(LobbyMatches::HasAcceptedMatch(*match), match->TurnCount(), match->LastMoveOn);
}

/// Whatever may turn a match to the player, or away: a move, a bot's answer, a new challenge.
std::array<Event<MatchPtr>*, 3> MatchChanges() {
    // Display and Hide both walk this one set, so an event added here is subscribed and
    // unsubscribed alike.
    GameMatchManager& matches = *ServiceLocator::Matches;
    return {&matches.OnMatchUpdated, &matches.OnBotMoveMade, &matches.OnMatchCreated};
}

} // namespace

GLIMMER_SCRIPT(NotMyTurnOverlay);

void NotMyTurnOverlay::Init() {
    Scroller->SetSource(this);
}

void NotMyTurnOverlay::Display(const MatchPtr& match) {
    SetActive(true);
    _onScreen = match;
    for (Event<MatchPtr>* changes : MatchChanges()) {
        // Display can be called again without Hide in between. Unsubscribing first keeps one
        // subscription per event, so a change does not build the list twice.
        changes->Unsubscribe(this);
        changes->Subscribe(this, &NotMyTurnOverlay::OnMatchChanged);
    }
    Build();
    Scroller->ReloadData();
}

void NotMyTurnOverlay::Hide() {
    SetActive(false);
    _onScreen = nullptr;
    // MatchChanges dereferences the match manager, so it is called only while there is one.
    if (ServiceLocator::Matches) {
        for (Event<MatchPtr>* changes : MatchChanges()) {
            changes->Unsubscribe(this);
        }
    }
}

// One flag for each possible offer in a fixed order, with the video first, so that two answers can
// be compared whole. A video, a first play that is not offered and a second that is give true,
// false, true. The result is never empty, which lets Update take an empty list as not built yet.
std::vector<bool> NotMyTurnOverlay::WhatIsOffered() {
    std::vector<bool> offered{WhileWaiting::IsVideoOffered()};
    for (const Offers<WaitingPlay>* plays : {&WaitingPlaysBeforeMatches, &WaitingPlaysAfterMatches}) {
        for (const WaitingPlay* play : plays->InOrder()) {
            offered.push_back(play->IsOffered());
        }
    }
    return offered;
}

// From its showing on. A video under way keeps the list that it was tapped from.
void NotMyTurnOverlay::Update() {
    // The order matters: the ticker is not asked before the first build or during a video, and the
    // offers are gathered only when it ticks.
    if (!_offered.empty() && !_isRvActive && _offersTicker.Tick() && WhatIsOffered() != _offered) {
        Build();
        Scroller->ReloadDataKeepingPosition();
    }
}

void NotMyTurnOverlay::Build() {
    // Kept for Update to compare with. The matches have to be found before the next two steps,
    // since both the profiles and the cells are taken from them.
    _offered = WhatIsOffered();
    FindOtherMatches(_onScreen.get());
    LoadMissingProfiles();
    const bool offersVideo = _offered.front();
    SafeSetActive(WaitingRvContainer, offersVideo);
    SafeSetText(WaitingRvGemAmount, WhileWaiting::VideoRewardText());
    BuildCellData(offersVideo);
}

// The match on screen is the screen's to follow.
void NotMyTurnOverlay::OnMatchChanged(const MatchPtr& match) {
    // Only a change to the match on screen is passed over. A null match counts as a change and
    // builds the list again.
    if (ActiveInHierarchy() && !(match && _onScreen && match->UniqueId == _onScreen->UniqueId)) {
        Build();
        Scroller->ReloadDataKeepingPosition();
    }
}

void NotMyTurnOverlay::FindOtherMatches(const Match* onScreen) {
    _nextMatchCandidates.clear();
    for (const auto& [id, match] : ServiceLocator::Matches->AllMatches()) {
        if ((!onScreen || id != onScreen->UniqueId) && LobbyMatches::ShouldShow(*match) &&
            LobbyMatches::IsPlayerTurn(*match)) {
            _nextMatchCandidates.push_back(match);
        }
    }
    // The front of the sorted list is the match that OnNextGameClicked opens.
    std::ranges::sort(_nextMatchCandidates, std::greater(), Urgency);
}

void NotMyTurnOverlay::LoadMissingProfiles() {
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    std::vector<std::int64_t> missing;
    for (const MatchPtr& match : _nextMatchCandidates) {
        if (const std::int64_t id = match->OpponentId();
            id != Match::NoOpponent && !profiles->HasPlayerProfileCached(id)) {
            missing.push_back(id);
        }
    }
    if (!missing.empty()) {
        // Not awaited, so the list shows at once with the profiles it has.
        WrapErrors(ShowLoadedProfiles(std::move(missing)));
    }
}

// The cells of players who were not known yet show their names and pictures once they are.
Task<> NotMyTurnOverlay::ShowLoadedProfiles(std::vector<int64_t> playerIds) {
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(playerIds));
    // The overlay can be hidden or destroyed during the load. The cell data is left alone here:
    // the same entries are just drawn again.
    if (!IsDestroyed() && ActiveInHierarchy()) {
        Scroller->ReloadDataKeepingPosition();
    }
}

void NotMyTurnOverlay::BuildCellData(bool offersVideo) {
    _cellData.clear();
    // The reference leads to the entry itself, not to its slot in the vector, so it stays valid
    // when the vector grows.
    const auto add = [this](Entry::CellType type) -> Entry& {
        Entry& entry = *_cellData.emplace_back(std::make_shared<Entry>());
        entry.Type = type;
        return entry;
    };
    const auto addOffered = [&](const Offers<WaitingPlay>& plays) {
        for (const WaitingPlay* play : plays.InOrder()) {
            if (play->IsOffered()) {
                add(Entry::Offered).Play = play;
            }
        }
    };

    // From here down, the order of the calls is the order of the cells in the list.
    if (offersVideo) {
        add(Entry::WaitingRv);
    }
    addOffered(WaitingPlaysBeforeMatches);
    for (const MatchPtr& match : _nextMatchCandidates) {
        add(Entry::InProgressGame).Match = match;
    }
    const std::vector<SuggestedMatch> suggestions =
        ServiceLocator::SuggestedMatchManager->GetSuggestedMatches(static_cast<int>(_nextMatchCandidates.size()));
    for (const SuggestedMatch& suggestion : suggestions) {
        add(Entry::SuggestedMatch).Suggestion = suggestion;
    }
    // Suggestions or unlocked levels take the place of this cell. The player's own waiting matches
    // make no difference to it.
    if (suggestions.empty() && !LevelMatchManager::IsUnlocked()) {
        add(Entry::NewGame);
    }
    addOffered(WaitingPlaysAfterMatches);
}

float NotMyTurnOverlay::GetCellViewSize(int dataIndex) {
    // GetCellView picks the template by the same test, so a cell type with a size or template of
    // its own needs both places changed together.
    return Setting<float>(_cellData.at(dataIndex)->Type == Entry::WaitingRv ? "waitingRvSize" : "cellSize");
}

Ref<ListCell> NotMyTurnOverlay::GetCellView(RecyclingList& list, int dataIndex) {
    const std::shared_ptr<Entry>& entry = _cellData.at(dataIndex);
    const auto cell = list.GetCellView<NotMyTurnOverlayCellView>(
        entry->Type == Entry::WaitingRv ? WaitingRvTemplate : ScrollerItemTemplate);
    cell->Setup(entry);
    return cell;
}

void NotMyTurnOverlay::OnHomeClicked() {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId, {}, {.Back = true});
}

Task<> NotMyTurnOverlay::OnNextGameClicked() {
    using WhileWaiting::StatsSource;
    // Uses the matches as the last build found them, without a new search. With none waiting, it
    // begins a new match with forceBotMatch set.
    if (_nextMatchCandidates.empty()) {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, StatsSource);
    } else {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(_nextMatchCandidates.front()->UniqueId,
                                                                    StatsSource);
    }
}

Task<> NotMyTurnOverlay::OnWaitingRvClicked() {
    if (!_isRvActive) {
        // While the flag is held, a second tap does nothing and Update leaves the list as it is.
        // The guard releases it when the coroutine ends, also when the video throws.
        const ScopeGuard watching = HoldFlag(_isRvActive);
        co_await WhileWaiting::WatchVideo();
    }
}

} // namespace glimmer
