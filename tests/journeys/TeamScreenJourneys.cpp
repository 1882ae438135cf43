#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Json.h"
#include "common/http/HttpRequestManager.h"
#include "content/KnownETs.h"
#include "engine/scene/Window.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "game/GameProfileManager.h"
#include "game/ZorbickGameManager.h"
#include "game/teams/GameTeamManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatRoom.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Events.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Spoken.h"
#include "support/game/Widgets.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/ShopDialog.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamsTab.h"
#include "ui/teams/TeamsTutorialDialog.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/profile/TeamEmblem.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using backend::Fault;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int TeamPrice = 100;

/// Teams open, a price of 100 gems and the thresholds 5 and 10, for players at level 12.
std::vector<std::string> TeamsContent() {
    return {FeatureGate("e_feature_teams", true),
            fmt::format(R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{"teams": {{
                "teamCreateCost": {{"requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo",
                                    "checkAmount": {}, "checkSubjectId": "e_resource_gems"}},
                "levelRequirementThresholds": [5, 10]}}}}}}}})",
                        TeamPrice)};
}

class TeamScreenJourney : public JourneyTest {
protected:
    explicit TeamScreenJourney(backend::BackendOptions options = {}) : JourneyTest(Dev(std::move(options))) {
        KeepFeaturesOff();
        UseContent(TeamsContent());
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    /// Goes to the device of this name, whose player is called so too and has seen the introduction, with the gems
    /// given; the first call starts the game.
    std::int64_t PlayAs(const std::string& name, int gems = 500) {
        UseDevice(name);
        GivePlayer(fmt::format(R"({{"highestLevelCompleted": 12, "playerStats": {{"gamesPlayed": 12}},
                                   "flags": {{"{}": 1, "has_seen_quibbo_new_feature": 1}}, "wallet": {{"92653": {}}}}})",
                               TeamsTutorialDialog::SeenFlag, gems));
        Start();
        if (!ServiceLocator::Social->Profiles()->Me()->HasCustomScreenName) {
            Await(ServiceLocator::Social->UpdateScreenName(name, "Avatar:Fox"));
        }
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
        return Player().Id();
    }

    static backend::BackendOptions Dev(backend::BackendOptions options) {
        options.dev = true;
        return options;
    }

    static TeamPtr MyTeam() { return ServiceLocator::Teams->MyTeam(); }

    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    static void Type(std::string_view path, std::string_view text) {
        WaitFor(path).GetComponent<TextInput>()->SetText({});
        TypeInto(path, text);
    }

    /// Through the feature bar's team button.
    static void OpenTeamDialog() {
        LobbyScreenView::Active()->OnHomeButtonClicked();
        TapOn("TeamHUDButton/card");
        WaitFor("TeamDialog");
        RunFor(1s);
    }

    /// Founds an open team by the team dialog's form, and waits until it is mine.
    void FoundTeam(std::string_view name, bool needsApproval = false) {
        OpenTeamDialog();
        TapOn("TeamDialog/myTeamTab");
        TapOn("TeamDialog/createTeamButton");
        Type("CreateEditTeamDialog/teamNameInput", name);
        // From 5 past 10 to any level.
        TapOn("CreateEditTeamDialog/rightLevelCarouselArrow");
        TapOn("CreateEditTeamDialog/rightLevelCarouselArrow");
        if (needsApproval) {
            TapOn("CreateEditTeamDialog/autoJoinOnState");
        }
        TapOn("CreateEditTeamDialog/createButton");
        ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }));
        EXPECT_TRUE(Logged("Got response Create"));
        ASSERT_TRUE(RunUntil([] { return FindView<TeamDialog>() && !FindView<CreateEditTeamDialog>(); }));
        PressBack();
        RunFor(1s);
    }

    /// Opens the lobby's teams tab on one of its inner tabs.
    static void OpenTeamsTab(std::string_view innerTab) {
        LobbyScreenView::Active()->OpenTab("teams");
        TapOn(fmt::format("TeamsTabContent/{}", innerTab));
        RunFor(1s);
    }

    int Sent(const std::string& action) { return Backend().RequestCount("TeamAction=" + action); }

    /// Annika founds Lilypads, and Bobbin, who is in no team, looks at her details.
    void ShowAnnikasDetailsToBobbin() {
        const std::int64_t ann = PlayAs("Annika");
        FoundTeam("Lilypads");
        PlayAs("Bobbin");
        const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({ann}));
        ASSERT_TRUE(profiles.contains(ann));
        WrapErrors(PlayerDetailsDialog::Display(profiles.at(ann)));
        WaitFor("PlayerDetailsDialog");
        RunFor(1s);
    }

    /// Annika founds Lilypads and plays on; answers the session of Bobbin, who has played, for his phone.
    ServiceSession AnnikaFoundsLilypadsBesideBobbin() {
        PlayAs("Annika");
        FoundTeam("Lilypads");
        PlayAs("Bobbin");
        ServiceSession bobs = ServiceLocator::UserAccountManager->Session();
        PlayAs("Annika");
        return bobs;
    }

    /// Bobbin joins Annika's team from his game, which then stops; she plays on with her team's roster open.
    struct TeamMate {
        std::int64_t Id;
        ServiceSession Session;
        ChatRoomPtr TeamRoom;
    };
    TeamMate BobbinJoinsAnnikasTeamWhileHisGameIsNotRunning() {
        PlayAs("Annika");
        FoundTeam("Lilypads");
        TeamMate bob{.Id = PlayAs("Bobbin"), .Session = ServiceLocator::UserAccountManager->Session()};
        const auto found = Await(ServiceLocator::Teams->Search("Lilypads"));
        EXPECT_TRUE(found && !found->empty());
        EXPECT_EQ(Await(ServiceLocator::Teams->JoinTeam(found.value().at(0), "search")), JoinTeamResult::Joined);

        PlayAs("Annika");
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; }));
        bob.TeamRoom = ServiceLocator::Chat->TeamChat();
        OpenTeamDialog();
        TapOn("TeamDialog/myTeamTab");
        EXPECT_TRUE(RunUntil([] { return MemberRow("Bobbin") != nullptr; }));
        return bob;
    }

    /// Bobbin joins Annika's team from his phone, which is answered, while she plays on.
    std::shared_ptr<SocialManager> BobbinJoinsFromHisPhone(const ServiceSession& bobs) {
        auto phone = SignInBeside(bobs);
        EXPECT_TRUE(Await(phone->Teams()->JoinTeam(MyTeam()->TeamId, 12, 0)).Done);
        return phone;
    }

    /// Annika founds Lilypads, which takes members by approval, and Charlotte asks to join it from the search tab;
    /// answers Charlotte's id, with `leader` signed in as Annika beside her, to decide on her from.
    std::int64_t CharlotteAsksToJoinLilypads(std::shared_ptr<SocialManager>& leader) {
        PlayAs("Annika");
        FoundTeam("Lilypads", /*needsApproval=*/true);
        leader = SignInBeside(ServiceLocator::UserAccountManager->Session());
        const std::int64_t cat = PlayAs("Charlotte");
        OpenTeamsTab("searchTab");
        SearchTab("Lilypads");
        TapInRow("Lilypads", "approvalNeededButton");
        EXPECT_TRUE(RunUntil([this] { return Sent("Join") == 1; }));
        RunFor(2s);
        return cat;
    }

    /// Bobbin founds Reeds, open to all, and Charlotte asks to join Lilypads as above; answers her phone, signed in
    /// beside her, and gives Reeds' id.
    std::shared_ptr<SocialManager> CharlotteAsksToJoinLilypadsBesideReeds(std::int64_t& reeds) {
        PlayAs("Bobbin");
        FoundTeam("Reeds");
        reeds = MyTeam()->TeamId;
        std::shared_ptr<SocialManager> ann;
        CharlotteAsksToJoinLilypads(ann);
        return SignInBeside(ServiceLocator::UserAccountManager->Session());
    }

    /// The first row of the search tab that shows the team, found or suggested.
    static Ref<GameObject> RowOf(std::string_view team) {
        for (const Ref<GameObject>& row : FindAll("TeamsTab_Search/TeamCell")) {
            if (VisibleText(*row).find(team) != std::string::npos) {
                return row;
            }
        }
        return nullptr;
    }

    /// Whether that row shows the element.
    static bool RowShows(std::string_view team, std::string_view element) {
        const Ref<GameObject> row = RowOf(team);
        return row && Find(element, *row);
    }

    /// Whether that row shows "Requested", still moving as the request is sent or settled.
    static bool RowShowsRequested(std::string_view team) {
        return RowShows(team, "waitingLabelAnimated") || RowShows(team, "waitingLabel");
    }

    static void TapInRow(std::string_view team, std::string_view element) {
        ASSERT_TRUE(RunUntil([&] { return RowShows(team, element); }));
        TapOn(*Find(element, *RowOf(team)));
    }

    static void SearchTab(std::string_view term) {
        Type("TeamsTab_Search/searchInput", term);
        TapOn("TeamsTab_Search/searchButton");
        RunFor(2s);
    }

    /// Asks to join the team, which needs its leader's approval, from its row in the search tab.
    void AskToJoin(std::string_view team) {
        OpenTeamsTab("searchTab");
        SearchTab(team);
        TapInRow(team, "approvalNeededButton");
        RunFor(2s);
    }

    /// Annika and Bobbin found Lilypads and Reedbeds, which take members by approval, and Charlotte searches for one
    /// of them and asks to join it, as `ask` taps, while the service holds the answers to the request and to its
    /// retries until each one's time limit has passed. With `intoAGame` she asks for Reedbeds and goes into a game
    /// meanwhile, and nothing may be told over it; else that no answer came is told, and she taps it away.
    void OutwaitAJoinRequest(const std::function<void(const char* team)>& ask, bool intoAGame) {
        const char* team = intoAGame ? "Reedbeds" : "Lilypads";
        OpenTeamsTab("searchTab");
        SearchTab(team);
        const std::string join = "TeamAction=Join";
        const int asked = Backend().RequestCount(join);
        Backend().InjectFault(join, Fault::HoldAnswer);
        ask(team);
        OutwaitEachAttempt(join, asked, HttpRequestManager::Attempts, [&] {
            if (intoAGame) {
                EnterABotGameWhileOneIsHeld();
            }
        });
        EXPECT_TRUE(TookError("Failed to load"));
        RunFor(3s);
        EXPECT_EQ(IsShowing("AlertDialog"), !intoAGame) << VisibleText();
        if (intoAGame) {
            EXPECT_TRUE(GameScreenView::Active());
            return;
        }
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("team_unreached_body")));
        TapOn("AlertDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog"); }));
    }

    void FoundTwoTeamsByApprovalForCharlotte() {
        PlayAs("Annika");
        FoundTeam("Lilypads", /*needsApproval=*/true);
        PlayAs("Bobbin");
        FoundTeam("Reedbeds", /*needsApproval=*/true);
        PlayAs("Charlotte");
    }

    /// The row of the team dialog's requests tab that asks for the player of that name.
    static Ref<GameObject> RequestRow(std::string_view name) {
        for (const Ref<GameObject>& row : FindAll("TeamDialog/JoinRequestCell")) {
            if (VisibleText(*row).find(name) != std::string::npos) {
                return row;
            }
        }
        return nullptr;
    }

    /// Whether that row offers to approve and to decline, and shows neither as done.
    static bool Undecided(std::string_view name) {
        const Ref<GameObject> row = RequestRow(name);
        return row && Find("acceptButton", *row) && Find("cancelButton", *row) && !Find("acceptedState", *row) &&
               !Find("declinedState", *row);
    }

    /// The row of the team dialog's member list that shows the player of that name.
    static Ref<GameObject> MemberRow(std::string_view name) {
        for (const Ref<GameObject>& row : FindAll("TeamMemberCell/otherDetails")) {
            if (VisibleText(*row).find(name) != std::string::npos) {
                return row;
            }
        }
        return nullptr;
    }
};

