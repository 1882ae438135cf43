/*
 * Shows a player badge wired to plain labels and checks what it displays for other players, bots
 * and the player's own profile. Tests either hand a profile to Setup, or call SetupAsMe and then
 * change the profile through UpdateMyProfile, after which the badge must refresh by itself.
 * Picture, crown, league frame and streak also depend on experiment variants, feature content and
 * the player's plan, which the tests switch between set-ups. The social service is offline
 * throughout.
 */
#include "base/GameState.h"
#include "commands/economy/ResourceCommands.h"
#include "common/DateTime.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "support/Finger.h"
#include "support/game/Widgets.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer::test {
namespace {

class ProfileWidget : public UITest {
protected:
    ProfileWidget() {
        UseOfflineSocial();
        // The name and xp labels are wired into the badge. The count label and the look switch are
        // not: the streak test hands them to SetWinStreak itself.
        _widget = ShowLayout(WithWidgets(R"(Item {
            PlayerBadge { showLevel: true; nameText: name; xpTextLabel: xp }
            Label { id: name } Label { id: xp } Label { id: count } StateSwitch { id: look; cases: ({ A: [], B: [], empty: [] }) }
        })"))
                      .GetComponentInChildren<PlayerProfileWidget>();
    }

    static std::string TextOf(const char* label) { return FindScript<TextLabel>(label).Text(); }
    // Gives "none" when the picture has no face, so a missing animal fails as a plain text
    // mismatch.
    static std::string Animal() {
        return Find("picture/face") ? Find("picture/face")->Get<std::string>("emoji") : "none";
    }
    static ProfileManager& Profiles() { return *ServiceLocator::Social->Profiles(); }

