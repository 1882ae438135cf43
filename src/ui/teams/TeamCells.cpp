/*
 * Fills the rows of the team lists (teams, join requests, members and fixed entries), handles
 * their taps, and holds helpers that the rows share. A list gives a row its data through Setup or
 * OnNewDataReceived and may later give the same row another item, so a fill has to overwrite what
 * the last one left. Coroutines that wait for a dialog, an answer or a picture therefore compare
 * the row with what they started for before they touch it. Decisions on requests in the team
 * dialog are kept by that dialog, and the row reads them back when it is drawn. TeamRowList
 * supplies the scroller with these rows after measuring a sample cell.
 */
#include "ui/teams/TeamCells.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/chat/ChatRoom.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamEmblems.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/helpers/SafeSet.h"
#include "ui/helpers/UIUtils.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/EditTeamMemberDialog.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamInfoDialog.h"
#include "ui/teams/TeamRefusals.h"
#include "ui/teams/TeamsTab.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamCell"};

GameTeamManager* Teams() {
    return ServiceLocator::Teams.Get();
}

TeamPtr MyTeam() {
    // Null stands both for no team service and for no team, so callers need a single test.
    return Teams() ? Teams()->MyTeam() : nullptr;
}

} // namespace

GLIMMER_SCRIPT(TeamCell);
GLIMMER_SCRIPT(TeamScrollHeaderItem);
GLIMMER_SCRIPT(TeamSearchItem);
GLIMMER_SCRIPT(TeamCreateItem);
GLIMMER_SCRIPT(TeamJoinRequestCell);
GLIMMER_SCRIPT(TeamMemberCellDetails);
GLIMMER_SCRIPT(TeamMemberCell);
GLIMMER_SCRIPT(JoinRequestCell);
GLIMMER_SCRIPT(TeamRowList);

// Shared helpers

bool TeamViews::PlayerHasTeam() {
    // The answer rests on the guild id in my profile, not on the team record that MyTeam() gives.
    // The two are separate sources, which is why TeamCell asks for both before it treats a row as
    // mine. A missing service or profile counts as no team.
    const SocialManager* social = ServiceLocator::Social.Get();
    const PlayerProfilePtr me = social && social->Profiles() ? social->Profiles()->Me() : nullptr;
    return me && me->GuildId > 0;
}

PlayerProfilePtr TeamViews::ShownProfile(int64_t playerId, const PlayerProfilePtr& loaded) {
    const SocialManager* social = ServiceLocator::Social.Get();
    const PlayerProfilePtr me = social && social->Profiles() ? social->Profiles()->Me() : nullptr;
    // For my own id the profile manager's copy replaces the one loaded with the list. When mine is
    // not there the loaded one is used, which may itself be null.
    return me && GameState::Player && playerId == GameState::Player->Id() ? me : loaded;
}

int32_t TeamViews::ScoreOf(int64_t playerId, const PlayerProfilePtr& profile) {
    // My own score is read from the player's resources at the present game time, so it does not
    // depend on a profile at all. Anybody else's comes from their profile, and is 0 without one.
    if (GameState::Player && playerId == GameState::Player->Id()) {
        return GameState::Player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now());
    }
    return profile ? profile->ProgressionScore : 0;
}

std::string TeamViews::N0(int64_t value) {
    // Digits are grouped as the current culture does it: 12345 reads 12,345 where thousands are
    // parted by commas.
    return Culture::Current().Grouped(value);
}

Ref<GameObject> TeamViews::PlaceEmblem(std::string_view emblem, GameObject& holder) {
    const Ref<GameObject> placed = ServiceLocator::AssetManager->CreateAsset(TeamEmblems::AssetPath(emblem), holder);
    if (placed) {
        UIUtils::SetParent(*placed, holder, /*setOffsets=*/true);
    }
    return placed;
}