TEST_F(TeamScreenJourney, UnlockingRegistersOnceAndTheIntroductionShowsOnceThenLeadsToTheTeamsTab) {
    UseContent({FeatureGate("e_feature_teams", false)});
    GivePlayer(fmt::format(R"({{"flags": {{"{}": 0}}}})", TeamsTutorialDialog::SeenFlag));
    Start();
    RunFor(5s);
    EXPECT_EQ(Sent("Register"), 0);

    UseContent(TeamsContent());
    GivePlayer(R"({"highestLevelCompleted": 12})");
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}})");
    RunFor(5s);
    EXPECT_EQ(Sent("Register"), 1);

    Relaunch();
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTutorialDialog"); }));
    EXPECT_EQ(Player().GetFlag(TeamsTutorialDialog::SeenFlag), 1);
    TapOn("TeamsTutorialDialog/okayButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTabContent"); }));

    Relaunch();
    RunFor(10s);
    EXPECT_FALSE(IsShowing("TeamsTutorialDialog"));
    EXPECT_EQ(Sent("Register"), 1);
    // The help button shows it whenever it is asked.
    OpenTeamsTab("myTeamTab");
    TapOn("TeamsTabContent/helpButton");
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamsTutorialDialog"); }));
}

// The introduction counts as seen from the moment it opens: a game killed a moment later does not show it again.
TEST_F(TeamScreenJourney, TheIntroductionKilledAMomentAfterItOpensIsNotShownAgain) {
    GivePlayer(fmt::format(R"({{"highestLevelCompleted": 12, "flags": {{"{}": 0}}}})", TeamsTutorialDialog::SeenFlag));
    Start();
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTutorialDialog"); }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Player().GetFlag(TeamsTutorialDialog::SeenFlag), 1);
    RunFor(10s);
    EXPECT_FALSE(IsShowing("TeamsTutorialDialog"));
}

TEST_F(TeamScreenJourney, TheFormRefusesShortAndLongNamesOffersMyThresholdsAndChargesThePriceOnce) {
    PlayAs("Annika");
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/createTeamButton");
    EXPECT_EQ(TextOf("CreateEditTeamDialog/teamCreateCostLabel"), "100");

    Type("CreateEditTeamDialog/teamNameInput", "  Fro  ");
    TapOn("CreateEditTeamDialog/createButton");
    EXPECT_EQ(TextOf("CreateEditTeamDialog/teamNameError"), Loc::alize("guild_error_team_name_too_short"));
    Type("CreateEditTeamDialog/teamNameInput", std::string(37, 'w'));
    TapOn("CreateEditTeamDialog/createButton");
    EXPECT_EQ(TextOf("CreateEditTeamDialog/teamNameError"), Loc::alize("guild_error_team_name_too_long"));
    Type("CreateEditTeamDialog/teamNameInput", "   ");
    TapOn("CreateEditTeamDialog/createButton");
    EXPECT_EQ(TextOf("CreateEditTeamDialog/teamNameError"), Loc::alize("guild_error_team_name_empty"));
    RunFor(2s);
    EXPECT_EQ(Sent("Create"), 0);

    // Thresholds 5 and 10 for a player at 12: 5, 10 and then any level, round again.
    std::vector<std::string> levels{TextOf("CreateEditTeamDialog/requiredLevel")};
    for (int tap = 0; tap < 3; ++tap) {
        TapOn("CreateEditTeamDialog/rightLevelCarouselArrow");
        levels.push_back(TextOf("CreateEditTeamDialog/requiredLevel"));
    }
    EXPECT_THAT(levels, ElementsAre(Loc::alize("guild_join_min_level_plus", {{"levelAmount", "5"}}),
                                    Loc::alize("guild_join_min_level_plus", {{"levelAmount", "10"}}),
                                    Loc::alize("guild_join_min_level_any"),
                                    Loc::alize("guild_join_min_level_plus", {{"levelAmount", "5"}})));

    Type("CreateEditTeamDialog/teamNameInput", "  Frog  ");
    DoubleTapOn("CreateEditTeamDialog/createButton");
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }));
    EXPECT_TRUE(Logged("Got response Create"));
    RunFor(2s);
    EXPECT_EQ(Sent("Create"), 1);
    EXPECT_EQ(MyTeam()->TeamNameWithoutSuffix(), "Frog");
    EXPECT_EQ(MyTeam()->MinLevel, 5);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), 500 - TeamPrice);
    EXPECT_EQ(_stats.Of(StatsAction::create_team).size(), 1u);
    EXPECT_TRUE(FindView<TeamDialog>());
    EXPECT_EQ(TextOf("TeamDialog/coinCount"), "400") << "the counter shows the price paid";
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = 5, .Source = "team_help"}));
    RunFor(1s);
    EXPECT_EQ(TextOf("TeamDialog/coinCount"), "405") << "and a reward paid while it is open";
    EXPECT_FALSE(IsShowing("LoadingScreen"));

    // A name of 36 goes through the edit form too.
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/infoButton");
    TapOn("TeamInfoDialog/editButton");
    const std::string longest(36, 'r');
    Type("CreateEditTeamDialog/teamNameInput", longest);
    TapOn("CreateEditTeamDialog/saveButton");
    ASSERT_TRUE(RunUntil([&] { return MyTeam()->TeamNameWithoutSuffix() == longest; }));
    EXPECT_EQ(Sent("Edit"), 1);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), 500 - TeamPrice + 5);
}

TEST_F(TeamScreenJourney, WithTooFewGemsTheCreateButtonOpensTheShopAndSendsNothing) {
    PlayAs("Annika", TeamPrice - 1);
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/createTeamButton");
    Type("CreateEditTeamDialog/teamNameInput", "Frogs");
    TapOn("CreateEditTeamDialog/createButton");
    ASSERT_TRUE(RunUntil([] { return FindView<ShopDialog>() != nullptr; }));
    RunFor(2s);
    EXPECT_EQ(Sent("Create"), 0);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), TeamPrice - 1);
    EXPECT_EQ(MyTeam(), nullptr);
}

TEST_F(TeamScreenJourney, WithoutATeamTheTabSuggestsSearchesAndOffersToCreate) {
    PlayAs("Annika");
    OpenTeamsTab("myTeamTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamsTab_MyTeam/searchLoadingScreen"); }));
    EXPECT_TRUE(IsShowing("TeamsTab_MyTeam/joinTeam"));
    EXPECT_THAT(VisibleText(WaitFor("TeamsTab_MyTeam/scroller")), HasSubstr(Loc::alize("suggested_teams_header")));
    // The header, up to three suggestions, the search row and the create row, in this order.
    std::vector<TeamTabScrollerCellType> kinds;
    for (const auto& row : FindView<TeamsTab_MyTeam>()->Rows) {
        kinds.push_back(static_cast<TeamTabScrollerCellType>(row->Type));
    }
    ASSERT_GE(kinds.size(), 4u);
    ASSERT_LE(kinds.size(), 6u);
    EXPECT_EQ(kinds.front(), TeamTabScrollerCellType::Header);
    EXPECT_EQ(kinds[kinds.size() - 2], TeamTabScrollerCellType::SearchCTA);
    EXPECT_EQ(kinds.back(), TeamTabScrollerCellType::CreateTeam);
    for (std::size_t row = 1; row + 2 < kinds.size(); ++row) {
        EXPECT_EQ(kinds[row], TeamTabScrollerCellType::TeamSummarySuggested);
    }

    // The search row is the list's last but one.
    Await(WaitFor("TeamsTab_MyTeam/scroller")
              .GetComponent<RecyclingList>()
              ->JumpToDataIndex(static_cast<int>(kinds.size()) - 1));
    TapOn("TeamsTab_MyTeam/TeamSearchItem");
    WaitFor("TeamsTab_Search/searchInput");
    Type("TeamsTab_Search/searchInput", " ab ");
    TapOn("TeamsTab_Search/searchButton");
    EXPECT_EQ(TextOf("TeamsTab_Search/searchErrorText"), Loc::alize("guild_search_error_too_short"));
    RunFor(1.1s);
    Type("TeamsTab_Search/searchInput", "abc");
    TapOn("TeamsTab_Search/searchButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("Search") == 1; }));
    RunFor(2s);
    // Nothing is called "abc": the message shows over the suggestions and the create row.
    EXPECT_EQ(TextOf("TeamsTab_Search/searchErrorText"), Loc::alize("guild_search_no_teams_found"));
    const auto& rows = FindView<TeamsTab_Search>()->Rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->Type, static_cast<int>(TeamTabScrollerCellType::Header));
    EXPECT_EQ(rows.back()->Type, static_cast<int>(TeamTabScrollerCellType::CreateTeam));
}