    Ref<PlayerProfileWidget> _widget;
};

TEST_F(ProfileWidget, ThePictureFollowsTheProfileAndStaysInsideTheAssets) {
    // The name shows without its "#12" tail, and the spaces around "Fox" do not matter.
    _widget->Setup(MakeProfile(21, "Maya#12", "Avatar: Fox "));
    EXPECT_EQ(TextOf("name"), "Maya");
    EXPECT_EQ(Animal(), "🦊");
    // A Ref turns false once its object is destroyed. Setting up the same profile again must keep
    // this very object instead of building a new picture.
    const Ref<GameObject> picture = Find("picture");
    _widget->Setup(MakeProfile(21, "Maya#12", "Avatar: Fox "));
    EXPECT_TRUE(picture);

    // For a bot the animal comes out of the file name, here Avatar_Bear, so the bear shows
    // although the service is offline.
    const auto bot = MakeProfile(22, "Otto", "https://a.example/icons/Avatar_Bear.png");
    bot->IsBot = true;
    _widget->Setup(bot);
    EXPECT_EQ(Animal(), "🐻");

    // Steps up the folders in an avatar name must end in a failed load. The picture keeps its
    // single child and the Doober asset does not appear.
    _widget->Setup(MakeProfile(23, "Eve", "Avatar:x/../../UI/Doober"));
    EXPECT_TRUE(TookError("Failed to load asset"));
    EXPECT_EQ(Find("picture")->Children().size(), 1u);
    EXPECT_FALSE(IsShowing("Doober"));

    // An id with no profile made for it gets the picture for unknown players.
    _widget->Setup(404);
    EXPECT_TRUE(IsShowing("unknownPicture"));
}

TEST_F(ProfileWidget, APictureThatCannotBeFetchedShowsTheSilhouetteInItsFrame) {
    // Offline, no picture at an address can be fetched.
    _widget->Setup(MakeProfile(25, "Zed", "https://a.example/zed.png"));
    EXPECT_TRUE(TookError("Failed to fetch texture from https://a.example/zed.png"));
    std::vector<std::string> shown;
    ForEachActive(*Find("picture"), [&](const GameObject& object) { shown.push_back(object.Name()); });
    // Other active parts of the picture are allowed; what matters is that the custom frame and the
    // silhouette show together.
    EXPECT_THAT(shown, testing::IsSupersetOf({"Avatar_Custom", "Avatar_Anon"}));
}

TEST_F(ProfileWidget, ItFollowsMyProfileUntilItShowsSomeoneElseOrGoes) {
    const auto rename = [](const char* name, const char* avatar) {
        // The new profile keeps my own PlayerId; only the name and the avatar change.
        Profiles().UpdateMyProfile(MakeProfile(Profiles().Me()->PlayerId, name, avatar));
    };
    rename("Ann", "Avatar:Cat");
    _widget->SetupAsMe();
    rename("Bea", "Avatar:Owl");
    EXPECT_EQ(TextOf("name") + Animal(), "Bea🦉");

    // Showing a local bot ends the following, so the rename to Cleo must leave Pip and his duck in
    // place.
    _widget->SetupAsLocalBot("Pip", "Duck");
    rename("Cleo", "Avatar:Dog");
    EXPECT_EQ(TextOf("name") + Animal(), "Pip🦆");

    _widget->SetupAsMe();
    // A subscription that outlived the badge would call into a destroyed widget at the next
    // profile update.
    _widget->DestroyImmediate();
    EXPECT_FALSE(Profiles().OnMyProfileUpdated.HasSubscribers());
}

// Each update of my profile sets the badge up again: it keeps one subscription, where each update doubled them and the
// next set the badge up as many times.
TEST_F(ProfileWidget, ItFollowsMyProfileThroughOneSubscriptionHoweverOftenItChanges) {
    _widget->SetupAsMe();
    // Counted after SetupAsMe, so it includes the badge's own subscription if there is one, along
    // with those of others. The check at the end is against this baseline and not a fixed number.
    const std::size_t plans = GameState::Player->SubscriptionStatusChanged.SubscriberCount();
    for (const char* name : {"Ann", "Bea", "Cleo", "Dot", "Eve"}) {
        Profiles().UpdateMyProfile(MakeProfile(Profiles().Me()->PlayerId, name, "Avatar:Cat"));
    }
    EXPECT_EQ(TextOf("name"), "Eve");
    // Doubling at each update would turn one subscription into 32 over the five names.
    EXPECT_EQ(Profiles().OnMyProfileUpdated.SubscriberCount(), 1u);
    EXPECT_EQ(GameState::Player->SubscriptionStatusChanged.SubscriberCount(), plans);
}

TEST_F(ProfileWidget, EverySeventhBotWearsACrownInTheExperiment) {
    const auto isCrowned = [this](std::int64_t id) {
        const auto bot = MakeProfile(id, "Bot", "Avatar:Bee");
        bot->IsBot = true;
        _widget->Setup(bot);
        return IsShowing("vipCrown");
    };
    // The id 14 is a multiple of seven, yet there is no crown until the variant is set; 15 stays
    // bare even then.
    EXPECT_FALSE(isCrowned(14));
    SetVariant("subscriptions", 1);
    EXPECT_TRUE(isCrowned(14));
    EXPECT_FALSE(isCrowned(15));
}

TEST_F(ProfileWidget, ALeagueFrameTakesThePlaceOfTheCrownOnceLeaguesAreOpen) {
    SetVariant("subscriptions", 1);
    const auto rival = MakeProfile(21, "Maya", "Avatar:Fox");
    // The statistics are optional, so emplace creates them before the flag is set.
    rival->PlayerStatistics.emplace().set_is_vip(true);
    // Sums up the badge in one string: the state of the league frame, or "plain" or "none" without
    // one, with "+crown" added when the crown shows. A league frame and a crown together would
    // read "Pro2+crown".
    const auto shown = [&](const char* league) {
        rival->CurrentLeague = league;
        _widget->Setup(rival);
        const std::string frame = IsShowing("leagueFrameContainer")
                                      ? FindScript<StateSwitch>("leagueFrameSwitch").State()
                                      : (IsShowing("defaultFrame") ? "plain" : "none");
        return frame + (IsShowing("vipCrown") ? "+crown" : "");
    };
    EXPECT_EQ(shown("Pro2"), "plain+crown") << "leagues are locked";

    UseContent({R"({"entityTemplateId": "e_feature_leagues", "components": {"feature": {"requirements": null}}})"});
    EXPECT_EQ(shown("Pro2"), "Pro2");
    EXPECT_EQ(shown(""), "plain+crown");
    EXPECT_EQ(shown("Diamond"), "plain+crown") << "a league that has no frame keeps the ring";
    EXPECT_EQ(shown("Champion"), "Champion");

    // A bot of the device's own wears the frame of my league, as do I.
    const auto me = MakeProfile(Profiles().Me()->PlayerId, "Ann", "Avatar:Cat");
    me->CurrentLeague = "Rookie3";
    Profiles().UpdateMyProfile(me);
    // The bot is given no league of its own; Rookie3 comes from my profile, which was updated just
    // before.
    _widget->SetupAsLocalBot("Pip", "Duck");
    EXPECT_EQ(FindScript<StateSwitch>("leagueFrameSwitch").State(), "Rookie3");
    EXPECT_TRUE(IsShowing("leagueFrameContainer"));
    // The rival's league is still "Champion" from the last call, so the Rookie3 found after
    // SetupAsMe cannot be left over from the bot.
    _widget->Setup(rival);
    _widget->SetupAsMe();
    EXPECT_TRUE(IsShowing("leagueFrameContainer"));
    EXPECT_EQ(FindScript<StateSwitch>("leagueFrameSwitch").State(), "Rookie3");
}

// My crown follows a plan that comes while my badge shows, and my league's frame keeps its place then too.
TEST_F(ProfileWidget, APlanThatComesWhileMyBadgeShowsCrownsItUnlessMyLeaguesFrameIsOn) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues", "components": {"feature": {"requirements": null}}})"});
    const auto inLeague = [](const char* league) {
        const auto me = MakeProfile(GameState::Player->Id(), "Ann", "Avatar:Cat");
        me->CurrentLeague = league;
        Profiles().UpdateMyProfile(me);
    };
    inLeague("Rookie3");
    _widget->SetupAsMe();
    ASSERT_TRUE(IsShowing("leagueFrameContainer"));
    // No set-up follows, so the badge has to react to the change of plan by itself.
    GameState::Player->SetGratis(true, DateTime::UtcNow());
    EXPECT_FALSE(IsShowing("vipCrown")) << "the frame takes the crown's place";

    // The plan still holds, so leaving the league brings out the crown that the frame had
    // displaced.
    inLeague("");
    EXPECT_TRUE(IsShowing("vipCrown"));
    inLeague("Rookie3");
    EXPECT_FALSE(IsShowing("vipCrown"));
    // The plan ends behind the frame and the league is left without one. The crown at the end can
    // then come only from the plan that is granted last.
    GameState::Player->SetGratis(false, DateTime::UtcNow());
    inLeague("");
    GameState::Player->SetGratis(true, DateTime::UtcNow());
    EXPECT_TRUE(IsShowing("vipCrown"));
}