Ref<GameObject> TeamViews::ShowEmblem(Ref<GameObject> previous, std::string_view emblem, Image& image) {
    // The new emblem is placed before the old one is destroyed, so a failure leaves both the old
    // emblem and the image as they were. The caller must store the returned reference in place of
    // the one it passed in, because that one may be destroyed by then.
    const Ref<GameObject> placed = PlaceEmblem(emblem, image);
    if (!placed) {
        return previous;
    }
    if (previous) {
        previous->Destroy();
    }
    // The emblem now sits on the image, so the image's own picture is switched off; it stays on
    // when no emblem could be placed.
    image.SetEnabled(false);
    return placed;
}

// Team row

void TeamCell::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    RenderDetails();
}

void TeamCell::RenderDetails() {
    CurrTeam = Data ? Data->Summary : nullptr;
    _containingDialog = Data ? Data->ContainingDialog : nullptr;
    if (!CurrTeam) {
        throw std::invalid_argument("A team row needs a TeamCellData with a summary");
    }
    TeamName->SetText(CurrTeam->TeamNameWithoutSuffix());
    // Both buttons go off first, since the row may still show one from its last team. At most one
    // comes back: the approval button for a team that decides on requests, the open one for other
    // policies.
    OpenJoinButton->SetActive(false);
    ApprovalNeededButton->SetActive(false);
    if (Teams() && Teams()->CanJoinTeam(*CurrTeam)) {
        (CurrTeam->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval ? ApprovalNeededButton : OpenJoinButton)
            ->SetActive(true);
    }
    SafeSetActive(WaitingLabelAnimated, false);
    FullLabel->SetActive(false);
    // My own team is counted from my copy of it, which follows its changes; a summary is as it was found.
    const TeamPtr mine = MyTeam();
    const bool isMine = mine && TeamViews::PlayerHasTeam() && mine->TeamId == CurrTeam->TeamId;
    MemberLabel->SetActive(isMine);
    // Waiting and full are shown only to a player without a team, and waiting wins: a team with 50
    // of 50 members that holds my request reads as waiting, not as full.
    if (TeamViews::PlayerHasTeam()) {
        WaitingLabel->SetActive(false);
    } else if (CurrTeam->IsAwaiting) {
        WaitingLabel->SetActive(true);
    } else {
        WaitingLabel->SetActive(false);
        FullLabel->SetActive(CurrTeam->TeamMemberCount >= CurrTeam->TeamMemberCapacity);
    }
    // If the summary was found with 12 members and my roster has 13 by now, my own row shows 13,
    // while another team's row keeps the number in its summary.
    const int64_t members = isMine ? std::ssize(mine->Roster) : CurrTeam->TeamMemberCount;
    const int64_t capacity = isMine ? mine->MaxCapacity : CurrTeam->TeamMemberCapacity;
    MemberCapacityLabel->SetText(Loc::alize("guild_capacity_label_with_members",
                                            {{"curr", TeamViews::N0(members)}, {"max", TeamViews::N0(capacity)}}));
    _emblem = TeamViews::ShowEmblem(_emblem, CurrTeam->TeamEmblem, *TeamEmblem);
}

Task<> TeamCell::OnClick() {
    // The exchange tests and sets the flag in one step, so a second tap while the info dialog is
    // open does nothing. The team is tested first, so that an empty row does not leave the flag
    // set.
    if (!CurrTeam || std::exchange(_isShowingInfo, true)) {
        co_return;
    }
    const ScopeGuard shown([this] { _isShowingInfo = false; });
    // The local pointer keeps this summary alive while the dialog is open, and lets the row be
    // compared with it afterwards. IsAwaiting is read from it after the dialog closes, so a change
    // made to it meanwhile counts.
    const TeamSummaryPtr shownTeam = CurrTeam;
    co_await TeamInfoDialog::Display(shownTeam, _containingDialog);
    // The list may have given the row to another team meanwhile.
    if (CurrTeam == shownTeam && shownTeam->IsAwaiting && !TeamViews::PlayerHasTeam()) {
        WaitingLabel->SetActive(true);
        ApprovalNeededButton->SetActive(false);
    }
}

void TeamCell::OnJoinClicked() {
    if (CurrTeam && !_isJoining) {
        WrapErrors(BeginJoinTeam(CurrTeam));
    }
}

