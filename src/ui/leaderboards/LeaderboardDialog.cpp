/*
 * Fills a two-tab dialog, one tab for the board's top and one for friends, and draws the rows of
 * both. Show picks the starting tab, and each tab change leads to RenderGlobal or
 * RenderFriendsTab. Two fetched flags keep a tab from loading its list again on later visits; a
 * board that gave no answer, or a completed network connection, clears the matching flag. Both
 * lists hand LeaderboardCellData to LeaderboardCell, where a row without a record or profile
 * becomes the invitation.
 */
#include "ui/leaderboards/LeaderboardDialog.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "platform/signin/FacebookSdk.h"
#include "player/Player.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/FacebookBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/friends/PlayerDialogs.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeaderboardDialog"};
constexpr int TopRecords = 100;

bool IsOffline() {
    return ServiceLocator::Social->IsOffline();
}

/// Null where the social network's bindings did not start.
FacebookBindings* Facebook() {
    const auto networks = ServiceLocator::Social->SocialNetworks();
    return networks && networks->Facebook() ? &*networks->Facebook() : nullptr;
}

void PromptInvite() {
    WrapErrors(FacebookBindings::PromptInvite(Loc::alize("fb_invite_copy")));
}

} // namespace

GLIMMER_SCRIPT(LeaderboardDialog);
GLIMMER_SCRIPT(LeaderboardCell);

Task<> LeaderboardDialog::Display(std::string leaderboardName) {
    return Open({"UI/Dialogs/LeaderboardDialog"}, {std::move(leaderboardName)});
}

// A strict order, as sorting requires: a record never precedes itself. Scores 50, 80 and 50 with
// ids 7, 3 and 2 come out as ids 3, 2, 7, since the two 50s fall back to the smaller id.
bool LeaderboardDialog::SortFriendsByProgressionScore(const LeaderboardRecord& x, const LeaderboardRecord& y) {
    return x.Score != y.Score ? y.Score < x.Score : x.PlayerId < y.PlayerId;
}

void LeaderboardDialog::Show() {
    // Subscribing comes before Init because the handler is what fills a tab: a change raised by
    // Init for the starting tab has to find it listening.
    TabButtons->OnActiveTabChanged.Subscribe(this, &LeaderboardDialog::OnActiveTabChanged);
    const bool noFriends = IsOffline() || ServiceLocator::Social->Friends()->FriendCount() < 1;
    TabButtons->Init(noFriends ? TabNameGlobal : TabNameFriends);
}

void LeaderboardDialog::OnActiveTabChanged(Ref<TabButton> tab) {
    if (tab->TabName == TabNameGlobal) {
        // The flag is set before the load starts, so leaving the tab and returning while the query
        // runs does not start a second one. RenderGlobal clears it again if the board gives no
        // answer.
        if (!std::exchange(HasFetchedGlobal, true)) {
            WrapErrors(RenderGlobal());
        }
    } else if (tab->TabName == TabNameFriends) {
        RenderFriendsTab();
    }
}

