#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/widgets/lists/ScrollingListView.h"

#include <limits>
#include <optional>

namespace glimmer {

class AnimatedTextLabel;
class Image;
class PlayerProfileWidget;
class TeamDialog;

/// The kind of a row of the team lists, which picks its view.
enum class TeamTabScrollerCellType : int32_t {
    Header = 0,
    TeamSummarySuggested = 1,
    TeamSummarySearched = 2,
    SearchCTA = 3,
    TeamMember = 4,
    CreateTeam = 5,
    JoinRequest = 6,
};

/// A team row, a header, or one of the rows that lead to the search or found a team.
struct TeamCellData : ListCellData {
    TeamTabScrollerCellType ScrollerCellType() const { return static_cast<TeamTabScrollerCellType>(Type); }

    TeamSummaryPtr Summary;
    /// The team dialog that lists the row; none in the lobby's teams tab.
    Ref<TeamDialog> ContainingDialog;
    /// Localised already.
    std::string HeaderText;
};

/// A member of a roster, or in the lobby's teams tab a player who asked to join (`JoinRequest` set).
struct TeamMemberCellData : ListCellData {
    Ref<TeamDialog> ContainingDialog;
    /// None when it did not load.
    PlayerProfilePtr Profile;
    TeamRole PlayerRole = TeamRole::Member;
    int64_t PlayerId = 0;
    /// From 1.
    int32_t Rank = 0;
    int32_t ProgressionScore = 0;
    int32_t WeeklyHelps = 0;
    std::optional<TeamJoinRequest> JoinRequest;
};

/// A pending join request of the team dialog's requests tab.
struct JoinRequestData : ListCellData {
    int64_t PlayerId = 0;
    PlayerProfilePtr PlayerProfile;
    TeamJoinRequest Request;
    Ref<TeamDialog> ContainingDialog;
};

namespace TeamViews {

/// The player has a team when their profile names one.
bool PlayerHasTeam();
/// The profile that a row of this player shows: my own for me, else the one loaded for them (none when it did not
/// load), so that my row reads what the others' screens read of me.
PlayerProfilePtr ShownProfile(int64_t playerId, const PlayerProfilePtr& loaded);
/// A member's score: mine as my player holds it now, a team-mate's as their profile publishes it (0 without one). My
/// profile has my score only as it was last published, which may be long ago.
int32_t ScoreOf(int64_t playerId, const PlayerProfilePtr& profile);
/// "1,234": grouped, no decimals.
std::string N0(int64_t value);
/// Places a copy of the team's packaged emblem inside `holder`, stretched over it, and answers it. A name that no
/// packaged emblem has gives the default one.
Ref<GameObject> PlaceEmblem(std::string_view emblem, GameObject& holder);
/// Shows the packaged emblem in the image: a copy placed over it in place of `previous`, and the image's own picture
/// hidden. Answers the copy, or `previous` when none could be made.
Ref<GameObject> ShowEmblem(Ref<GameObject> previous, std::string_view emblem, Image& image);

} // namespace TeamViews

/// The rank badge of a row: gold, silver and bronze for the first three places.
struct RankBadge : LayoutStates<RankBadge> {
    static constexpr State Gold{"gold"}, Silver{"silver"}, Bronze{"bronze"}, Normal{"normal"};
    static LayoutState<RankBadge> For(int32_t rank) {
        return rank == 1 ? Gold : rank == 2 ? Silver : rank == 3 ? Bronze : Normal;
    }
};

/// A team in a list: name, members, emblem, and the button to join or to ask to join while I may. Tapping it opens
/// the team's card. `UI/Teams/TeamCell.qml`
class TeamCell final : public BaseScrollerCellView<TeamCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void RenderDetails();
    Task<> OnClick();
    void OnJoinClicked();
    Task<> BeginJoinTeam(TeamSummaryPtr team);
    /// The request button again, after a request that was refused.
    void ShowJoinableAgain();

    Element<TextLabel> TeamName{this, "teamName"};
    Element<> FullLabel{this, "fullLabel"};
    /// "Your team", on the row of the team that I am in.
    Element<> MemberLabel{this, "memberLabel"};
    Element<> WaitingLabel{this, "waitingLabel"};
    Element<TextLabel> MemberCapacityLabel{this, "memberCapacityLabel"};
    Element<AnimatedTextLabel> WaitingLabelAnimated{this, "waitingLabelAnimated", Presence::Optional};
    Element<> OpenJoinButton{this, "openJoinButton"};
    Element<> ApprovalNeededButton{this, "approvalNeededButton"};
    Element<Image> TeamEmblem{this, "teamEmblem"};
    Tap _row{this, "row", &TeamCell::OnClick};
    Tap _join{this, "openJoinButton", &TeamCell::OnJoinClicked};
    Tap _approvalNeeded{this, "approvalNeededButton", &TeamCell::OnJoinClicked};

    TeamSummaryPtr CurrTeam;
    Ref<TeamDialog> _containingDialog;
    Ref<GameObject> _emblem;
    bool _isJoining = false;
    bool _isShowingInfo = false;
};

/// The caption over a section of a team list. `UI/Teams/TeamScrollHeaderItem.qml`
class TeamScrollHeaderItem final : public BaseScrollerCellView<TeamCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    Element<TextLabel> HeaderText{this, "headerText"};
};

/// Leads to the teams tab's search. `UI/Teams/TeamSearchItem.qml`
class TeamSearchItem final : public BaseScrollerCellView<BaseScrollerCellData> {
private:
    void OnClick();

    Tap _row{this, "row", &TeamSearchItem::OnClick};
};

