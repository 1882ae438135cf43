/*
 * Builds five developer dialogs on top of ToolDialog, for ads, consent, push notifications,
 * follows and matches. Text that depends on a service or on a stored result is given as a function
 * and read every frame, so an action only has to change the state behind it. The long lists of
 * follows and matches are snapshots instead, and their actions rebuild them after a change. Slower
 * actions are coroutines bound through Call, which passes a failure to WrapErrors.
 */
#include "ui/developer/ServiceTools.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Guid.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"
#include "game/matches/GameMatchManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/consent/ComplianceManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchDebugDialog"};

constexpr auto AdTrigger = "AdsTestDialog";
constexpr std::array TestPushDelaySeconds{60, 90, 180};

// Runs every frame inside a live row, so a missing ads service has to give an empty text here. The
// text ends in a line break because the last result is appended straight after it.
std::string DescribeAdReadiness() {
    if (!ServiceLocator::Ads) {
        return {};
    }
    const AdMediationManager& ads = *ServiceLocator::Ads;
    return fmt::format(
        "Is Interstitial ready?: {}\nIs RV ready?: {}\nIs High CPM RV ready?: {}\nIs High CPM ITT ready?: {}\n",
        TrueOrFalse(ads.IsInterstitialReady()), TrueOrFalse(ads.IsRewardedVideoAvailable()),
        TrueOrFalse(ads.IsHighCPMRewardedAdSlotReady()), TrueOrFalse(ads.IsHighCPMInterstitialReady()));
}

// Names what a tap will do, not the present state: while the setting is on, the label reads
// "Disable". It is read every frame, so it turns over after the tap.
const char* GdprWhitelistLabel() {
    const bool isOn = Environment::Current->ComplianceDebugGeographyTestDevicesEnabled();
    return isOn ? "Disable GDPR whitelist" : "Enable GDPR whitelist";
}

// Needs the social service and the player's own profile to be there already. Callers ask again
// each time instead of keeping the reference across a co_await.
const PlayerProfile& Me() {
    return *ServiceLocator::Social->Profiles()->Me();
}

std::string DescribeTokens() {
    const std::size_t tokens = Me().PushNotificationTokens.size();
    return tokens > 0 ? fmt::format("{} Device Token(s) Registered", tokens) : "No Tokens";
}

// A match without a state gets protobuf's shared empty message. That has no players, so both seats
// read "Player missing" and ToolsFor treats the match as one without an opponent. The message
// lives as long as the program, so the reference stays valid.
const game::MatchGameState& StateOf(const Match& match) {
    const game::MatchGameState* state = match.CurrentGameState();
    return state ? *state : game::MatchGameState::default_instance();
}

// The Conceded flag covers two endings. If both sides had moved, somebody gave up and is named;
// otherwise the match counts as cancelled. Concede draws the same line with HaveBothMoved.
std::string DescribeStatus(const Match& match) {
    if (!match.Conceded) {
        return match.Status;
    }
    return match.HaveBothMoved() ? fmt::format("conceded by {}", match.ConcededBy) : "cancelled";
}

// Seats count from 0, and the check has to come before the access, since a protobuf list must not
// be indexed past its end. With one player, seat 0 shows a score and seat 1 "Player missing".
std::string DescribeSeat(const game::MatchGameState& state, int seat) {
    if (seat >= state.players_size()) {
        return "Player missing";
    }
    return fmt::format("Player {} score: {}", state.players(seat).player_id(), state.players(seat).score());
}

std::string DescribeMatch(const Match& match) {
    return fmt::format("Match ID: {}\nStatus: {}\nIs Bot: {}\nTurn Count: {}\n{}\n{}", match.UniqueId,
                       DescribeStatus(match), TrueOrFalse(match.IsBotMatch), match.TurnCount(),
                       DescribeSeat(StateOf(match), 0), DescribeSeat(StateOf(match), 1));
}

} // namespace

GLIMMER_SCRIPT(AdsTestDialog);
GLIMMER_SCRIPT(ComplianceTestDialog);
GLIMMER_SCRIPT(PNTestDialog);
GLIMMER_SCRIPT(DebugFollowersDialog);
GLIMMER_SCRIPT(MatchDebugDialog);