Task<> LeaderboardDialog::RenderGlobal() {
    GlobalContents->Init();
    GlobalEmpty->SetActive(false);
    GlobalUnreached->SetActive(false);
    // The overlay goes however the query ends.
    LoadingOverlay overlay(Loc::alize("leaderboard_loading_title"), Loc::alize("leaderboard_loading_body"));
    Task<std::optional<LeaderboardResults>> query = ServiceLocator::Social->Leaderboards()->QueryTop(
        Parameters().LeaderboardName, std::nullopt, TopRecords, 0, std::nullopt);
    co_await overlay.Shown();
    const std::optional<LeaderboardResults> results = co_await query;
    std::vector<std::shared_ptr<LeaderboardCellData>> rows;
    std::optional<int> myRow;
    // Takes the index before the row is appended: with three rows present, the player's row is the
    // fourth and myRow becomes 3. It counts rows in the list rather than ranks, as skipped records
    // leave the two apart.
    const auto addRow = [&](const LeaderboardRecord& record) {
        if (record.PlayerId == GameState::Player->Id()) {
            myRow = static_cast<int>(rows.size());
        }
        rows.emplace_back(std::make_shared<LeaderboardCellData>())->Record = record;
    };
    if (results) {
        for (const LeaderboardRecord& record : results->Records) {
            // A record without a profile gets no row, because LeaderboardCell would take it for
            // the invitation. If it is the player's own, myRow stays empty and the neighborhood
            // query below tries once more.
            if (!record.LoadedProfile) {
                Log.Error("Loaded profile was null");
                continue;
            }
            addRow(record);
        }
    }
    // A player below the top has their own row after it, with their place on the whole board.
    if (results && !myRow) {
        const std::optional<LeaderboardResults> around =
            co_await ServiceLocator::Social->Leaderboards()->QueryNeighborhood(Parameters().LeaderboardName,
                                                                               std::nullopt, 0, std::nullopt);
        // Failure here only leaves out the player's own row. The top list still shows, since the
        // unreached state depends on the first query alone.
        if (around) {
            for (const LeaderboardRecord& record : around->Records) {
                if (record.PlayerId == GameState::Player->Id() && record.LoadedProfile) {
                    addRow(record);
                }
            }
        }
    }
    GlobalContents->Populate(rows);
    // A board that did not answer is not an empty one: the tab says so, and asks again at its next visit.
    GlobalEmpty->SetActive(results && rows.empty());
    GlobalUnreached->SetActive(!results);
    if (!results) {
        HasFetchedGlobal = false;
    }
    if (myRow) {
        // The list opens on the player's own place, in the middle of the view where the list is long enough.
        co_await GlobalContents->SnapToCell(*myRow, {.ScrollerOffset = 0.5f, .CellOffset = 0.5f});
    }
    co_await overlay.Hide();
}

// Hides all three states first, then shows at most one, so it can be called again at any time, as
// BeginFacebookConnect does. Offline, all three stay hidden.
void LeaderboardDialog::RenderFriendsTab() {
    ConnectedWithFriends->SetActive(false);
    ConnectedWithNoFriends->SetActive(false);
    NotConnected->SetActive(false);
    if (IsOffline()) {
        return;
    }
    if (ServiceLocator::Social->Friends()->FriendCount() < 1) {
        const FacebookBindings* facebook = Facebook();
        const bool isConnected = facebook && facebook->IsConnected();
        (isConnected ? ConnectedWithNoFriends : NotConnected)->SetActive(true);
        // Where the game offers no connection to the network, the tab says so rather than offer one.
        const bool canConnect = facebook && Feature::IsUnlocked(KnownETs::FeatureFacebookSettingsButton);
        CanConnectText->SetActive(canConnect);
        ConnectButton->SetActive(canConnect);
        NoNetworkText->SetActive(!canConnect);
        return;
    }
    ConnectedWithFriends->SetActive(true);
    // The list is built once and kept across tab visits, until a successful connection clears the
    // flag.
    if (!std::exchange(HasFetchedFriends, true)) {
        WrapErrors(RenderFriends());
    }
}

Task<> LeaderboardDialog::RenderFriends() {
    FriendContents->Init();
    // Every row stands by the score that the progression board holds, the friends' as their profiles carry it with
    // the board's, and the player's own, so that a friend shows here what the global tab shows of them.
    std::vector<LeaderboardRecord> records;
    for (const auto& [playerId, profile] : ServiceLocator::Social->Friends()->GetAllFriends()) {
        records.push_back({.PlayerId = playerId, .Score = profile->ProgressionScore, .LoadedProfile = profile});
    }
    const PlayerProfilePtr& me = ServiceLocator::Social->Profiles()->Me();
    // The friends' map is not relied on for the player, who is added here with the score
    // currency's amount as of now instead of the profile's score.
    records.push_back({.PlayerId = me->PlayerId,
                       .Score = GameState::Player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now()),
                       .LoadedProfile = me});
    std::ranges::stable_sort(records, SortFriendsByProgressionScore);
    std::vector<std::shared_ptr<LeaderboardCellData>> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Positions are given only after sorting and start at zero; the cell adds one. Tied
        // friends still get different ranks, such as #2 and #3.
        records[i].Position = static_cast<int32_t>(i);
        rows.emplace_back(std::make_shared<LeaderboardCellData>())->Record = records[i];
    }
    // The empty record makes this last row the invitation.
    rows.push_back(std::make_shared<LeaderboardCellData>());
    FriendContents->Populate(rows);
    co_return;
}