Task<> TeamCell::BeginJoinTeam(TeamSummaryPtr team) {
    // The coroutine holds its own pointer to the team, because the row's CurrTeam may change while
    // it waits. The flag blocks further join taps on this row, whichever team it shows, until the
    // guard clears it.
    _isJoining = true;
    const ScopeGuard joined([this] { _isJoining = false; });
    const bool needsApproval = team->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval;
    std::optional<LoadingOverlay> overlay;
    if (needsApproval) {
        // The button gives way to the waiting label before the request is sent, so the row
        // responds at once; ShowJoinableAgain takes this back if the request fails. The animated
        // label is optional, and the plain one stands in for it.
        ApprovalNeededButton->SetActive(false);
        if (WaitingLabelAnimated) {
            WaitingLabelAnimated->SetActive(true);
            WaitingLabelAnimated->TriggerAnimIfRelevant();
        } else {
            WaitingLabel->SetActive(true);
        }
    } else {
        overlay.emplace(Loc::alize("guild_join_loading_screen", {{"teamName", team->TeamNameWithoutSuffix()}}));
        co_await overlay->Shown();
    }
    // A request that waits for approval shows no overlay meanwhile, and the player may go on elsewhere.
    const UIManager::Shown asking = ServiceLocator::UI->WhatShows();
    const JoinTeamResult result = co_await Teams()->JoinTeam(team, "search");
    // A joined result alone is not enough: my profile must carry the team as well before the
    // dialog is told and the tab changes to my team.
    if (result == JoinTeamResult::Joined && TeamViews::PlayerHasTeam()) {
        if (_containingDialog) {
            _containingDialog->OnNewTeamJoined(*team);
        }
        TeamsTabContent::RaiseTabChange(TeamsTabContent::TabNameMyTeam);
    } else if ((result == JoinTeamResult::Refused || result == JoinTeamResult::Unanswered) && needsApproval &&
               CurrTeam == team) {
        // Reached only for an approval team whose row still shows it, since that is the case where
        // the button was taken away beforehand.
        ShowJoinableAgain();
    }
    if (overlay) {
        // The overlay goes before the message about a missing answer comes, so that it does not
        // cover it.
        co_await overlay->Hide();
    }
    if (result == JoinTeamResult::Unanswered && ServiceLocator::UI->StillShows(asking)) {
        co_await TeamViews::TellUnanswered();
    }
}

// Only a request that the team holds shows as waiting: a refused one offers the button again.
void TeamCell::ShowJoinableAgain() {
    SafeSetActive(WaitingLabelAnimated, false);
    WaitingLabel->SetActive(false);
    // Whether the team can be joined is asked afresh, because that may have changed while the
    // request was out.
    ApprovalNeededButton->SetActive(Teams() && Teams()->CanJoinTeam(*CurrTeam));
}

// Fixed rows

void TeamScrollHeaderItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    HeaderText->SetText(Data ? Data->HeaderText : std::string());
}

void TeamSearchItem::OnClick() {
    TeamsTabContent::RaiseTabChange(TeamsTabContent::TabNameSearch);
}

void TeamCreateItem::OnClick() {
    if (!MyTeam()) {
        // The two nulls mean that there is no team dialog to tell and no existing team, so the
        // form opens to found one.
        WrapErrors(CreateEditTeamDialog::Display(nullptr, nullptr));
        return;
    }
    WrapErrors(AlertDialog::Display(Loc::alize("already_in_team"), Loc::alize("already_in_team_body"),
                                    Loc::alize(LocalizationSheet::Embedded, "buttontext_ok"), /*systemLayer=*/true));
}

// Join request of the teams tab

void TeamJoinRequestCell::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (!Data) {
        return;
    }
    currPid = Data->PlayerId;
    ProfileWidget->Setup(Data->Profile);
    if (!Data->Profile) {
        NameLabel->SetText(Loc::alize("teamscreens_unknown_player"));
    }
}