void AdsTestDialog::Show() {
    SetTitle("Ads");
    AddRow(
        {.Tools =
             {
                 {"Mediation debugger", [] { ServiceLocator::Ads->ShowMediationDebugger(); }},
                 {"Creative debugger", [] { ServiceLocator::Ads->ShowCreativeDebugger(); }},
                 {"Play interstitial", Call(&AdsTestDialog::OnPlayInterstitialClicked)},
                 {"Play rewarded video", Call(&AdsTestDialog::OnPlayRewardedVideoClicked)},
                 {[] { return Environment::Current->AdTestMode() ? "Disable simulated ads" : "Enable simulated ads"; },
                  [] { Environment::Current->ToggleAdTestModeOverride(); }},
             },
         .Columns = 2});
    // Joins both parts anew every frame, so the play actions just store a string and never touch
    // the row.
    AddRow({[this] { return DescribeAdReadiness() + _lastResultString; }});
}

// The result is assigned after the wait, so the previous one stays on screen while the ad plays,
// and also if the call throws.
Task<> AdsTestDialog::OnPlayInterstitialClicked() {
    _lastResultString = ToString(co_await ServiceLocator::Ads->DisplayVideoInterstitial(NewGuid(), AdTrigger));
}

Task<> AdsTestDialog::OnPlayRewardedVideoClicked() {
    _lastResultString = ToString(co_await ServiceLocator::Ads->DisplayRewardedVideo(AdTrigger, NewGuid()));
}

void ComplianceTestDialog::Show() {
    SetTitle("Compliance");
    AddRow({.Tools =
                {
                    {.Label = "Privacy settings",
                     .Action = [] { WrapErrors(ServiceLocator::Compliance->OnPrivacySettingsClicked()); },
                     .IsEnabled = ComplianceManager::ShouldShowPrivacySettingsButton},
                    {GdprWhitelistLabel,
                     [] { Environment::Current->ToggleComplianceDebugGeographyTestDevicesEnabledOverride(); }},
                    {"Reset CMP", ComplianceManager::DebugResetCMP},
                    {"Reshow CMP", [] { WrapErrors(ServiceLocator::Compliance->DebugShowCmpForExistingUser()); }},
                    {"GDPR applies", [] { ComplianceManager::DebugOverrideGDPRApplies(true); }},
                    {"GDPR does not apply", [] { ComplianceManager::DebugOverrideGDPRApplies(false); }},
                },
            .Columns = 2});
    AddRow({[] { return ServiceLocator::Compliance->DebugGetComplianceDialogString(); }});
}

// LastDebugString follows the token count directly, which is why each text stored in it starts
// with line breaks.
void PNTestDialog::Show() {
    SetTitle("Push");
    AddRow({[this] { return DescribeTokens() + LastDebugString; },
            {{"Test send", Call(&PNTestDialog::BeginTestSend)}, {"Register", Call(&PNTestDialog::BeginRegister)}}});
}

// Sends one request after another and collects the answers in a local report. The row changes only
// once all the delays are through: for 60, 90 and 180 it gains three lines, the first being "Send
// Test 60s - True" or "False". A throw on the way leaves the old text.
Task<> PNTestDialog::BeginTestSend() {
    std::string report = "\n\n";
    for (const int delay : TestPushDelaySeconds) {
        const bool wasAccepted = co_await ServiceLocator::Social->PushNotifs()->SendTestNotification(
            "Test Title", fmt::format("Test Body - {}s", delay), delay);
        report += fmt::format("Send Test {}s - {}\n", delay, TrueOrFalse(wasAccepted));
    }
    LastDebugString = report;
}

// Unlike the test send, this writes to the member before waiting, so the row shows that
// registration has begun while the prompt is open. The outcome is then appended.
Task<> PNTestDialog::BeginRegister() {
    LastDebugString = "\n\n Starting Registration...\n";
    const bool succeeded = co_await ServiceLocator::Social->PushNotifs()->PromptForPermissions();
    LastDebugString += fmt::format("Successful? {}", TrueOrFalse(succeeded));
}

void DebugFollowersDialog::Show() {
    SetTitle("Follows");
    // Each tab is enabled only while the other one is active, so the active tab cannot be tapped
    // again.
    const auto tab = [this](const char* label, bool isFollowing) {
        return Tool{.Label = label,
                    .Action = Call(&DebugFollowersDialog::SelectTab, isFollowing),
                    .IsEnabled = [this, isFollowing] { return _isFollowingTabActive != isFollowing; }};
    };
    AddRow({[this] { return fmt::format("Total: {}", ListedIds().size()); },
            {tab("Following", true),
             tab("Followers", false),
             {"Follow by id", Call(&DebugFollowersDialog::AddFollowingAsync)}}});
    WrapErrors(RefreshUI());
}

// Sets the flag at once and hands on the task of RefreshUI. The total and the tabs follow in the
// next frame, the list only after the profiles have loaded.
Task<> DebugFollowersDialog::SelectTab(bool isFollowing) {
    _isFollowingTabActive = isFollowing;
    return RefreshUI();
}

