/*
 * Reads live operations from a start-up answer and checks which instances are kept, when they run
 * and what becomes of their messages. Instances are built as JSON by the fixture's helpers;
 * Started wraps them in a catalogue and passes it to Init, after which the tests ask the manager
 * by time or by id. Reading also has an effect outside the manager: messages land in the global
 * ServiceLocator::MOTDs, so several tests check that as well as the catalogue. One test goes
 * through a whole SocialManager instead, to cover the start-up being read again.
 */
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "content/motd/MOTDManager.h"
#include "player/Player.h"
#include "services/social/LiveOpsManager.h"
#include "support/LoopbackServer.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Time stands still at 1500 seconds, the middle of the window that Instance gives by default, so
// such an instance is active until a test moves Now. The manager asks the clock at each query, so
// a new value counts without another Init.
class StoppedClock final : public ITimeProvider {
public:
    DateTime GetGameTime() const override { return Now; }
    DateTime Now = FromUnixTime(1500);
};

class LiveOpsTest : public SocialTest {
protected:
    // Reading a message effect adds to the global message manager, so each test begins with a new
    // one; otherwise a message from one test would show up in the list another test compares.
    LiveOpsTest() { ServiceLocator::MOTDs.Emplace(); }

    /// A manager that was started with these instances.
    std::shared_ptr<LiveOpsManager> Started(const Json& events) {
        // Only the raw answer is filled, in the nesting that the manager looks for. Init must
        // succeed even when the list holds nothing but a faulty instance: a fault costs the
        // instance, not the catalogue.
        InitSocialResult answer;
        answer.RawResponse = {{"LiveOpsInit", {{"Catalog", {{"LiveOpsEvents", events}}}}}};
        auto manager = std::make_shared<LiveOpsManager>();
        EXPECT_TRUE(Await(manager->Init(*_social, answer, _clock)));
        return manager;
    }

    // The effects are plain Json, so a test can pass null where a list belongs. The default
    // window, 1000 to 2000, lies around the stopped clock's 1500.
    static Json Instance(int64_t id, Json effects, int64_t startsOn = 1000, int64_t endsOn = 2000) {
        return {{"UniqueId", id},
                {"StartsOn", startsOn},
                {"EndsOn", endsOn},
                {"TemplateName", "weekend"},
                {"Configuration", {{"Effects", std::move(effects)}}}};
    }

    // The type is spelled with an "s" that the key of its settings lacks, and the reader wants
    // both as they stand here. Multiplier and actions are plain Json so that a test can pass
    // values that must be refused.
    static Json Points(Json multiplier, Json actions = Json::array({"*"})) {
        return {{"EffectType", "LeaguePointsModifier"},
                {"LeaguePointModifier", {{"Multiplier", std::move(multiplier)}, {"Actions", std::move(actions)}}}};
    }

    // The dates 5 and 6 and the id 1 must not come through: a message takes its window and its id
    // from the instance that carries it.
    static Json Message(std::string header) {
        return {{"EffectType", "MOTD"},
                {"MOTD",
                 {{"LiveDate", 5},
                  {"ExpiresDate", 6},
                  {"Id", 1},
                  {"Template", "Body"},
                  {"Header", std::move(header)},
                  {"Body", "b"}}}};
    }

    // The order is kept, so a comparison also checks the order in which the manager lists its
    // instances.
    static std::vector<int64_t> Ids(const std::vector<LiveOpsInstancePtr>& instances) {
        std::vector<int64_t> ids;
        for (const LiveOpsInstancePtr& instance : instances) {
            ids.push_back(instance->UniqueId);
        }
        return ids;
    }

    std::shared_ptr<StoppedClock> _clock = std::make_shared<StoppedClock>();
};

TEST_F(LiveOpsTest, TheServiceAnnouncesAWeekendOfMoreLeaguePoints) {
    const LiveOpsManager& liveOps = *_social->LiveOps();
    ASSERT_TRUE(liveOps.Enabled());
    ASSERT_EQ(liveOps.Catalog()->AllEvents.size(), 3);
    // Only the sum is checked, so the result does not depend on where the present time falls in
    // the three windows.
    EXPECT_EQ(liveOps.GetEndedEvents().size() + liveOps.GetCurrentActiveEvents().size() +
                  liveOps.GetUpcomingEvents().size(),
              3);
    const auto& effect = liveOps.Catalog()->AllEvents[1]->Effects.at(0);
    ASSERT_EQ(effect->EffectType, LiveOpsEffectType::LeaguePointsModifier);
    // A cast to a reference throws if the object is of another class, so this also checks that the
    // type tag and the class agree.
    const auto& points = dynamic_cast<const LeaguePointsModifierLiveOpsEffect&>(*effect);
    EXPECT_FLOAT_EQ(points.Multiplier, 1.5f);
    EXPECT_THAT(points.Actions, ElementsAre("*"));
}