void TeamJoinRequestCell::OnViewClicked() {
    // The flag is set last, after the data is known to be there; otherwise a row without a request
    // would be blocked with no question open to clear it.
    if (!Data || !Data->JoinRequest || std::exchange(_isAsking, true)) {
        return;
    }
    const std::string name = Name();
    _subs = {{"name", name}};
    // The answer belongs to the request asked about, even if the row shows another by then.
    const TeamJoinRequest request = *Data->JoinRequest;
    const UIManager::Shown asked = ServiceLocator::UI->WhatShows();
    ConfirmDialog::Display(ConfirmDisposition::Positive, Loc::alize("team_join_approve_header"),
                           Loc::alize("team_join_approve_body", _subs),
                           Guarded(this,
                                   [this, request, name, asked](bool accepted) {
                                       // Cleared as soon as the question is answered, before the
                                       // decision is sent, so the row can open a question again
                                       // while the service works.
                                       _isAsking = false;
                                       WrapErrors(TeamViews::DecideJoinRequest(request, name, accepted, asked));
                                   }),
                           Loc::alize(LocalizationSheet::Embedded, "accept"),
                           Loc::alize(LocalizationSheet::Embedded, "reject"),
                           /*systemLayer=*/true);
}

void TeamJoinRequestCell::OnAcceptClicked() {
    if (Data && Data->JoinRequest) {
        // Unlike the view button, accept and cancel send the decision at once without a question.
        // What shows at the tap is passed along with it.
        WrapErrors(TeamViews::DecideJoinRequest(*Data->JoinRequest, Name(), /*approve=*/true,
                                                ServiceLocator::UI->WhatShows()));
    }
}

void TeamJoinRequestCell::OnCancelClicked() {
    if (Data && Data->JoinRequest) {
        WrapErrors(TeamViews::DecideJoinRequest(*Data->JoinRequest, Name(), /*approve=*/false,
                                                ServiceLocator::UI->WhatShows()));
    }
}

std::string TeamJoinRequestCell::Name() const {
    return Data && Data->Profile ? Data->Profile->ScreenNameWithoutSuffix() : Loc::alize("teamscreens_unknown_player");
}

// Member row

void TeamMemberCellDetails::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (Data) {
        RenderDetails();
    }
}

void TeamMemberCellDetails::RenderDetails() {
    currPid = Data->PlayerId;
    const bool isMe = currPid == GameState::Player->Id();
    MeSwitch.Set(isMe ? Me::Mine : Me::NotMine);
    RankLabel->SetText(TeamViews::N0(Data->Rank));
    HelpsAmountLabel->SetText(TeamViews::N0(Data->WeeklyHelps));
    LeaderLabel->SetActive(Data->PlayerRole == TeamRole::Admin);
    RankSwitch.Set(RankBadge::For(Data->Rank));
    // My own row follows my profile's changes, such as a new name.
    isMe ? ProfileWidget->SetupAsMe() : ProfileWidget->Setup(Data->Profile);
    // A member whose profile did not load shows no level or score, and a placeholder for the name.
    const PlayerProfilePtr profile = TeamViews::ShownProfile(currPid, Data->Profile);
    if (profile) {
        // Parsing comes before the level and score are read from the profile below.
        profile->ParseIfNecessary();
    }
    LevelLabel->SetText(profile ? TeamViews::N0(profile->XpLevel) : std::string());
    if (!profile) {
        SafeSetText(NameLabel, Loc::alize("teamscreens_unknown_player"));
    }
    // An empty text keeps an unknown score apart from a real 0, which is what ScoreOf would give
    // for another member without a profile.
    ScoreLabel->SetText(profile ? TeamViews::N0(TeamViews::ScoreOf(currPid, profile)) : std::string());
    UpdateOnlineStatus();
}

void TeamMemberCellDetails::UpdateOnlineStatus() {
    if (!OnlineBadge) {
        return;
    }
    const GameChatManager* chat = ServiceLocator::Chat.Get();
    const ChatRoomPtr room = chat ? chat->TeamChat() : nullptr;
    const bool online = room && room->IsPlayerOnline(currPid);
    // This runs on every tick, so the badge is switched only when the state differs. No chat
    // service or no team room counts as offline.
    if (OnlineBadge->ActiveSelf() != online) {
        OnlineBadge->SetActive(online);
    }
}