TEST_F(ProfileWidget, TheStreakShowsOnceUnlockedAndAnticipatesTheMatch) {
    const auto rival = MakeProfile(21, "Maya", "Avatar:Fox");
    rival->PlayerStatistics.emplace().set_current_win_streak(2);
    _widget->Setup(rival);
    auto& count = FindScript<TextLabel>("count");
    auto& look = FindScript<StateSwitch>("look");
    const auto shown = [&](bool overrideStreak, bool won) {
        // One label serves for both label arguments, which is enough to read the number and
        // whether it shows.
        _widget->SetWinStreak(overrideStreak, won, &count, &count, &look);
        return count.ActiveSelf() ? count.Text() + look.State() : "hidden";
    };
    EXPECT_EQ(shown(false, false), "hidden");

    // The null requirements unlock the streak. The tuning gives look A to streaks of 1 and 2, and
    // look B from 3 upwards, as that entry has no maximum.
    UseContent(
        {R"({"entityTemplateId": "e_feature_keep_streak", "components": {"feature": {"requirements": null}}})",
         R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"keepStreakTuning": [{"costs": [
                    {"minStreak": 1, "maxStreak": 2, "streakStateSwitch": "A"}, {"minStreak": 3, "streakStateSwitch": "B"}]}]}}})"});
    EXPECT_EQ(shown(false, false), "2A");
    // The override shows the streak as the match would leave it: a win turns 2 into 3, which falls
    // under B, and a loss turns it into 0, which no entry covers.
    EXPECT_EQ(shown(true, true), "3B");
    EXPECT_EQ(shown(true, false), "0empty");
}

TEST_F(ProfileWidget, TheExperienceBarRunsFullBeforeTheLevelChanges) {
    _widget->UpdateXpProgressBar();
    EXPECT_THAT(TextOf("xp"), testing::MatchesRegex("0/[0-9,]+ XP"));
    // Cuts the "0/" in front and the " XP" behind, five characters in all: "0/50 XP" would leave
    // "50".
    const std::string needed = TextOf("xp").substr(2, TextOf("xp").size() - 5);
    // One more than the level needs, so a level-up is due with a little left over.
    Run(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::Xp, .Amount = std::stoi(needed) + 1, .Source = "test"}));

    const Task<> filling = _widget->AnimateProgressBar(true);
    RunFor(0.6s);
    EXPECT_EQ(_widget->GetProgressFill(), 1);
    // The full bar is held for a moment before the level-up that follows it.
    EXPECT_FALSE(filling.IsCompleted());
    RunFor(0.5s);
    EXPECT_TRUE(filling.IsCompleted());
    // The animation stops at the full bar of the old level. The call to UpdateXpProgressBar below
    // is what moves the label to 2 and leaves the ring almost empty.
    EXPECT_EQ(TextOf("xp"), fmt::format("{0}/{0} XP", needed));
    EXPECT_EQ(TextOf("levelLabel"), "1");

    _widget->UpdateXpProgressBar();
    EXPECT_EQ(TextOf("levelLabel"), "2");
    EXPECT_LT(Find("ringFill")->Get<float>("fill"), 0.1f);
}

} // namespace
} // namespace glimmer::test