// While the pond cannot be reached, neither the team dialog nor the teams tab says that no team has the name: both say
// that the search did not reach the pond, and so does the dialog's list of suggestions.
TEST_F(TeamScreenJourney, ATeamSearchThatCannotReachThePondSaysSo) {
    PlayAs("Annika");
    InjectFault("TeamAction=Recommend", Fault::Fail);
    OpenTeamDialog();
    TapOn("TeamDialog/searchTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamDialog/searchLoadingScreen"); }));
    EXPECT_EQ(TextOf("TeamDialog/searchErrorText"), Loc::alize("guild_search_unreached"));

    InjectFault("TeamAction=Search", Fault::Fail);
    Type("TeamDialog/searchInput", "Lilypads");
    TapOn("TeamDialog/searchButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamDialog/searchLoadingScreen"); }));
    EXPECT_EQ(TextOf("TeamDialog/searchErrorText"), Loc::alize("guild_search_unreached"));
    PressBack();
    RunFor(1s);

    OpenTeamsTab("searchTab");
    Type("TeamsTab_Search/searchInput", "Lilypads");
    TapOn("TeamsTab_Search/searchButton");
    RunFor(3s);
    EXPECT_EQ(TextOf("TeamsTab_Search/searchErrorText"), Loc::alize("guild_search_unreached"));
    EXPECT_TRUE(TookError("Failed searching - 1001"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
}

// Suggestions that cannot be had from the pond are not shown as no team to suggest: the header of both teams tabs says
// that the pond did not answer, the search and create rows still lead on, and the suggestions come once it answers.
TEST_F(TeamScreenJourney, TeamSuggestionsThatCannotReachThePondSaySo) {
    PlayAs("Annika");
    const auto kinds = [](const auto& rows) {
        std::vector<TeamTabScrollerCellType> listed;
        for (const auto& row : rows) {
            listed.push_back(static_cast<TeamTabScrollerCellType>(row->Type));
        }
        return listed;
    };
    const auto header = [](const auto& rows) {
        const auto* row = rows.empty() ? nullptr : dynamic_cast<const TeamCellData*>(rows.front().get());
        return row && row->Type == static_cast<int>(TeamTabScrollerCellType::Header) ? row->HeaderText : "";
    };
    using enum TeamTabScrollerCellType;
    InjectFault("TeamAction=Recommend", Fault::Fail);
    OpenTeamsTab("myTeamTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamsTab_MyTeam/searchLoadingScreen"); }));
    EXPECT_EQ(header(FindView<TeamsTab_MyTeam>()->Rows), Loc::alize("suggested_teams_unreached"));
    EXPECT_THAT(VisibleText(WaitFor("TeamsTab_MyTeam/scroller")), HasSubstr(Loc::alize("suggested_teams_unreached")));
    EXPECT_EQ(kinds(FindView<TeamsTab_MyTeam>()->Rows), (std::vector{Header, SearchCTA, CreateTeam}));

    OpenTeamsTab("searchTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamsTab_Search/searchLoadingScreen"); }));
    EXPECT_EQ(header(FindView<TeamsTab_Search>()->Rows), Loc::alize("suggested_teams_unreached"));
    EXPECT_EQ(kinds(FindView<TeamsTab_Search>()->Rows), (std::vector{Header, CreateTeam}));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    static_cast<void>(TookError(" - 1001"));

    ClearFaults();
    OpenTeamsTab("myTeamTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamsTab_MyTeam/searchLoadingScreen"); }));
    EXPECT_EQ(header(FindView<TeamsTab_MyTeam>()->Rows), Loc::alize("suggested_teams_header"));
    EXPECT_THAT(kinds(FindView<TeamsTab_MyTeam>()->Rows), testing::Contains(TeamSummarySuggested));
}

// The my-team tab follows a team given while its suggestions are on their way: the list then shows the new team's
// members, not the suggestions that were asked for without a team.
TEST_F(TeamScreenJourney, TheMyTeamTabShowsATeamFoundedWhileItsSuggestionsAreOnTheirWay) {
    PlayAs("Annika");
    const auto kinds = [] {
        std::vector<TeamTabScrollerCellType> listed;
        for (const auto& row : FindView<TeamsTab_MyTeam>()->Rows) {
            listed.push_back(static_cast<TeamTabScrollerCellType>(row->Type));
        }
        return listed;
    };
    OpenTeamsTab("searchTab");
    const auto held = [this, asked = Sent("Recommend")] { return std::min(Sent("Recommend") - asked, 1); };
    Backend().InjectFault("TeamAction=Recommend", backend::Fault::HoldAnswer, /*times=*/1);
    TapWithoutAFrame(*Find("TeamsTabContent/myTeamTab"));
    RunFramesWhileHeld(1s, held);
    ASSERT_EQ(held(), 1) << "the tab asks for suggestions";

    const Task<int32_t> founded =
        ServiceLocator::Teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0);
    for (int second = 0; second < 5 && !founded.IsCompletedSuccessfully(); ++second) {
        RunFramesWhileHeld(1s, held);
    }
    ASSERT_TRUE(founded.IsCompletedSuccessfully() && founded.Result() == 0);
    RunFramesWhileHeld(1s, held);
    ClearFaults();
    RunFor(2s);
    EXPECT_EQ(kinds(), std::vector{TeamTabScrollerCellType::TeamMember}) << "my team, and me in it";
    EXPECT_FALSE(IsShowing("TeamsTab_MyTeam/searchLoadingScreen"));
}

// The search tab's list belongs to its latest search or showing. A search whose answer is on its way when a later
// search is made, or when the tab is shown again, leaves the list alone when the answer comes: the list never shows the
// teams of a term that the field no longer holds under the later term's message, nor over the suggestions of a fresh
// showing.
TEST_F(TeamScreenJourney, ASearchOvertakenWhileItsAnswerIsOnItsWayLeavesTheListToTheLaterOne) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    PlayAs("Bobbin");
    const auto foundRows = [] {
        return std::ranges::count(FindView<TeamsTab_Search>()->Rows,
                                  static_cast<int>(TeamTabScrollerCellType::TeamSummarySearched),
                                  &BaseScrollerCellData::Type);
    };
    const auto held = [this, asked = Sent("Search")] { return std::min(Sent("Search") - asked, 1); };
    // Typed without waiting on the answers on their way, as a player types while one is held.
    const auto search = [&](std::string_view term) {
        Find("TeamsTab_Search/searchInput")->GetComponent<TextInput>()->SetText(std::string(term));
        TapWithoutAFrame(WaitFor("TeamsTab_Search/searchButton"));
        RunFramesWhileHeld(1.1s, held);
    };
    OpenTeamsTab("searchTab");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamsTab_Search/searchLoadingScreen"); }));

    // The search for Lilypads waits; a later one, for a name that no team has, is answered first.
    Backend().InjectFault("TeamAction=Search", backend::Fault::HoldAnswer, /*times=*/1);
    search("Lilypa");
    ASSERT_EQ(held(), 1);
    search("Nobody");
    RunFramesWhileHeld(1s, held);
    ASSERT_EQ(foundRows(), 0);
    ASSERT_EQ(TextOf("TeamsTab_Search/searchErrorText"), Loc::alize("guild_search_no_teams_found"));
    ClearFaults();
    RunFor(2s);
    EXPECT_EQ(foundRows(), 0) << "Lilypads does not come in under the later term";
    EXPECT_EQ(TextOf("TeamsTab_Search/searchErrorText"), Loc::alize("guild_search_no_teams_found"));
    EXPECT_FALSE(IsShowing("TeamsTab_Search/searchLoadingScreen"));

    // The tab is shown again while a search waits: it keeps its empty field and its suggestions.
    Backend().InjectFault("TeamAction=Search", backend::Fault::HoldAnswer, /*times=*/1);
    const auto heldAgain = [this, asked = Sent("Search")] { return std::min(Sent("Search") - asked, 1); };
    Find("TeamsTab_Search/searchInput")->GetComponent<TextInput>()->SetText("Lilypa");
    TapWithoutAFrame(WaitFor("TeamsTab_Search/searchButton"));
    RunFramesWhileHeld(0.5s, heldAgain);
    ASSERT_EQ(heldAgain(), 1);
    TapWithoutAFrame(WaitFor("TeamsTabContent/myTeamTab"));
    RunFramesWhileHeld(0.5s, heldAgain);
    TapWithoutAFrame(WaitFor("TeamsTabContent/searchTab"));
    RunFramesWhileHeld(1s, heldAgain);
    ClearFaults();
    RunFor(2s);
    EXPECT_EQ(foundRows(), 0) << "the shown tab keeps its suggestions";
    EXPECT_EQ(TextOf("TeamsTab_Search/searchErrorText"), "");
}

// The keyboard's done key searches for teams as the search button does, on the teams tab and in the team dialog.
TEST_F(TeamScreenJourney, TheKeyboardsDoneKeySearchesForTeams) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    PlayAs("Bobbin");
    const auto searchByKeyboard = [](std::string_view input) {
        Type(input, "Lilypa");
        Window::SendKey(Window::Key::Return);
        RunFrames();
    };

    OpenTeamsTab("searchTab");
    searchByKeyboard("TeamsTab_Search/searchInput");
    ASSERT_TRUE(RunUntil([this] { return Sent("Search") == 1; }));
    EXPECT_TRUE(RunUntil([] { return RowOf("Lilypads") != nullptr; }, 5s));

    OpenTeamDialog();
    TapOn("TeamDialog/searchTab");
    searchByKeyboard("TeamDialog/searchInput");
    ASSERT_TRUE(RunUntil([this] { return Sent("Search") == 2; }));
    EXPECT_TRUE(RunUntil([] { return VisibleText(WaitFor("TeamDialog")).find("Lilypads") != std::string::npos; }, 5s));
}