void TeamMemberCellDetails::Update() {
    // Update does its work only once more than tickRate has passed on the real-time clock since
    // the last refresh; a row without data is skipped.
    if (Data && Clock::Realtime() - lastTick > tickRate) {
        lastTick = Clock::Realtime();
        UpdateOnlineStatus();
    }
}

void TeamMemberCellDetails::OnClick() {
    const TeamPtr team = MyTeam();
    if (!Data || !team || currPid == GameState::Player->Id()) {
        return;
    }
    // My role is looked up in the current team record, not in the row's data, so a lead gained or
    // lost since the list was built counts. Only the leader gets past this point, and the test
    // above has already ruled out my own row.
    const TeamMemberPtr me = team->GetMember(GameState::Player->Id());
    if (!me || me->Role != TeamRole::Admin) {
        return;
    }
    // The member is looked up again as well: somebody who has left the team since the list was
    // drawn opens nothing.
    if (const TeamMemberPtr member = team->GetMember(currPid)) {
        WrapErrors(EditTeamMemberDialog::Display(member, Data->Profile));
    }
}

void TeamMemberCell::OnNewDataReceived() {
    const auto data = std::dynamic_pointer_cast<TeamMemberCellData>(Data);
    if (!data) {
        return;
    }
    const bool isMe = data->PlayerId == GameState::Player->Id();
    // The row holds two layouts, one for me and one for others. Both are switched on each fill,
    // because a reused row may have shown the other kind, and only the visible one is filled.
    MyDetails->SetActive(isMe);
    OtherDetails->SetActive(!isMe);
    (isMe ? MyDetails : OtherDetails)->Setup(data);
}

// Join request of the team dialog

bool JoinRequestCell::IsUndecided() const {
    // The decision is looked up by player id in the dialog, so it survives the row being reused. A
    // true answer also means that the data and its dialog are present, which the accept and cancel
    // handlers rely on when they dereference them.
    return _currData && _currData->ContainingDialog && !_currData->ContainingDialog->HasAcceptedThisView(currPid) &&
           !_currData->ContainingDialog->HasDeclinedThisView(currPid);
}

void JoinRequestCell::OnNewDataReceived() {
    _currData = std::dynamic_pointer_cast<JoinRequestData>(Data);
    if (!_currData) {
        return;
    }
    currPid = _currData->PlayerId;
    AcceptedAnimatedLabel->SetText(Loc::alize("guild_approved"));
    DeclinedAnimatedLabel->SetText(Loc::alize("guild_declined"));
    const TeamDialog* dialog = _currData->ContainingDialog.Get();
    const bool declined = dialog && dialog->HasDeclinedThisView(currPid);
    const bool accepted = dialog && dialog->HasAcceptedThisView(currPid);
    DeclinedState->SetActive(declined);
    DeclinedLabel->SetActive(declined);
    // A redrawn row shows a past decision with the plain labels. The animated ones are left to
    // MarkApproved and MarkIgnored, so scrolling back to a row does not play the animation again.
    DeclinedAnimatedLabel->SetActive(false);
    AcceptedState->SetActive(accepted);
    AcceptedLabel->SetActive(accepted);
    AcceptedAnimatedLabel->SetActive(false);
    // The last player's picture goes at once, since the new one loads later and the old face would
    // stand beside the new name until then.
    if (_picture) {
        _picture->Destroy();
        _picture = nullptr;
    }
    if (const PlayerProfilePtr& profile = _currData->PlayerProfile) {
        LevelLabel->SetText(TeamViews::N0(profile->XpLevel));
        ScreenName->SetText(profile->ScreenNameWithoutSuffix());
        WrapErrors(BeginRenderProfilePic(profile));
    } else {
        LevelLabel->SetText({});
        ScreenName->SetText(Loc::alize("teamscreens_unknown_player"));
        // With no profile no picture load starts that would fill the container, so everything
        // still in it is removed, including children that _picture does not refer to.
        for (const Ref<GameObject>& child : ProfilePicContainer->Children()) {
            child->Destroy();
        }
    }
}

