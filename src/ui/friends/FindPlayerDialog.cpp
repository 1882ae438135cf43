/*
 * Runs the player search and the actions on its results. A term, typed or random, goes through
 * BeginSearch to the profile service, and Populate turns the answer into rows or a message. The
 * rows hold no flow of their own: they pass taps to the dialog, whose one busy flag therefore
 * covers every row. A started match closes the dialog with true.
 */
#include "ui/friends/FindPlayerDialog.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Random.h"
#include "common/Text.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {
namespace {

constexpr int ShortestTerm = 3;
constexpr int MostResults = 100;

std::string RandomTerm() {
    Random random(GameTime::Now().Millisecond());
    // As long as the shortest term that OnSearchClicked accepts, so the opening search meets the
    // same minimum as a typed one.
    std::string term(ShortestTerm, ' ');
    std::ranges::generate(term, [&] { return static_cast<char>(random.Next('a', 'z' + 1)); });
    return term;
}

// The order matters: the player's own row offers nothing whatever else holds, and the friend check
// is reached only once the friends feature is unlocked. Until then other players can just be
// challenged.
PlayerSearchResultsRow::Offer::State ButtonsFor(const PlayerProfile& profile) {
    using Offer = PlayerSearchResultsRow::Offer;
    if (profile.IsMe()) {
        return Offer::Nothing;
    }
    if (!FriendsListManager::IsFeatureUnlocked()) {
        return Offer::Play;
    }
    return FriendsListManager::ShouldShowAddFriendButton(profile.PlayerId) ? Offer::AddFriend : Offer::IsFriend;
}

} // namespace

GLIMMER_SCRIPT(FindPlayerDialog);
GLIMMER_SCRIPT(PlayerSearchResultsRow);

Task<bool> FindPlayerDialog::Display() {
    return Open({"UI/Dialogs/Friends/FindPlayerDialog"});
}

void FindPlayerDialog::Show() {
    SearchInput->OnKeyboardSubmit.Subscribe(this, &FindPlayerDialog::OnSearchClicked);
    // While friends are locked the dialog opens without results and waits for a typed term.
    if (FriendsListManager::IsFeatureUnlocked()) {
        WrapErrors(BeginSearch(RandomTerm(), /*isTyped=*/false));
    }
}

Task<> FindPlayerDialog::OnSearchClicked() {
    const std::string term = Trim(SearchInput->Text());
    if (term.empty()) {
        // Counted after trimming and in UTF-16 units: " Jo " comes to 2 and is refused, "Joe"
        // comes to 3 and is searched.
        ShowMessage(Loc::alize("player_search_error_empty"));
    } else if (Utf16Length(term) < ShortestTerm) {
        ShowMessage(Loc::alize("player_search_error_too_short"));
    } else {
        co_await BeginSearch(term, /*isTyped=*/true);
    }
}

Task<> FindPlayerDialog::BeginSearch(std::string term, bool isTyped) {
    // Each search keeps its own number across the wait. If search 1 is still out when search 2
    // starts, the latest is 2, so the late answer of 1 is dropped below and its guard leaves the
    // searching mark on for 2. The earlier rows stay in view until an answer or a message replaces
    // them.
    const int search = ++_latestSearch;
    SearchErrorText->SetText("");
    Searching->SetActive(true);
    const ScopeGuard searching([this, search] {
        if (search == _latestSearch) {
            Searching->SetActive(false);
        }
    });

    auto profiles = co_await ServiceLocator::Social->Profiles()->SearchForPlayers(term, MostResults, /*offset=*/0);
    if (IsClosed() || search != _latestSearch) {
        co_return;
    }
    // A search that did not reach the service found no one only in the sense that it never looked.
    if (!profiles) {
        ShowMessage(Loc::alize("player_search_unreached"));
        co_return;
    }
    Populate(*std::move(profiles), isTyped ? term : "");
}

void FindPlayerDialog::Populate(std::vector<PlayerProfilePtr> profiles, const std::string& typedTerm) {
    if (profiles.empty()) {
        ShowMessage(typedTerm.empty() ? Loc::alize("player_search_none_found")
                                      : Loc::alize("player_search_none_found_for", {{"term", typedTerm}}));
        return;
    }
    std::erase_if(profiles, [](const PlayerProfilePtr& profile) { return profile->IsDeleted; });
    // Most relevant first, and equals keep the service's order: relevancies 2, 5, 5 become 5, 5, 2
    // with the two fives in the order they came.
    std::ranges::stable_sort(profiles, std::greater(), &PlayerProfile::Relevancy);

    std::vector<std::shared_ptr<PlayerSearchResultsData>> rows;
    for (PlayerProfilePtr& profile : profiles) {
        PlayerSearchResultsData& row = *rows.emplace_back(std::make_shared<PlayerSearchResultsData>());
        row.LoadedProfile = std::move(profile);
        row.ParentDialog = this;
    }
    Results->SetActive(true);
    Results->Populate(rows);
}

// A message and the list exclude each other: this hides the rows, BeginSearch clears the text, and
// Populate brings the list back.
void FindPlayerDialog::ShowMessage(const std::string& message) {
    SearchErrorText->SetText(message);
    Results->SetActive(false);
}

Task<> FindPlayerDialog::StartMatch(PlayerProfilePtr profile) {
    // The player's own row has no buttons, but the row itself also takes taps and leads here, so
    // the profile is checked again.
    if (_isBusy || profile->IsMe()) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (co_await ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(profile, "find_friend")) {
        CloseWith(true);
    }
}

Task<> FindPlayerDialog::AddFriend(std::int64_t playerId) {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (co_await ServiceLocator::FriendsListManager->TryAddNewFriend(playerId, "search", /*canPlayNow=*/true)) {
        // The dialog can close during the wait, so the list is touched only if it is still open.
        // The refresh lets the rows choose their buttons again, as the player may be a friend by
        // now.
        CloseWith(true);
    } else if (!IsClosed()) {
        Results->Refresh();
    }
}

void PlayerSearchResultsRow::OnNewDataReceived() {
    const PlayerProfilePtr& profile = Entry().LoadedProfile;
    profile->IsMe() ? Badge->SetupAsMe() : Badge->Setup(profile);
    OpponentNameLabel->SetText(profile->ScreenNameWithoutSuffix());
    PlayerSuffixLabel->SetText(profile->ScreenNameSuffix());
    YouState->SetActive(profile->IsMe());
    Refresh();
}

// Sets just the parts that can change while the row keeps its profile; the name and the badge are
// set when new data arrives.
void PlayerSearchResultsRow::Refresh() {
    const PlayerProfile& profile = *Entry().LoadedProfile;
    OnlineState->SetActive(_presence.Read(profile));
    ButtonsState.Set(ButtonsFor(profile));
}

void PlayerSearchResultsRow::Update() {
    // A row can be updated before it has data, and `Entry()` must not be read then. The element is
    // touched only when the presence has changed since it was last read.
    if (Data && _presence.HasChanged(*Entry().LoadedProfile)) {
        OnlineState->SetActive(_presence.IsOnline());
    }
}

Task<> PlayerSearchResultsRow::OnStartTapped() {
    return Entry().ParentDialog->StartMatch(Entry().LoadedProfile);
}

Task<> PlayerSearchResultsRow::OnAddFriendTapped() {
    return Entry().ParentDialog->AddFriend(Entry().LoadedProfile->PlayerId);
}

} // namespace glimmer