// Charlotte asks to join Lilypads, and then Reedbeds, which take members by approval, and the service holds the
// answers to each request and to its retries until each one's time limit has passed. That no answer came is told on
// the tab where she asked, and not over a game that she has gone into meanwhile.
TEST_F(TeamScreenJourney, AJoinRequestThatTimesOutIsToldSoOnlyWhereIAskedIt) {
    FoundTwoTeamsByApprovalForCharlotte();
    for (const bool intoAGame : {false, true}) {
        OutwaitAJoinRequest(
            [](const char* team) {
                ASSERT_TRUE(RunUntil([&] { return RowShows(team, "approvalNeededButton"); }));
                TapWithoutAFrame(*Find("approvalNeededButton", *RowOf(team)));
            },
            intoAGame);
        if (!intoAGame) {
            EXPECT_TRUE(RowShows("Lilypads", "approvalNeededButton"));
        }
    }
}

// The same from the teams' cards: that no answer came is told over the card where she asked, which offers the request
// again, and not over a game that she has gone into meanwhile, where it opened over the game.
TEST_F(TeamScreenJourney, AJoinRequestFromATeamsCardThatTimesOutIsToldSoOnlyOverThatCard) {
    FoundTwoTeamsByApprovalForCharlotte();
    for (const bool intoAGame : {false, true}) {
        OutwaitAJoinRequest(
            [](const char* team) {
                ASSERT_TRUE(RunUntil([&] { return RowOf(team) != nullptr; }));
                TapOn(*RowOf(team));
                TapWithoutAFrame(WaitFor("TeamInfoDialog/joinButtonGO"));
            },
            intoAGame);
        if (!intoAGame) {
            EXPECT_TRUE(IsShowing("TeamInfoDialog/joinButtonGO"));
            EXPECT_FALSE(IsShowing("TeamInfoDialog/joinRequestedGO"));
            TapOn("TeamInfoDialog/closeButton");
        }
    }
}

TEST_F(TeamScreenJourney, ARefusedRequestShowsNoWaitARefusedJoinLeavesNoOverlayAndADoubleTapJoinsOnce) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    PlayAs("Charlotte");
    FoundTeam("Reedbeds", /*needsApproval=*/true);

    PlayAs("Bobbin");
    OpenTeamsTab("searchTab");
    SearchTab("Reedbeds");
    Backend().InjectFault("TeamAction=Join", Fault::Refuse, 1);
    TapInRow("Reedbeds", "approvalNeededButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("Join") == 1; }));
    RunFor(2s);
    EXPECT_TRUE(RowShows("Reedbeds", "approvalNeededButton"));
    EXPECT_FALSE(RowShows("Reedbeds", "waitingLabel"));
    EXPECT_FALSE(RowShows("Reedbeds", "waitingLabelAnimated"));

    SearchTab("Lilypads");
    Backend().InjectFault("TeamAction=Join", Fault::Refuse, 1);
    TapInRow("Lilypads", "openJoinButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("Join") == 2; }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("LoadingScreen"));
    EXPECT_EQ(MyTeam(), nullptr);
    const int before = Sent("Join");
    ASSERT_TRUE(RowShows("Lilypads", "openJoinButton"));
    DoubleTapOn(*Find("openJoinButton", *RowOf("Lilypads")));
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }));
    RunFor(2s);
    EXPECT_EQ(Sent("Join"), before + 1);
    EXPECT_EQ(MyTeam()->TeamNameWithoutSuffix(), "Lilypads");
}

// My own row shows the stars that I hold, also those won since the game started, and follows them while it shows.
TEST_F(TeamScreenJourney, MyRowShowsTheStarsIHoldAndFollowsThem) {
    PlayAs("Annika");
    FoundTeam("Stargazers");
    const auto stars = [] { return Player().GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now()); };
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ScoreCurrency, .Amount = 1, .Source = "test"}));
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    EXPECT_EQ(TextOf("TeamMemberCell/myDetails/scoreLabel"), std::to_string(stars()));

    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ScoreCurrency, .Amount = 2, .Source = "test"}));
    EXPECT_TRUE(RunUntil([&] { return TextOf("TeamMemberCell/myDetails/scoreLabel") == std::to_string(stars()); }));
}

// Bobbin goes up a level on his own phone while Annika's list shows him: the list's next refresh from the team service
// brings his new level along, without a restart.
TEST_F(TeamScreenJourney, ATeamMatesNewLevelReachesTheListWithoutARestart) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    const std::int64_t bob = PlayAs("Bobbin");
    const ServiceSession bobsSession = ServiceLocator::UserAccountManager->Session();
    const MetaAndLevel bobs = GameProfileManager::GetMetaAndLevel();
    const auto found = Await(ServiceLocator::Teams->Search("Lilypads"));
    ASSERT_TRUE(found && !found->empty());
    ASSERT_EQ(Await(ServiceLocator::Teams->JoinTeam(found->front(), "search")), JoinTeamResult::Joined);

    PlayAs("Annika");
    OpenTeamsTab("myTeamTab");
    const auto bobsLevel = [] {
        for (const Ref<GameObject>& row : FindAll("TeamsTab_MyTeam/TeamMemberCellDetails")) {
            if (VisibleText(*row).find("Bobbin") != std::string::npos) {
                return Find("levelLabel", *row)->GetComponent<TextLabel>()->Text();
            }
        }
        return std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return bobsLevel() == std::to_string(bobs.Level); }));

    Json meta = ParseJson(bobs.Meta);
    meta["XpLevel"] = bobs.Level + 1;
    const auto bobsPhone = SignInBeside(bobsSession);
    ASSERT_TRUE(Await(bobsPhone->Profiles()->UpdatePlayerMeta(meta.dump(), bobs.Level + 1, 0)));
    // The team's next refresh, two minutes at most from now.
    EXPECT_TRUE(RunUntil([&] { return bobsLevel() == std::to_string(bobs.Level + 1); }, 130s));
    EXPECT_TRUE(ServiceLocator::Teams->MyTeam()->GetMember(bob));
}

// Bobbin opens his game while Annika's team dialog lists him: once the team's room has him, her list marks him online
// within a second, and unmarks him within a second of his leaving.
TEST_F(TeamScreenJourney, ATeamMateIsMarkedOnlineInTheListWhileHeIsInTheRoom) {
    const auto [bob, bobsSession, room] = BobbinJoinsAnnikasTeamWhileHisGameIsNotRunning();
    const auto marked = [] {
        const Ref<GameObject> row = MemberRow("Bobbin");
        return row && Find("onlineBadge", *row);
    };
    RunFor(1.5s);
    EXPECT_FALSE(marked()) << "his game is not running";

    {
        const auto bobsPhone = SignInBeside(bobsSession);
        ASSERT_TRUE(PumpUntil([&] { return room->IsPlayerOnline(bob); }));
        RunFor(1.1s);
        EXPECT_TRUE(marked());
    }
    ASSERT_TRUE(PumpUntil([&] { return !room->IsPlayerOnline(bob); }));
    RunFor(1.1s);
    EXPECT_FALSE(marked());
}

// Annika, leading, looks at Bobbin's card while he opens his game and leaves it: the card says that he is online once
// the team's room has him, and when he was last seen once he has gone, while it stays up.
TEST_F(TeamScreenJourney, ATeamMatesCardFollowsWhetherHeIsInTheRoomWhileItShows) {
    const auto [bob, bobsSession, room] = BobbinJoinsAnnikasTeamWhileHisGameIsNotRunning();
    TapOn(*MemberRow("Bobbin"));
    const std::string online = Loc::alize("teamchat_online");
    ASSERT_NE(TextOf("EditTeamMemberDialog/lastSeenLabel"), online) << "his game is not running";
    {
        const auto bobsPhone = SignInBeside(bobsSession);
        ASSERT_TRUE(PumpUntil([&] { return room->IsPlayerOnline(bob); }));
        RunFor(1.1s);
        EXPECT_EQ(TextOf("EditTeamMemberDialog/lastSeenLabel"), online);
    }
    ASSERT_TRUE(PumpUntil([&] { return !room->IsPlayerOnline(bob); }));
    RunFor(1.1s);
    EXPECT_NE(TextOf("EditTeamMemberDialog/lastSeenLabel"), online);
}

// Annika finds her own team in the search before Bobbin joins it from his phone: its card, opened from that row once
// her team counts him, counts him too, as her team's tab does, where it showed the search's count.
TEST_F(TeamScreenJourney, MyTeamsCardCountsTheMemberWhoJoinedSinceTheSearchFoundIt) {
    const ServiceSession bobsSession = AnnikaFoundsLilypadsBesideBobbin();
    OpenTeamsTab("searchTab");
    SearchTab("Lilypads");
    ASSERT_TRUE(RunUntil([] { return RowOf("Lilypads") != nullptr; }));
    const auto bobsPhone = BobbinJoinsFromHisPhone(bobsSession);
    // The team's next refresh, two minutes at most from now.
    ASSERT_TRUE(RunUntil([] { return MyTeam()->Roster.size() == 2; }, 130s));

    TapOn(*RowOf("Lilypads"));
    const std::string capacity = std::to_string(MyTeam()->MaxCapacity);
    EXPECT_EQ(TextOf("TeamInfoDialog/memberCountLabel"),
              Loc::alize("guild_capacity_label", {{"curr", "2"}, {"max", capacity}}));
}

// Annika has her team's card open as Bobbin joins from his phone: the card counts him as her copy of the team does,
// without being opened again, where it kept the count it was drawn with.
TEST_F(TeamScreenJourney, TeamsCardFollowsAMemberWhoJoinsWhileItShows) {
    const ServiceSession bobsSession = AnnikaFoundsLilypadsBesideBobbin();
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/infoButton");
    const std::string capacity = std::to_string(MyTeam()->MaxCapacity);
    const auto roster = [&](const char* count) {
        return Loc::alize("guild_roster_label", {{"curr", count}, {"max", capacity}});
    };
    ASSERT_EQ(TextOf("TeamInfoDialog/rosterLabelText"), roster("1"));

    const auto bobsPhone = BobbinJoinsFromHisPhone(bobsSession);
    // The team's next refresh, two minutes at most from now.
    ASSERT_TRUE(RunUntil([] { return MyTeam()->Roster.size() == 2; }, 130s));
    ASSERT_TRUE(IsShowing("TeamInfoDialog"));
    EXPECT_EQ(TextOf("TeamInfoDialog/rosterLabelText"), roster("2"));
}

