#include "support/game/JourneyTest.h"

#include "base/GameTime.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "services/account/UserAccountManager.h"
#include "services/storage/StorageManager.h"

#include <fmt/ranges.h>

namespace glimmer::test {
namespace {

/// Where the player stands on the device whose save is taken over.
enum class Standing { Idle, Playing };

/// One account on two devices, which take the save from each other in turn while the other is open. The device that
/// loses it hears of it where it stands, says so once, and is killed a tenth of a second after its message; then the
/// other starts. Every start must show every deed that a device showed as kept while it held the save, and none that
/// a device did after its save was taken over.
class TwoDevices : public JourneyTest, public testing::WithParamInterface<std::array<const char*, 2>> {
protected:
    static constexpr int CoinsADeedGrants = 100;

    TwoDevices() { KeepFeaturesOff(); }

    /// A deed that the device shows as kept: some coins and a mark, which time then brings to the device's save.
    void Keep(const std::string& deed) {
        Do(deed);
        _kept.push_back(deed);
        RunFor(11s);
    }

    /// The other device starts while this one is open, a while after the last deed here, and its start takes the
    /// storage session first of all.
    void TheOtherStarts(const char* device, Standing standing, Seconds after) {
        RunFor(after);
        const auto other = std::make_shared<StorageManager>();
        ASSERT_TRUE(Await(other->Init(ServiceLocator::UserAccountManager->Session(), /*useStorageSession=*/true)));
        const double takenOver = Clock::Realtime();
        if (standing == Standing::Playing) {
            const std::string deed = fmt::format("late {}", _late.size());
            Do(deed);
            _late.push_back(deed);
        }
        ASSERT_TRUE(RunUntil([] { return IsShowing("sessionPanicPopup"); }, 10s));
        _secondsToMessage.push_back(Clock::Realtime() - takenOver);
        EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);
        _sandbox.TakeErrors("Session became invalid. Preventing save back");
        Jump(100ms);
        Kill();
        SwitchTo(device);
    }

    void ExpectOneLineOfProgress() {
        for (const std::string& deed : _kept) {
            EXPECT_EQ(Player().GetFlag(deed), 1) << deed;
        }
        for (const std::string& deed : _late) {
            EXPECT_EQ(Player().GetFlag(deed), 0) << deed;
        }
        EXPECT_EQ(Player().GetCoins(GameTime::Now()), _coins + CoinsADeedGrants * static_cast<int>(_kept.size()));
    }

    int _coins = 0;
    std::vector<double> _secondsToMessage;

private:
    static void Do(const std::string& deed) {
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = CoinsADeedGrants, .Source = "test"}));
        Run(SetFlagCommand::Create({.FlagName = deed, .FlagValue = 1}));
    }

    std::vector<std::string> _kept;
    std::vector<std::string> _late;
};

TEST_P(TwoDevices, KeepOneLineOfProgressThroughEachTakeoverAndAKillAfterEachMessage) {
    const auto [first, second] = GetParam();
    UseDevice(first);
    Start();
    ShareAccountWith(second);
    _coins = Player().GetCoins(GameTime::Now());

    Keep("the first plays");
    TheOtherStarts(second, Standing::Idle, 0s); // signs in
    ExpectOneLineOfProgress();
    Keep("the second plays");
    TheOtherStarts(first, Standing::Playing, 1.7s); // restarts
    ExpectOneLineOfProgress();
    Keep("the first plays again");
    TheOtherStarts(second, Standing::Idle, 3.4s); // restarts
    ExpectOneLineOfProgress();
    Keep("the second plays again");
    TheOtherStarts(first, Standing::Playing, 5.1s); // starts again
    ExpectOneLineOfProgress();

    for (const double seconds : _secondsToMessage) {
        EXPECT_LE(seconds, 10);
    }
    RecordProperty("SecondsToMessage", fmt::format("{:.2f}", fmt::join(_secondsToMessage, " ")));
    fmt::print("Seconds from each takeover to its message: {:.2f}\n", fmt::join(_secondsToMessage, ", "));
}

INSTANTIATE_TEST_SUITE_P(, TwoDevices, testing::Values(std::array{"phone", "tablet"}, std::array{"tablet", "phone"}),
                         [](const testing::TestParamInfo<std::array<const char*, 2>>& info) {
                             return fmt::format("From{}",
                                                info.param[0] == std::string_view("phone") ? "Phone" : "Tablet");
                         });

} // namespace
} // namespace glimmer::test