void LeaderboardDialog::OnInviteClicked() {
    PromptInvite();
}

Task<> LeaderboardDialog::OnFacebookConnectClicked() {
    co_await BeginFacebookConnect();
}

// Returns true only when the connection is complete. One that still needs confirming shows its own
// message and leaves the friends tab as it was, and a refusal by the player is logged without a
// dialog.
Task<bool> LeaderboardDialog::BeginFacebookConnect() {
    FacebookBindings* facebook = Facebook();
    if (!facebook) {
        co_return false;
    }
    const FacebookConnectResult result = co_await facebook->Connect(
        Environment::Current->FacebookTokenPermissions(), Environment::Current->AutoConfirmSocialNetworkConflict());
    if (result.Successful && result.RequiresConfirm) {
        co_await AlertDialog::Display(Loc::alize("fb_connect_confirm_title"), Loc::alize("fb_connect_confirm_body"), {},
                                      /*systemLayer=*/true);
        co_return false;
    }
    if (result.Successful) {
        // The desktop's stand-in has no network behind it: it tells what a phone would have done.
        const bool isStandIn = FacebookSdk::IsStandIn();
        co_await AlertDialog::Display(Loc::alize(isStandIn ? "fb_connect_standin_title" : "fb_connect_success_title"),
                                      Loc::alize(isStandIn ? "fb_connect_standin_body" : "fb_connect_success_body"), {},
                                      /*systemLayer=*/true);
        // Without this reset, RenderFriendsTab would keep a list built before the connection.
        HasFetchedFriends = false;
        RenderFriendsTab();
        co_return true;
    }
    if (result.PlayerApproved) {
        co_await AlertDialog::Display(Loc::alize("fb_connect_error_title"), Loc::alize("fb_connect_error_body"), {},
                                      /*systemLayer=*/true);
    } else {
        Log.Info("Player refused facebook connect");
    }
    co_return false;
}

// Cells may be given new data, so each path sets both states. InviteState is optional: a layout
// without it ignores a row that has no record or profile.
void LeaderboardCell::OnNewDataReceived() {
    const auto* data = DataAs<LeaderboardCellData>();
    if (!data || !data->Record || !data->Record->LoadedProfile) {
        if (InviteState) {
            InviteState->SetActive(true);
            ProfileState->SetActive(false);
        }
        return;
    }
    if (InviteState) {
        InviteState->SetActive(false);
    }
    ProfileState->SetActive(true);
    // Kept for OnProfileClicked, which opens the details of this record's profile.
    currRecord = data->Record;
    currPid = data->Record->PlayerId;
    const bool isMe = currPid == GameState::Player->Id();
    MeBackground->SetActive(isMe);
    NormalBackground->SetActive(!isMe);
    RankLabel->SetText("#" + Culture::Current().Grouped(data->Record->Position + 1));
    ProfileWidget->Setup(data->Record->LoadedProfile);
    // A score of zero or less leaves the label blank, while the rank still shows.
    ScoreLabel->SetText(data->Record->Score > 0 ? FormatGrouped(data->Record->Score) : std::string());
}

void LeaderboardCell::OnProfileClicked() {
    if (currRecord && currRecord->LoadedProfile) {
        WrapErrors(PlayerDetailsDialog::Display(currRecord->LoadedProfile));
    }
}

void LeaderboardCell::OnInviteClicked() {
    PromptInvite();
}

} // namespace glimmer