// Bobbin has his team's card open as Annika hands him the team from her phone: the card opens again in the leader's
// layout, with the edit button, where it kept the member's layout it was opened in.
TEST_F(TeamScreenJourney, TeamsCardTakesUpTheLeadershipHandedOverWhileItShows) {
    const std::int64_t ann = PlayAs("Annika");
    FoundTeam("Lilypads");
    const auto annsPhone = SignInBeside(ServiceLocator::UserAccountManager->Session());
    const std::int64_t bob = PlayAs("Bobbin");
    const auto found = Await(ServiceLocator::Teams->Search("Lilypads"));
    ASSERT_TRUE(found && !found->empty());
    ASSERT_EQ(Await(ServiceLocator::Teams->JoinTeam(found->front(), "search")), JoinTeamResult::Joined);
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/infoButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/leaveButtonGO"); }));
    EXPECT_EQ(Find("TeamInfoDialog/editButton"), nullptr);

    ASSERT_TRUE(Await(annsPhone->Teams()->RefreshMyTeam()));
    ASSERT_TRUE(Await(annsPhone->Teams()->AbdicateLeadershipTo(annsPhone->Teams()->MyTeam()->GetMember(bob))));
    ASSERT_TRUE(RunUntil([&] { return MyTeam()->GetRole(bob) == TeamRole::Admin; }, 130s));
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/editButton"); }, 5s));
    EXPECT_NE(MyTeam()->GetRole(ann), TeamRole::Admin);
}

// Charlotte has the card of a team she asked to join open as its leader approves her, and later removes her: the card
// turns from "Requested" to her leave button, counting her, and then back, without being opened again.
TEST_F(TeamScreenJourney, TeamsCardFollowsMyRequestTakenAndMyRemovalWhileItShows) {
    std::shared_ptr<SocialManager> ann;
    const std::int64_t cat = CharlotteAsksToJoinLilypads(ann);
    TapOn(*RowOf("Lilypads"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/joinRequestedGO"); }));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/leaveButtonGO"));

    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    ASSERT_FALSE(ann->Teams()->MyTeam()->PendingRequests.empty());
    ASSERT_TRUE(Await(ann->Teams()->ApproveJoinRequest(ann->Teams()->MyTeam()->PendingRequests.front())));
    ASSERT_TRUE(PumpUntil([] { return MyTeam() != nullptr; }));
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/leaveButtonGO"); }, 5s));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/joinRequestedGO"));
    EXPECT_EQ(TextOf("TeamInfoDialog/memberCountLabel"),
              Loc::alize("guild_capacity_label", {{"curr", "2"}, {"max", TeamViews::N0(MyTeam()->MaxCapacity)}}));

    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    ASSERT_TRUE(Await(ann->Teams()->KickPlayer(ann->Teams()->MyTeam()->GetMember(cat))));
    ASSERT_TRUE(PumpUntil([] { return MyTeam() == nullptr; }));
    EXPECT_TRUE(RunUntil([] { return !IsShowing("TeamInfoDialog/leaveButtonGO"); }, 5s)) << "no team to leave";
}

// Charlotte has the card of a team she asked to join open as she joins another team from her phone, which drops her
// requests: the card shows neither "Requested" nor a join button, and once she has left that team again it offers the
// request anew, where it kept "Requested" from the search. The search row, shown again, agrees.
TEST_F(TeamScreenJourney, TeamsCardDropsMyRequestWhenIJoinAnotherTeamWhileItShows) {
    std::int64_t reeds = 0;
    const auto catsPhone = CharlotteAsksToJoinLilypadsBesideReeds(reeds);
    TapOn(*RowOf("Lilypads"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/joinRequestedGO"); }));

    ASSERT_TRUE(Await(catsPhone->Teams()->JoinTeam(reeds, 12, 0)).Done);
    // The next refresh of a player without a team, ten minutes at most from now.
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }, 610s));
    ASSERT_TRUE(IsShowing("TeamInfoDialog"));
    EXPECT_TRUE(RunUntil([] { return !IsShowing("TeamInfoDialog/joinRequestedGO"); }, 5s));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/joinButtonGO"));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/leaveButtonGO")) << "not her team";

    ASSERT_TRUE(Await(catsPhone->Teams()->LeaveTeam(0)).Done);
    ASSERT_TRUE(RunUntil([] { return MyTeam() == nullptr && !TeamViews::PlayerHasTeam(); }, 610s));
    // A leave from another phone is told as a removal.
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog"); }));
    ASSERT_TRUE(IsShowing("TeamInfoDialog"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/joinButtonGO"); }, 5s));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/joinRequestedGO"));
    EXPECT_EQ(WaitFor("TeamInfoDialog/joinButtonGO").Get<std::string>("text"),
              Loc::alize(LocalizationSheet::Embedded, "request_join"));
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamInfoDialog"); }));
    EXPECT_FALSE(RowShows("Lilypads", "waitingLabel"));
}

// Charlotte's search row of a team she asked to join shows "Requested"; with no card open she joins another team from
// her phone, which drops her requests, and leaves it again: the row, drawn again as her team comes and goes, offers
// the request anew, as the service's own summary of the team does.
TEST_F(TeamScreenJourney, SearchRowDropsMyRequestWhenIJoinAndLeaveAnotherTeam) {
    std::int64_t reeds = 0;
    const auto catsPhone = CharlotteAsksToJoinLilypadsBesideReeds(reeds);
    ASSERT_TRUE(RunUntil([] { return RowShowsRequested("Lilypads"); }));

    ASSERT_TRUE(Await(catsPhone->Teams()->JoinTeam(reeds, 12, 0)).Done);
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }, 610s));
    EXPECT_TRUE(RunUntil([] { return !RowShowsRequested("Lilypads"); }, 5s));
    ASSERT_TRUE(Await(catsPhone->Teams()->LeaveTeam(0)).Done);
    ASSERT_TRUE(RunUntil([] { return MyTeam() == nullptr && !TeamViews::PlayerHasTeam(); }, 610s));
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog"); }));

    const auto found = Await(ServiceLocator::Teams->Search("Lilypads"));
    ASSERT_TRUE(found && !found->empty());
    ASSERT_FALSE(found->front()->IsAwaiting) << "the service holds no request of hers";
    EXPECT_TRUE(RunUntil([] { return RowShows("Lilypads", "approvalNeededButton"); }, 5s));
    EXPECT_FALSE(RowShowsRequested("Lilypads"));
}

// The leader declines Charlotte's request. Nothing tells her client that: her row keeps "Requested" until she reads the
// team again, and a new search then offers the request anew, on its row and on the card opened from it.
TEST_F(TeamScreenJourney, ADeclinedRequestShowsOnceTheTeamIsSearchedAgain) {
    std::shared_ptr<SocialManager> ann;
    CharlotteAsksToJoinLilypads(ann);
    ASSERT_TRUE(RunUntil([] { return RowShowsRequested("Lilypads"); }));

    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    ASSERT_EQ(ann->Teams()->MyTeam()->PendingRequests.size(), 1u);
    ASSERT_TRUE(Await(ann->Teams()->IgnoreJoinRequests(ann->Teams()->MyTeam()->PendingRequests)));
    RunFor(5s);
    EXPECT_TRUE(RowShowsRequested("Lilypads")) << "the row shows the summary that the search found";

    SearchTab("Lilypads");
    EXPECT_TRUE(RunUntil([] { return RowShows("Lilypads", "approvalNeededButton"); }, 5s));
    EXPECT_FALSE(RowShowsRequested("Lilypads"));
    TapOn(*RowOf("Lilypads"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/joinButtonGO"); }));
    EXPECT_FALSE(IsShowing("TeamInfoDialog/joinRequestedGO"));
    EXPECT_EQ(WaitFor("TeamInfoDialog/joinButtonGO").Get<std::string>("text"),
              Loc::alize(LocalizationSheet::Embedded, "request_join"));
}

// Charlotte asks to join Annika's team from the card that Annika's details open, then joins another team from her
// phone, which drops her requests, and leaves it: the card opened again from Annika's details offers the request anew,
// where the team kept from the first look-up still said "Requested".
TEST_F(TeamScreenJourney, AnotherPlayersTeamCardDropsMyRequestOnceIHaveJoinedAndLeftAnotherTeam) {
    const std::int64_t ann = PlayAs("Annika");
    FoundTeam("Lilypads", /*needsApproval=*/true);
    PlayAs("Bobbin");
    FoundTeam("Reeds");
    const std::int64_t reeds = MyTeam()->TeamId;
    PlayAs("Charlotte");
    const auto catsPhone = SignInBeside(ServiceLocator::UserAccountManager->Session());
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({ann}));
    ASSERT_TRUE(profiles.contains(ann));
    const auto openAnnsTeam = [&] {
        WrapErrors(PlayerDetailsDialog::Display(profiles.at(ann)));
        WaitFor("PlayerDetailsDialog");
        RunFor(1s);
        TapOn("PlayerDetailsDialog/emblem");
        ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog"); }, 10s));
        RunFor(1s);
    };
    const auto closeBoth = [] {
        PressBack();
        ASSERT_TRUE(RunUntil([] { return !IsShowing("TeamInfoDialog"); }));
        PressBack();
        ASSERT_TRUE(RunUntil([] { return !IsShowing("PlayerDetailsDialog"); }));
    };
    openAnnsTeam();
    TapOn("TeamInfoDialog/joinButtonGO");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog/joinRequestedGO"); }));
    closeBoth();

    ASSERT_TRUE(Await(catsPhone->Teams()->JoinTeam(reeds, 12, 0)).Done);
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }, 610s));
    ASSERT_TRUE(Await(catsPhone->Teams()->LeaveTeam(0)).Done);
    ASSERT_TRUE(RunUntil([] { return MyTeam() == nullptr && !TeamViews::PlayerHasTeam(); }, 610s));
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog"); }));

    openAnnsTeam();
    EXPECT_FALSE(IsShowing("TeamInfoDialog/joinRequestedGO"));
    ASSERT_TRUE(IsShowing("TeamInfoDialog/joinButtonGO"));
    EXPECT_EQ(WaitFor("TeamInfoDialog/joinButtonGO").Get<std::string>("text"),
              Loc::alize(LocalizationSheet::Embedded, "request_join"));
}