Task<> JoinRequestCell::BeginRenderProfilePic(PlayerProfilePtr profile) {
    // The id is noted before the wait. If the load began for player 7 and the row shows player 9
    // when it ends, the picture is destroyed instead of being kept for the wrong player.
    const int64_t startedFor = currPid;
    const Ref<GameObject> picture = co_await UIUtils::LoadPlayerProfileIcon(profile, ProfilePicContainer.Get());
    if (!picture) {
        co_return;
    }
    // The list recycled the row for another player meanwhile.
    if (currPid != startedFor) {
        picture->Destroy();
        co_return;
    }
    _picture = picture;
}

void JoinRequestCell::MarkApproved(int64_t playerId) {
    // The caller names the player who was decided on; a row that has passed to somebody else in
    // the meantime ignores the call.
    if (playerId != currPid) {
        return;
    }
    AcceptedState->SetActive(true);
    // The plain label is switched off so that it does not show together with the animated one.
    AcceptedLabel->SetActive(false);
    AcceptedAnimatedLabel->SetActive(true);
    AcceptedAnimatedLabel->TriggerAnimIfRelevant();
}

void JoinRequestCell::MarkIgnored(int64_t playerId) {
    if (playerId != currPid) {
        return;
    }
    DeclinedState->SetActive(true);
    DeclinedLabel->SetActive(false);
    DeclinedAnimatedLabel->SetActive(true);
    DeclinedAnimatedLabel->TriggerAnimIfRelevant();
}

void JoinRequestCell::MarkUndecided(int64_t playerId) {
    if (playerId != currPid) {
        return;
    }
    // Takes back either mark, so the row no longer shows a decision. IsUndecided is not affected,
    // as it follows the dialog's records and not these states.
    AcceptedState->SetActive(false);
    DeclinedState->SetActive(false);
}

void JoinRequestCell::OnCellClicked() {
    // A request whose profile did not load cannot be opened, and the accept and cancel handlers
    // below require the profile too.
    if (_currData && _currData->ContainingDialog && _currData->PlayerProfile) {
        _currData->ContainingDialog->OnPendingInviteClicked(*this, _currData->PlayerProfile);
    }
}

// A request is answered once: the first tap marks the row, and the buttons are gone.
void JoinRequestCell::OnAcceptClicked() {
    if (IsUndecided() && _currData->PlayerProfile) {
        _currData->ContainingDialog->BeginAccept(*this, *_currData->PlayerProfile, _currData->Request);
    }
}

void JoinRequestCell::OnCancelClicked() {
    if (IsUndecided() && _currData->PlayerProfile) {
        _currData->ContainingDialog->BeginCancel(*this, *_currData->PlayerProfile, _currData->Request);
    }
}

// Row list

void TeamRowList::Init() {
    // Init may be called repeatedly: once the height is known it returns at once, and without a
    // cell prefab it leaves the height unset, so a later call can still do the work.
    if (_cellHeight || IsDestroyed() || !Cell) {
        return;
    }
    const Ref<GameObject> sample = Cell.Instantiate(*this);
    _cellHeight = sample->Size().Y;
    // The sample exists only to be measured. It is destroyed immediately, before the scroller gets
    // its source and starts to ask for cells.
    sample->DestroyImmediate();
    Scroller->SetSource(this);
}

float TeamRowList::GetCellViewSize(int /*dataIndex*/) {
    // All rows share the height of the sample; before Init has measured it the answer is 0.
    return _cellHeight.value_or(0);
}

Ref<ListCell> TeamRowList::GetCellView(RecyclingList& list, int dataIndex) {
    // The list may return a cell that showed another row before, so Setup below runs on every
    // request, not just for new cells.
    const Ref<IScrollerCellView> view = list.GetCellView<IScrollerCellView>(Cell);
    if (!view) {
        Log.Error("Cell view is not a IScrollerCellView, type: {}", _rows.at(dataIndex)->Type);
        return nullptr;
    }
    view->Setup(_rows.at(dataIndex));
    return view;
}

} // namespace glimmer