/// Founds a team, or says that I have one. `UI/Teams/TeamCreateItem.qml`
class TeamCreateItem final : public BaseScrollerCellView<BaseScrollerCellData> {
private:
    void OnClick();

    Tap _row{this, "row", &TeamCreateItem::OnClick};
};

/// A pending join request in the leader's roster of the teams tab; a tap asks whether to accept it, and a dismissal
/// ignores it. `UI/Teams/TeamJoinRequestCell.qml`
class TeamJoinRequestCell final : public BaseScrollerCellView<TeamMemberCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void OnViewClicked();
    void OnAcceptClicked();
    void OnCancelClicked();
    std::string Name() const;

    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget"};
    Element<TextLabel> NameLabel{this, "nameLabel"};
    Tap _row{this, "row", &TeamJoinRequestCell::OnViewClicked};
    Tap _view{this, "viewButton", &TeamJoinRequestCell::OnViewClicked};

    int64_t currPid = 0;
    Substitutions _subs;
    /// The question is up, so a second tap asks nothing.
    bool _isAsking = false;
};

/// One member of a roster: rank badge, picture, level, score, helps this week, the leader's mark and whether they
/// are online. The leader's tap on another member opens what the leader can do to them.
/// `UI/Teams/TeamMemberDetails.qml`
class TeamMemberCellDetails final : public BaseScrollerCellView<TeamMemberCellData> {
public:
    static constexpr double tickRate = 1.0;

    struct Me : LayoutStates<Me> {
        static constexpr State Mine{"me"}, NotMine{"notme"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void RenderDetails();
    void UpdateOnlineStatus();
    void Update() override;
    void OnClick();

    Switch<Me> MeSwitch{this, "meSwitch"};
    Switch<RankBadge> RankSwitch{this, "rankSwitch"};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
    Element<TextLabel> RankLabel{this, "rankLabel"};
    Element<TextLabel> LevelLabel{this, "levelLabel"};
    Element<TextLabel> HelpsAmountLabel{this, "helpsAmountLabel"};
    Element<TextLabel> NameLabel{this, "nameLabel", Presence::Optional};
    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget"};
    Element<> OnlineBadge{this, "onlineBadge", Presence::Optional};
    Element<> LeaderLabel{this, "leaderLabel"};
    Tap _row{this, "row", &TeamMemberCellDetails::OnClick};

    int64_t currPid = 0;
    double lastTick = std::numeric_limits<double>::lowest();
};

/// A roster row of the team dialog: the view laid out for me, or the one for everybody else.
/// `UI/Teams/TeamMemberCell.qml`
class TeamMemberCell final : public ListCellItem {
private:
    void OnNewDataReceived() override;

    Element<TeamMemberCellDetails> MyDetails{this, "myDetails"};
    Element<TeamMemberCellDetails> OtherDetails{this, "otherDetails"};
};

/// A pending join request of the team dialog, with approve and ignore; once chosen it shows the outcome for as long
/// as the dialog lives. `UI/Teams/JoinRequestCell.qml`
class JoinRequestCell final : public ListCellItem {
public:
    void MarkApproved(int64_t playerId);
    void MarkIgnored(int64_t playerId);
    /// Offers the buttons again, after the service refused the decision.
    void MarkUndecided(int64_t playerId);

private:
    void OnNewDataReceived() override;
    void OnCellClicked();
    void OnAcceptClicked();
    void OnCancelClicked();
    Task<> BeginRenderProfilePic(PlayerProfilePtr profile);
    /// Neither approved nor ignored in this dialog yet.
    bool IsUndecided() const;

    Element<TextLabel> ScreenName{this, "screenName"};
    Element<TextLabel> LevelLabel{this, "levelLabel"};
    Element<> ProfilePicContainer{this, "profilePicContainer"};
    Element<> DeclinedState{this, "declinedState"};
    Element<AnimatedTextLabel> DeclinedAnimatedLabel{this, "declinedAnimatedLabel"};
    Element<> DeclinedLabel{this, "declinedLabel"};
    Element<> AcceptedState{this, "acceptedState"};
    Element<AnimatedTextLabel> AcceptedAnimatedLabel{this, "acceptedAnimatedLabel"};
    Element<> AcceptedLabel{this, "acceptedLabel"};
    Tap _row{this, "row", &JoinRequestCell::OnCellClicked};
    Tap _accept{this, "acceptButton", &JoinRequestCell::OnAcceptClicked};
    Tap _cancel{this, "cancelButton", &JoinRequestCell::OnCancelClicked};

    std::shared_ptr<JoinRequestData> _currData;
    int64_t currPid = 0;
    Ref<GameObject> _picture;
};

/// A list of team rows, each drawn by the one template's `IScrollerCellView`. `UI/Teams/TeamRowList.qml`
class TeamRowList final : public Behaviour, public IListSource {
public:
    Element<RecyclingList> Scroller{this, "scroller"};

    void Init();
    /// Replaces the rows, and goes to the start.
    template <std::derived_from<BaseScrollerCellData> T>
    void Populate(const std::vector<std::shared_ptr<T>>& rows) {
        _rows.assign(rows.begin(), rows.end());
        Init();
        Scroller->ReloadData();
    }

    int GetNumberOfCells() override { return static_cast<int>(_rows.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    /// Given wherever the list is used; the layout alone has none.
    Template Cell{this, "cell", Presence::Optional};
    std::optional<float> _cellHeight;
    std::vector<std::shared_ptr<BaseScrollerCellData>> _rows;
};

} // namespace glimmer