TEST_F(TeamScreenJourney, PlayersFindJoinAskAndAreApprovedAndTheLeaderKeepsHisTeamUntilHeKicks) {
    const std::int64_t ann = PlayAs("Annika");
    FoundTeam("Lilypads");
    const std::int64_t team = MyTeam()->TeamId;

    // Bobbin finds the open team by its name and joins it from its row.
    const std::int64_t bob = PlayAs("Bobbin");
    OpenTeamsTab("searchTab");
    SearchTab("Lilyp");
    TapInRow("Lilypads", "openJoinButton");
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }));
    EXPECT_EQ(MyTeam()->TeamId, team);
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamsTab_MyTeam"); }));

    // The leader closes the team, so that Charlotte has to ask.
    PlayAs("Annika");
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/infoButton");
    TapOn("TeamInfoDialog/editButton");
    TapOn("CreateEditTeamDialog/autoJoinOnState");
    TapOn("CreateEditTeamDialog/saveButton");
    ASSERT_TRUE(RunUntil([] { return MyTeam()->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval; }));
    PressBack();

    const std::int64_t cat = PlayAs("Charlotte");
    OpenTeamsTab("searchTab");
    SearchTab("Lilypads");
    TapInRow("Lilypads", "approvalNeededButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("Join") == 2; }));
    RunFor(2s);
    EXPECT_TRUE(RowShows("Lilypads", "waitingLabelAnimated"));
    EXPECT_EQ(MyTeam(), nullptr);
    EXPECT_EQ(_stats.Of(StatsAction::teams_join_request).size(), 1u);

    // The leader sees one waiting request on top of the roster, and approves it in the team dialog.
    PlayAs("Annika");
    OpenTeamsTab("myTeamTab");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTab_MyTeam/TeamJoinRequestCell"); }));
    OpenTeamDialog();
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamDialog/pendingRequestsBadge"); }));
    EXPECT_EQ(TextOf("TeamDialog/pendingRequestsBadgeAmount"), "1");
    TapOn("TeamDialog/requestsTab");
    TapOn("JoinRequestCell/acceptButton");
    EXPECT_TRUE(IsShowing("JoinRequestCell/acceptedState"));
    ASSERT_TRUE(RunUntil([this] { return Sent("ApproveInvite") == 1; }));
    ASSERT_TRUE(RunUntil([] { return MyTeam()->Roster.size() == 3; }));

    // With team-mates, the leader's leave is refused before anything is sent.
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/infoButton");
    TapOn("TeamInfoDialog/leaveButtonGO");
    ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("abdication_required_title")));
    TapOn("AlertDialog/okButton");
    PressBack();
    EXPECT_EQ(Sent("Leave"), 0);

    // The leader removes Bobbin from his row.
    TapOn("TeamDialog/myTeamTab");
    ASSERT_TRUE(RunUntil([] { return FindAll("TeamMemberCell").size() == 3; }));
    const auto bobsRow = [] {
        for (const Ref<GameObject>& row : FindAll("TeamMemberCell/otherDetails")) {
            if (VisibleText(*row).find("Bobbin") != std::string::npos) {
                return row;
            }
        }
        return Ref<GameObject>();
    };
    ASSERT_TRUE(RunUntil([&] { return bobsRow() != nullptr; }));
    TapOn(*bobsRow());
    TapOn("EditTeamMemberDialog/kickPlayerButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("KickPlayer") == 1; }));
    ASSERT_TRUE(RunUntil([bob] { return !MyTeam()->GetMember(bob); }));
    EXPECT_TRUE(MyTeam()->GetMember(ann));
    EXPECT_TRUE(MyTeam()->GetMember(cat));

    PlayAs("Bobbin");
    ASSERT_TRUE(RunUntil([] { return MyTeam() == nullptr; }));
    OpenTeamsTab("myTeamTab");
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamsTab_MyTeam/joinTeam"); }));
}

// The leader's list puts the join requests on top and ranks every row as listed: two requests take 1 and 2, and the
// members follow from 3.
TEST_F(TeamScreenJourney, TheLeadersListRanksTheRequestsOnTopAndTheMembersAfterThem) {
    PlayAs("Annika");
    FoundTeam("Lilypads", /*needsApproval=*/true);
    PlayAs("Bobbin");
    AskToJoin("Lilypads");
    PlayAs("Charlotte");
    AskToJoin("Lilypads");

    PlayAs("Annika");
    OpenTeamsTab("myTeamTab");
    ASSERT_TRUE(RunUntil([] { return FindAll("TeamsTab_MyTeam/TeamJoinRequestCell").size() == 2; }));
    std::vector<std::pair<bool, int>> ranked;
    for (const auto& row : WaitFor("TeamsTab_MyTeam").GetComponent<TeamsTab_MyTeam>()->Rows) {
        const auto& member = dynamic_cast<const TeamMemberCellData&>(*row);
        ranked.emplace_back(member.JoinRequest.has_value(), member.Rank);
    }
    EXPECT_THAT(ranked, ElementsAre(std::pair(true, 1), std::pair(true, 2), std::pair(false, 3)));
    EXPECT_TRUE(IsShowing("TeamsTab_MyTeam/TeamMemberCellDetails/bronzeMedal"));
}

// A player's card shows the emblem that their team has now: a team-mate's profile that still names the team's old
// emblem shows the new one, and a player without a team, or with a team of no emblem, shows none.
TEST_F(TeamScreenJourney, APlayersCardShowsTheEmblemThatTheirTeamHasNow) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    const TeamPtr team = MyTeam();
    ASSERT_TRUE(team);
    const auto emblemOnTheCard = [](const PlayerProfilePtr& profile) {
        WrapErrors(PlayerDetailsDialog::Display(profile));
        const GameObject& holder = *WaitFor("PlayerDetailsDialog").GetComponentInChildren<TeamEmblem>();
        std::string shown;
        if (holder.ActiveInHierarchy()) {
            for (const Ref<GameObject>& emblem : holder.Children()) {
                shown += emblem->Name();
            }
        }
        PressBack();
        EXPECT_TRUE(RunUntil([] { return !IsShowing("PlayerDetailsDialog"); }));
        return shown;
    };
    const std::vector<std::string> emblems = ServiceLocator::Teams->EmblemOptions();
    const auto other = std::ranges::find_if(emblems, [&](const std::string& name) { return name != team->Emblem; });
    ASSERT_NE(other, emblems.end());

    const auto mate = [&](std::int64_t teamId, std::string emblem) {
        auto profile = std::make_shared<PlayerProfile>(*ServiceLocator::Social->Profiles()->Me());
        profile->GuildId = teamId;
        profile->GuildEmblem = std::move(emblem);
        return profile;
    };
    EXPECT_EQ(emblemOnTheCard(mate(team->TeamId, *other)), team->Emblem) << "an outdated profile";
    EXPECT_EQ(emblemOnTheCard(mate(team->TeamId + 1, *other)), *other) << "another team";
    EXPECT_EQ(emblemOnTheCard(mate(0, *other)), "") << "no team";
    EXPECT_EQ(emblemOnTheCard(mate(team->TeamId + 1, "")), "") << "no emblem";
}

// A player's badge with a line for the team names the team without its suffix and shows its emblem, once the player
// looking has been introduced to teams; a player of no team, or a look before the introduction, shows no line, and
// neither does a badge that has moved on to another player before the team came.
TEST_F(TeamScreenJourney, APlayersBadgeNamesTheirTeamOnceTeamsHaveBeenIntroduced) {
    PlayAs("Annika");
    FoundTeam("Lilypads");
    const TeamPtr team = MyTeam();
    ASSERT_TRUE(team);
    PlayAs("Bobbin");
    ShowLayout(WithWidgets(R"(Item {
        PlayerBadge { id: badge; teamDetailsContainer: line; teamNameLabel: teamName; teamEmblemImage: emblem }
        Row { id: line; y: 200; Icon { id: emblem; size: 80 } Label { id: teamName } }
    })"));
    PlayerProfileWidget& badge = FindScript<PlayerProfileWidget>("badge");
    const auto member = [&](std::int64_t teamId) {
        auto profile = std::make_shared<PlayerProfile>(*ServiceLocator::Social->Profiles()->Me());
        profile->GuildId = teamId;
        return profile;
    };
    const auto line = [] {
        if (!IsShowing("line")) {
            return std::string("none");
        }
        std::string shown = FindScript<TextLabel>("teamName").Text();
        for (const Ref<GameObject>& emblem : Find("emblem")->Children()) {
            shown += "/" + emblem->Name();
        }
        return shown;
    };

    badge.Setup(member(team->TeamId));
    badge.Setup(member(0));
    RunFor(2s);
    EXPECT_EQ(line(), "none") << "the first player's team does not land on the second";

    badge.Setup(member(team->TeamId));
    ASSERT_TRUE(RunUntil([&] { return line() != "none"; }, 5s));
    EXPECT_EQ(line(), team->TeamNameWithoutSuffix() + "/" + team->Emblem);
    EXPECT_EQ(team->TeamNameWithoutSuffix(), "Lilypads");
    EXPECT_NE(team->TeamName, "Lilypads") << team->TeamName;

    badge.Setup(member(0));
    RunFor(1s);
    EXPECT_EQ(line(), "none");

    Record().mutable_flags()->erase(TeamsTutorialDialog::SeenFlag);
    badge.Setup(member(team->TeamId));
    RunFor(2s);
    EXPECT_EQ(line(), "none");
}