TEST_F(LiveOpsTest, AnInstanceRunsFromItsStartToJustBeforeItsEnd) {
    const auto liveOps = Started(Json::array({Instance(0, Json::array({Points(1.01)}))}));
    // The window includes its start and excludes its end. For 1000 to 2000, the time 999 is
    // upcoming, 1000 and 1999 are active, and 2000 has already ended.
    const struct {
        int64_t now;
        std::vector<int64_t> upcoming, active, ended;
    } times[] = {{999, {0}, {}, {}}, {1000, {}, {0}, {}}, {1999, {}, {0}, {}}, {2000, {}, {}, {0}}};
    for (const auto& time : times) {
        _clock->Now = FromUnixTime(time.now);
        EXPECT_EQ(Ids(liveOps->GetUpcomingEvents()), time.upcoming) << time.now;
        EXPECT_EQ(Ids(liveOps->GetCurrentActiveEvents()), time.active) << time.now;
        EXPECT_EQ(Ids(liveOps->GetEndedEvents()), time.ended) << time.now;
    }
    // The loop left the clock at 2000, exactly the end, so nothing remains. Id 0 is an id like any
    // other; one that no instance has gives null.
    EXPECT_EQ(liveOps->GetLiveOpsInstanceById(0)->TimeRemainingToEnd(), TimeSpan::FromSeconds(0));
    EXPECT_EQ(liveOps->GetLiveOpsInstanceById(1), nullptr);
}

TEST_F(LiveOpsTest, AFaultyEffectDropsItsWholeInstance) {
    Json noId = Instance(9, Json::array());
    noId.erase("UniqueId");
    // A start of 1000.5 is not rounded: a time that is no whole number counts as no start time at
    // all.
    Json fractionalStart = Instance(10, Json::array());
    fractionalStart["StartsOn"] = 1000.5;
    const struct {
        const char* what;
        Json instance;
        std::string error;
    } faults[] = {
        {"no id", noId, "No unique id for event"},
        {"a start with a fraction", fractionalStart, "No start time for event"},
        {"a multiplier of 1", Instance(1, Json::array({Points(1)})), "had a bad multiplier 1"},
        {"no actions", Instance(2, Json::array({Points(2, Json::array())})), "had an empty actions list"},
        {"an empty action", Instance(3, Json::array({Points(2, Json::array({""}))})), "action wasn't a string"},
        {"the type's misspelling", Instance(4, Json::array({{{"EffectType", "LeaguePointModifier"}}})),
         "unknown effect type"},
        {"a message, then a fault", Instance(5, Json::array({Message("lost"), Points(0.5)})), "bad multiplier"},
        {"no effects", Instance(6, nullptr), "no effects"},
    };
    // Each fault gets a manager of its own, so the empty catalogue and the logged error can be put
    // down to that one instance.
    for (const auto& fault : faults) {
        const auto liveOps = Started(Json::array({fault.instance}));
        EXPECT_THAT(liveOps->Catalog()->AllEvents, IsEmpty()) << fault.what;
        EXPECT_TRUE(TookError(fault.error)) << fault.what;
        (void)TookError("");
    }
    EXPECT_THAT(ServiceLocator::MOTDs->GetRelevantMOTDs(), IsEmpty()) << "An instance read in part adds nothing";

    // An empty list is not the same as the null in the last fault: null is refused, while a list
    // with nothing in it makes a valid instance.
    const auto empty = Started(Json::array({Instance(0, Json::array())}));
    EXPECT_EQ(empty->Catalog()->AllEvents.size(), 1) << "An instance without effects is kept";
}