// Returns a copy, so a loop over the ids is not disturbed if the profile changes meanwhile.
std::vector<int64_t> DebugFollowersDialog::ListedIds() const {
    return _isFollowingTabActive ? Me().FollowingPlayerIds : Me().FollowerPlayerIds;
}

// Empties the list first, so that rows of the other tab do not linger during the load. The ids are
// read again after the wait: if the tab was switched meanwhile, the rows match the tab that is
// active now.
Task<> DebugFollowersDialog::RefreshUI() {
    SetList({});
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(ListedIds());
    std::vector<ToolRow> rows;
    for (const int64_t playerId : ListedIds()) {
        rows.push_back(RowOf(playerId));
    }
    SetList(std::move(rows));
}

// Builds fixed text from the active tab, so a changed follow shows only after RefreshUI. On the
// following tab each row can be unfollowed; on the other, a button appears only for players not
// yet followed. A profile missing from the cache leaves just the id.
ToolRow DebugFollowersDialog::RowOf(int64_t playerId) {
    const PlayerProfilePtr profile = ServiceLocator::Social->Profiles()->GetCachedProfile(playerId);
    const std::string who = fmt::format("{} {}\n", playerId, profile ? profile->ScreenName : "");
    if (_isFollowingTabActive) {
        const bool isMutual = Contains(Me().FollowerPlayerIds, playerId);
        return {who + (isMutual ? "player does follow you back" : "player does not follow you back"),
                {{"Unfollow", Call(&DebugFollowersDialog::UpdateFollowing, false, playerId)}}};
    }
    if (Contains(Me().FollowingPlayerIds, playerId)) {
        return {who + "you follow this player"};
    }
    return {who + "you do not follow this player",
            {{"Follow back", Call(&DebugFollowersDialog::UpdateFollowing, true, playerId)}}};
}

// The redraw waits for the service to answer, because RowOf reads the follow lists of the player's
// own profile.
Task<> DebugFollowersDialog::UpdateFollowing(bool isFollowing, int64_t playerId) {
    co_await ServiceLocator::Social->UpdateFollowingStatus(isFollowing, playerId, /*sendPushNotif=*/false);
    co_await RefreshUI();
}

// AskForNumber also returns text that was typed but not submitted, so leaving the pad with a valid
// id in it still follows that player. Text that does not parse ends the action without a request.
Task<> DebugFollowersDialog::AddFollowingAsync() {
    if (const auto playerId = TryParseLong(co_await AskForNumber())) {
        co_await UpdateFollowing(true, *playerId);
    }
}

void MatchDebugDialog::Show() {
    SetTitle("Matches");
    AddRow({.Tools = {{"New match", Call(&MatchDebugDialog::NewMatch, false)},
                      {"New bot match", Call(&MatchDebugDialog::NewMatch, true)}}});
    UpdateList();
}

// The rows hold fixed strings. A match that changes elsewhere keeps its old text until the dialog
// is shown or one of its actions runs.
void MatchDebugDialog::UpdateList() {
    Log.Info("Updating List");
    std::vector<ToolRow> rows;
    for (const auto& [id, match] : ServiceLocator::Matches->AllMatches()) {
        rows.push_back({DescribeMatch(*match), ToolsFor(*match)});
    }
    SetList(std::move(rows));
}

// With two players the button reads "Concede" and goes once the match is complete; with fewer it
// reads "Cancel" and goes once the match was cancelled. The action keeps a copy of the id, not the
// match, and looks it up when tapped.
std::vector<Tool> MatchDebugDialog::ToolsFor(const Match& match) {
    const bool hasOpponent = StateOf(match).players_size() > 1;
    if (hasOpponent ? match.IsComplete() : match.WasCancelled()) {
        return {};
    }
    return {{hasOpponent ? "Concede" : "Cancel", Call(&MatchDebugDialog::Concede, match.UniqueId), true}};
}

Task<> MatchDebugDialog::NewMatch(bool forceBot) {
    Log.Info("Creating new match");
    NewMatchRequest request;
    request.ForceBotMatch = forceBot;
    request.BotGoFirst = true;
    co_await ServiceLocator::Matches->BeginNewMatch(std::move(request));
    UpdateList();
}

// The row may be out of date by the time of the tap, so the match is fetched and checked again.
// The list is rebuilt even if there was nothing left to concede, which removes the stale row.
Task<> MatchDebugDialog::Concede(std::string matchId) {
    if (const MatchPtr match = ServiceLocator::Matches->GetMatch(matchId); match && !match->IsComplete()) {
        co_await ServiceLocator::Matches->ConcedeMatch(match, !match->HaveBothMoved(), true);
    }
    UpdateList();
}

} // namespace glimmer