// A team-mate's emblem, tapped while the team service cannot be reached, says so; once it can, the team's card opens.
TEST_F(TeamScreenJourney, AnotherPlayersEmblemSaysWhenTheTeamCannotBeLoaded) {
    ShowAnnikasDetailsToBobbin();

    InjectFault("TeamAction=GetSummaries", Fault::Fail);
    TapOn("PlayerDetailsDialog/emblem");
    ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 10s));
    EXPECT_TRUE(TookError("Failed getting team summaries"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("guild_info_load_failed_body")));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("PlayerDetailsDialog"));

    ClearFaults();
    TapOn("PlayerDetailsDialog/emblem");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamInfoDialog"); }, 10s));
    EXPECT_THAT(VisibleText(WaitFor("TeamInfoDialog")), HasSubstr("Lilypads"));
}

// A team-mate's emblem tapped on a slow network, and their details put away before the team's card has loaded and a
// game begun: the card's answer opens nothing over the game, where it opened the team's card over the board.
TEST_F(TeamScreenJourney, AnotherPlayersTeamCardThatLoadsAfterTheirDetailsWerePutAwayStaysShut) {
    ShowAnnikasDetailsToBobbin();

    const int asked = Sent("GetSummaries");
    InjectFault("TeamAction=GetSummaries", Fault::HoldAnswer);
    const auto held = [&] { return Sent("GetSummaries") - asked; };
    TapWithoutAFrame(*Find("PlayerDetailsDialog/emblem"));
    RunFramesWhileHeld(1s, held);
    ASSERT_GT(held(), 0) << "the team is asked for";
    TapWithoutAFrame(*Find("PlayerDetailsDialog/okButton"));
    RunFramesWhileHeld(1s, held);
    ASSERT_FALSE(IsShowing("PlayerDetailsDialog"));
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "test"));
    for (int step = 0; step < 40 && !GameScreenView::Active(); ++step) {
        RunFramesWhileHeld(100ms, held);
    }
    ASSERT_TRUE(GameScreenView::Active());

    ClearFaults();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("TeamInfoDialog")) << VisibleText();
    EXPECT_FALSE(IsShowing("AlertDialog")) << VisibleText();
    EXPECT_TRUE(GameScreenView::Active());
}

// Every team action that a screen starts tells a refusal of the team service, in the player's words, and leaves what
// was asked to be decided again: the request's row offers its buttons, the dialog stays open, the team is as it was.
TEST_F(TeamScreenJourney, EveryTeamActionOfTheScreensTellsARefusalAndLeavesItToDecideAgain) {
    const std::int64_t ann = PlayAs("Annika");
    FoundTeam("Lilypads", /*needsApproval=*/true);
    const std::int64_t bob = PlayAs("Bobbin");
    AskToJoin("Lilypads");
    PlayAs("Charlotte");
    AskToJoin("Lilypads");
    ASSERT_EQ(Sent("Join"), 2);

    const auto inRequestRow = [&](std::string_view element) {
        return [&, element] {
            ASSERT_TRUE(RunUntil([&] { return RequestRow("Bobbin") != nullptr; }));
            TapOn(*Find(element, *RequestRow("Bobbin")));
        };
    };
    const auto onBobsRow = [&](std::string_view button) {
        return [&, button] {
            if (!IsShowing("EditTeamMemberDialog")) {
                TapOn("TeamDialog/myTeamTab");
                ASSERT_TRUE(RunUntil([&] { return MemberRow("Bobbin") != nullptr; }));
                TapOn(*MemberRow("Bobbin"));
            }
            TapOn(fmt::format("EditTeamMemberDialog/{}", button));
            TapOn("ConfirmDialog/confirmButton");
        };
    };
    const auto undecided = [] { return Undecided("Bobbin"); };
    const auto bobIsAMember = [bob] { return MyTeam() && MyTeam()->GetMember(bob) != nullptr; };
    const Substitutions bobbin{{"playerName", "Bobbin"}};
    struct Action {
        const char* Name;
        const char* Route;
        /// Goes to the device and the screen, where the action waits for its tap.
        std::function<void()> Prepare;
        std::function<void()> Take;
        std::string Told;
        std::function<bool()> IsAsBefore;
    };
    const Action actions[] = {
        {"approve", "ApproveInvite",
         [&] {
             PlayAs("Annika");
             OpenTeamDialog();
             TapOn("TeamDialog/requestsTab");
         },
         inRequestRow("acceptButton"), Loc::alize("team_refused_approve", bobbin), undecided},
        {"decline", "IgnoreInvites", [] {}, inRequestRow("cancelButton"), Loc::alize("team_refused_ignore", bobbin),
         undecided},
        {"approve from the teams tab", "ApproveInvite",
         [&] {
             PressBack();
             OpenTeamsTab("myTeamTab");
         },
         [] {
             TapOn("TeamsTab_MyTeam/TeamJoinRequestCell");
             TapOn("ConfirmDialog/confirmButton");
         },
         Loc::alize("team_refused_header"),
         [] { return MyTeam()->Roster.size() == 1 && MyTeam()->PendingRequests.size() == 2; }},
        {"remove", "KickPlayer",
         [&] {
             // Bobbin is let in, for the actions on a member.
             OpenTeamDialog();
             TapOn("TeamDialog/requestsTab");
             inRequestRow("acceptButton")();
             ASSERT_TRUE(RunUntil(bobIsAMember));
         },
         onBobsRow("kickPlayerButton"), Loc::alize("team_refused_kick", bobbin),
         [&] { return bobIsAMember() && IsShowing("EditTeamMemberDialog"); }},
        {"make leader", "Abdicate", [] {}, onBobsRow("makeLeaderButton"), Loc::alize("team_refused_abdicate", bobbin),
         [&] { return MyTeam()->GetRole(ann) == TeamRole::Admin && IsShowing("EditTeamMemberDialog"); }},
        {"edit", "Edit",
         [] {
             TapOn("EditTeamMemberDialog/okButton");
             TapOn("TeamDialog/infoButton");
             TapOn("TeamInfoDialog/editButton");
         },
         [] { TapOn("CreateEditTeamDialog/saveButton"); }, Loc::alize("guild_edit_error_generic"),
         [] { return IsShowing("CreateEditTeamDialog"); }},
        {"leave", "Leave",
         [&] {
             PlayAs("Bobbin");
             OpenTeamDialog();
             TapOn("TeamDialog/myTeamTab");
             TapOn("TeamDialog/infoButton");
         },
         [] {
             TapOn("TeamInfoDialog/leaveButtonGO");
             TapOn("ConfirmDialog/confirmButton");
         },
         Loc::alize("team_refused_leave", {{"teamName", "Lilypads"}}),
         [&] { return bobIsAMember() && IsShowing("TeamInfoDialog"); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.Name);
        action.Prepare();
        const int before = Sent(action.Route);
        Backend().InjectFault(fmt::format("TeamAction={}", action.Route), Fault::Refuse, 1);
        action.Take();
        ASSERT_TRUE(RunUntil([&] { return Sent(action.Route) == before + 1; }));
        ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 5s)) << "the refusal is told";
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(action.Told));
        EXPECT_FALSE(IsShowing("LoadingScreen"));
        TapOn("AlertDialog/okButton");
        RunFor(1s);
        EXPECT_TRUE(action.IsAsBefore());
    }
}

// A decision on a join request that the service refuses once the leader has gone into a game opens no alert over the
// game: the request waits undecided for when she comes back, where she can decide it again, and the team is as it was.
TEST_F(TeamScreenJourney, ADecisionRefusedOnceIHaveGoneIntoAGameIsNotToldOverItAndWaitsToBeDecidedAgain) {
    PlayAs("Annika");
    FoundTeam("Lilypads", /*needsApproval=*/true);
    const std::int64_t bob = PlayAs("Bobbin");
    AskToJoin("Lilypads");
    PlayAs("Annika");

    const auto inTheDialog = [](std::string_view button) {
        return [button] {
            OpenTeamDialog();
            TapOn("TeamDialog/requestsTab");
            ASSERT_TRUE(RunUntil([] { return Undecided("Bobbin"); }));
            TapWithoutAFrame(*Find(button, *RequestRow("Bobbin")));
            TapWithoutAFrame(*Find("TeamDialog/closeButton"));
        };
    };
    struct Way {
        const char* Name;
        const char* Route;
        std::function<void()> Decide;
    };
    const Way ways[] = {
        {"approved in the team dialog", "ApproveInvite", inTheDialog("acceptButton")},
        {"declined in the team dialog", "IgnoreInvites", inTheDialog("cancelButton")},
        {"approved on the teams tab", "ApproveInvite",
         [] {
             OpenTeamsTab("myTeamTab");
             TapOn("TeamsTab_MyTeam/TeamJoinRequestCell");
             TapWithoutAFrame(WaitFor("ConfirmDialog/confirmButton"));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        ASSERT_TRUE(LobbyScreenView::Active());
        const int asked = Sent(way.Route);
        ASSERT_NO_FATAL_FAILURE(
            AskThenGoIntoAGameWhileHeld(fmt::format("TeamAction={}", way.Route), Fault::HoldRefusal, way.Decide));

        RunFor(3s);
        EXPECT_FALSE(IsShowing("AlertDialog")) << VisibleText();
        EXPECT_TRUE(GameScreenView::Active());
        EXPECT_EQ(Sent(way.Route), asked + 1) << "the decision is sent once";
        ASSERT_TRUE(Await(ServiceLocator::Teams->Service()->RefreshMyTeam()));
        EXPECT_EQ(MyTeam()->GetMember(bob), nullptr);
        EXPECT_THAT(MyTeam()->PendingRequests, ElementsAre(testing::Field(&TeamJoinRequest::PlayerId, bob)));

        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }));
        OpenTeamDialog();
        TapOn("TeamDialog/requestsTab");
        EXPECT_TRUE(RunUntil([] { return Undecided("Bobbin"); })) << "the request can be decided again";
        EXPECT_FALSE(IsShowing("AlertDialog"));
        PressBack();
        RunFor(1s);
    }
}