TEST_F(LiveOpsTest, AMessageRunsInItsInstancesWindowAndALaterTwinReplacesTheInstance) {
    // The message shows by the game's own clock, so its window is around that.
    const int64_t now = ToUnixSeconds(ServiceLocator::Time->GameTime());
    // Puts the install an hour back, well before the message's window opens at now - 60.
    GameState::Player->Record().mutable_install_date()->set_seconds(now - 3600);
    // Id 42 comes twice with 7 between. The later 42 takes over the first one's slot, giving 42,
    // 7; dropping the first and appending the second would give 7, 42.
    const auto liveOps =
        Started(Json::array({Instance(42, Json::array({Message("first")}), now - 60, now + 600),
                             Instance(7, Json::array()), Instance(42, Json::array({Points(2.0)}), now, now + 900)}));
    EXPECT_EQ(Ids(liveOps->Catalog()->AllEvents), (std::vector<int64_t>{42, 7})) << "In the first one's place";
    EXPECT_EQ(liveOps->GetLiveOpsInstanceById(42)->StartsOn, FromUnixTime(now));

    // The first 42 handed over its message before its twin replaced it, so the message keeps the
    // first window, now - 60 to now + 600, although the instance in the catalogue now starts at
    // now.
    const std::vector<MOTD> messages = ServiceLocator::MOTDs->GetRelevantMOTDs();
    ASSERT_EQ(messages.size(), 1) << "Added while the catalogue was read";
    EXPECT_EQ(messages[0].Id, 42 + MOTDLiveOpsEffect::LiveOpsMotdOffset);
    EXPECT_EQ(messages[0].LiveDate, FromUnixTime(now - 60));
    EXPECT_EQ(messages[0].ExpiresDate, FromUnixTime(now + 600));
    EXPECT_EQ(messages[0].Header, "first");
}

// The day's messages are read afresh as the day turns: an operation's message comes back with the new day's start-up,
// once, and with the day before's operations when the service does not answer it.
TEST_F(LiveOpsTest, AMessageStaysWithItsOperationWhenTheNewDaysStartUpIsNotAnswered) {
    const int64_t now = ToUnixSeconds(ServiceLocator::Time->GameTime());
    GameState::Player->Record().mutable_install_date()->set_seconds(now - 3600);
    // A start-up answer with a profile that is accepted and one instance open from a minute ago
    // until a day ahead, so its message is current throughout the test.
    const Json startUp = {
        {"Successful", true},
        {"CurrentPlayer", {{"PlayerId", 7}, {"AppId", 98}, {"ScreenName", "A"}, {"AvatarUrl", "Avatar:Fox"}}},
        {"LiveOpsInit",
         {{"Catalog",
           {{"LiveOpsEvents",
             Json::array({Instance(42, Json::array({Message("weekend")}), now - 60, now + 86400)})}}}}}};
    LoopbackServer server;
    UseServicesAt(server.Url());
    // The handler holds this by reference and reads it at each request, so the test can turn the
    // service's answer around between two start-ups.
    bool answers = true;
    server.Handle([&](const LoopbackServer::Request& request) {
        if (request.Target.find("Action=Init") == std::string::npos) {
            return LoopbackServer::Reply{.Body = "{}"};
        }
        return LoopbackServer::Reply{.Body = answers ? startUp.dump() : R"({"Successful":false,"ErrorCode":1002})"};
    });
    const auto root = std::make_shared<SocialManager>();
    ASSERT_TRUE(Await(root->Init(SocialArgsFor(_me))).Successful);
    const auto headers = [] {
        std::vector<std::string> shown;
        for (const MOTD& message : ServiceLocator::MOTDs->GetRelevantMOTDs()) {
            shown.push_back(message.Header);
        }
        return shown;
    };
    ASSERT_THAT(headers(), ElementsAre("weekend"));

    // The order matters: the refused round can only bring the message back from the operations
    // that the answered one left behind.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "not answered");
        // The old messages are gone from here on, so whatever is shown below was added by reading
        // the start-up again. A message added twice would fail too, as exactly one header is
        // expected.
        ServiceLocator::MOTDs.Emplace(); // the new day's messages, read before its start-up
        answers = answered;
        EXPECT_EQ(Await(root->ReadStartUpAgain(SocialArgsFor(_me).Progress)), answered);
        EXPECT_THAT(headers(), ElementsAre("weekend"));
        EXPECT_TRUE(root->LiveOps()->GetLiveOpsInstanceById(42));
    }
}

TEST_F(LiveOpsTest, WithoutACatalogueThereIsNothing) {
    auto liveOps = std::make_shared<LiveOpsManager>();
    // The answer holds no catalogue, so Init reports false. The manager must still take questions
    // afterwards, with empty lists and null for answers.
    EXPECT_FALSE(Await(liveOps->Init(*_social, InitSocialResult{}, _clock)));
    EXPECT_FALSE(liveOps->Enabled());
    EXPECT_THAT(liveOps->GetCurrentActiveEvents(), IsEmpty());
    EXPECT_EQ(liveOps->GetLiveOpsInstanceById(0), nullptr);
}

} // namespace
} // namespace glimmer::test