/// The team screens of a player whose phone speaks the language.
class TeamLanguageJourney : public InEachLanguage<TeamScreenJourney> {
protected:
    explicit TeamLanguageJourney(backend::BackendOptions options = {}) : InEachLanguage(std::move(options)) {}

    /// Waits for the alert, which must say the text, and looks at it.
    void ExpectTold(const std::string& text, std::string_view moment) {
        ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 5s)) << moment << " is told";
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(text));
        RunFor(1s);
        Look(moment);
        TapOn("AlertDialog/okButton");
        RunFor(1s);
    }
};

// What the team service decides about me reaches my open screens within seconds: the leader's approval turns the
// search tab's "Requested" and the event cards' "Join a team", and a removal closes the chat and is told to me.
TEST_P(TeamLanguageJourney, AnApprovalAndARemovalReachTheTabsThatShowThemAndTheRemovalIsTold) {
    std::shared_ptr<SocialManager> ann;
    const std::int64_t cat = CharlotteAsksToJoinLilypads(ann);
    const auto requested = [] {
        return RowShows("Lilypads", "waitingLabelAnimated") || RowShows("Lilypads", "waitingLabel");
    };
    ASSERT_TRUE(requested());
    Look("teams-search-row-requested");
    EXPECT_EQ(FindAll("TeamsTab_Search/joinTeamCaption").size(), 2u) << "both event cards ask me to join a team";

    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    ASSERT_FALSE(ann->Teams()->MyTeam()->PendingRequests.empty());
    ASSERT_TRUE(Await(ann->Teams()->ApproveJoinRequest(ann->Teams()->MyTeam()->PendingRequests.front())));
    // The service's word of it comes unasked, over the chat socket: in real time, however busy the machine.
    ASSERT_TRUE(PumpUntil([] { return MyTeam() != nullptr; }));
    EXPECT_TRUE(RunUntil([&] { return !requested(); }, 5s)) << "no longer \"Requested\"";
    EXPECT_TRUE(RunUntil([] { return RowShows("Lilypads", "memberLabel"); }, 5s)) << "it says that I am in";
    EXPECT_THAT(VisibleText(*RowOf("Lilypads")),
                HasSubstr(Loc::alize("guild_capacity_label_with_members",
                                     {{"curr", "2"}, {"max", TeamViews::N0(MyTeam()->MaxCapacity)}})))
        << "the members with me";
    EXPECT_TRUE(RunUntil([] { return FindAll("TeamsTab_Search/joinTeamCaption").empty(); }, 5s));
    Look("teams-search-row-member");

    TapOn("TeamsTabContent/chatTab");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTab_Chat/teamChat") && IsShowing("TeamsTab_Chat/myTeam"); }));
    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    ASSERT_TRUE(Await(ann->Teams()->KickPlayer(ann->Teams()->MyTeam()->GetMember(cat))));
    ASSERT_TRUE(PumpUntil([] { return MyTeam() == nullptr; }));
    ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 5s));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")),
                HasSubstr(Loc::alize("teams_removed_body", {{"teamName", "Lilypads"}})));
    RunFor(1s);
    Look("teams-removed");
    EXPECT_TRUE(IsShowing("TeamsTab_Chat/joinTeam"));
    EXPECT_FALSE(IsShowing("TeamsTab_Chat/teamChat")) << "nothing left to write to";
    TapOn("AlertDialog/okButton");
    TapOn("TeamsTabContent/myTeamTab");
    EXPECT_TRUE(RunUntil([] { return IsShowing("TeamsTab_MyTeam/joinTeam"); }));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("AlertDialog")) << "told once";
}

// A team that the service made while every answer was lost is not told as refused: the screen says that it cannot tell
// yet, and the next tap is told that the team was made, and charges its price once.
TEST_P(TeamLanguageJourney, ATeamMadeWhileItsAnswersWereLostIsToldSoAndChargedOnce) {
    PlayAs("Annika");
    OpenTeamDialog();
    TapOn("TeamDialog/myTeamTab");
    TapOn("TeamDialog/createTeamButton");
    Type("CreateEditTeamDialog/teamNameInput", "Lilypads");
    Backend().InjectFault("TeamAction=Create", Fault::LoseAnswer);
    TapOn("CreateEditTeamDialog/createButton");
    ExpectTold(Loc::alize("team_unreached_body"), "team-create-unanswered");
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), 500) << "not charged while nobody knows";
    EXPECT_FALSE(MyTeam());

    Backend().ClearFaults();
    TapOn("CreateEditTeamDialog/createButton");
    ASSERT_TRUE(RunUntil([] { return MyTeam() != nullptr; }));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("AlertDialog"));
    EXPECT_EQ(MyTeam()->TeamNameWithoutSuffix(), "Lilypads");
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), 500 - TeamPrice);
    EXPECT_EQ(Player().Record().pending_deeds_size(), 0);
}

/// With teams of two.
class TeamOfTwoLanguageJourney : public TeamLanguageJourney {
protected:
    TeamOfTwoLanguageJourney()
        : TeamLanguageJourney(WithConfig("teams-of-two", "teams.json",
                                         [](Json& teams) { teams["Configuration"]["MaxGuildSizeDefault"] = 2; })) {}

    struct Askers {
        std::int64_t Bob = 0;
        std::int64_t Cat = 0;
    };

    /// Bobbin and Charlotte ask to join Annika's Lilypads, which asks for approval; back on her phone, she opens the
    /// requests, where both wait.
    Askers BothAskToJoin() {
        PlayAs("Annika");
        FoundTeam("Lilypads", /*needsApproval=*/true);
        EXPECT_EQ(MyTeam()->MaxCapacity, 2);
        Askers askers;
        askers.Bob = PlayAs("Bobbin");
        AskToJoin("Lilypads");
        askers.Cat = PlayAs("Charlotte");
        AskToJoin("Lilypads");
        EXPECT_EQ(Sent("Join"), 2);
        PlayAs("Annika");
        OpenTeamDialog();
        TapOn("TeamDialog/requestsTab");
        EXPECT_TRUE(RunUntil([] { return Undecided("Bobbin") && Undecided("Charlotte"); }));
        return askers;
    }
};

// A team one place short of full, and two players who ask to join it: the leader lets both in, the service takes the
// first and refuses the second, which the screen tells as a full team in the player's language, and the second's row
// offers its buttons again; a removal that the service refuses is told so too.
TEST_P(TeamOfTwoLanguageJourney, TheSecondApprovalIntoATeamOnePlaceShortOfFullAndARefusedRemovalAreTold) {
    const auto [bob, cat] = BothAskToJoin();
    ASSERT_FALSE(HasFailure());
    Look("teams-requests");
    TapOn(*Find("acceptButton", *RequestRow("Bobbin")));
    TapOn(*Find("acceptButton", *RequestRow("Charlotte")));
    ASSERT_TRUE(RunUntil([this] { return Sent("ApproveInvite") == 2; }));
    ExpectTold(Loc::alize("team_refused_approve_full", {{"playerName", "Charlotte"}}), "teams-refused-approval");
    ASSERT_TRUE(RunUntil([bob] { return MyTeam()->GetMember(bob) != nullptr; }));
    EXPECT_EQ(MyTeam()->GetMember(cat), nullptr);
    EXPECT_TRUE(Undecided("Charlotte")) << "the refused request can be decided again";
    EXPECT_TRUE(Find("acceptedState", *RequestRow("Bobbin")));
    EXPECT_EQ(TextOf("TeamDialog/pendingRequestsBadgeAmount"), "1") << "the badge counts the request that waits";
    Look("teams-requests-after-refusal");

    TapOn("TeamDialog/myTeamTab");
    ASSERT_TRUE(RunUntil([] { return MemberRow("Bobbin") != nullptr; }));
    TapOn(*MemberRow("Bobbin"));
    Backend().InjectFault("TeamAction=KickPlayer", Fault::Refuse, 1);
    TapOn("EditTeamMemberDialog/kickPlayerButton");
    TapOn("ConfirmDialog/confirmButton");
    ExpectTold(Loc::alize("team_refused_kick", {{"playerName", "Bobbin"}}), "teams-refused-removal");
    EXPECT_TRUE(MyTeam()->GetMember(bob));
    EXPECT_TRUE(IsShowing("EditTeamMemberDialog"));
}

// The team fills up from the leader's other phone before this one hears of it: the service refuses the approval as
// full, and the screen tells the service's reason, not what its own copy of the roster would have said.
TEST_P(TeamOfTwoLanguageJourney, AnApprovalIntoATeamThatFilledElsewhereFirstIsToldAsFull) {
    const auto [bob, cat] = BothAskToJoin();
    ASSERT_FALSE(HasFailure());
    // Annika's other phone.
    const auto ann = SignInBeside(ServiceLocator::UserAccountManager->Session());
    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    // This phone hears nothing of the team from here on, until the faults are cleared.
    Backend().InjectFault("TeamAction=Refresh", Fault::Fail);
    const auto& waiting = ann->Teams()->MyTeam()->PendingRequests;
    const auto bobs = std::ranges::find(waiting, bob, &TeamJoinRequest::PlayerId);
    ASSERT_NE(bobs, waiting.end());
    ASSERT_TRUE(Await(ann->Teams()->ApproveJoinRequest(*bobs)));
    RunFor(2s);
    ASSERT_EQ(MyTeam()->Roster.size(), 1u) << "this phone has not heard that the team is full";

    TapOn(*Find("acceptButton", *RequestRow("Charlotte")));
    ASSERT_TRUE(RunUntil([this] { return Sent("ApproveInvite") == 2; }));
    ExpectTold(Loc::alize("team_refused_approve_full", {{"playerName", "Charlotte"}}),
               "teams-refused-filled-elsewhere");
    EXPECT_TRUE(Undecided("Charlotte")) << "the refused request can be decided again";
    Backend().ClearFaults();
    ASSERT_TRUE(Await(ServiceLocator::Teams->Service()->RefreshMyTeam()));
    EXPECT_TRUE(MyTeam()->GetMember(bob));
    EXPECT_EQ(MyTeam()->GetMember(cat), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, TeamLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);
INSTANTIATE_TEST_SUITE_P(Languages, TeamOfTwoLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
