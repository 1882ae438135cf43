#pragma once

#include "engine/core/Waits.h"
#include "support/Sandbox.h"
#include "support/game/BackendProcess.h"
#include "support/game/TestBackend.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// The experiments and remote values through which the deployment turns on the features that put something of their
/// own into the lobby, a match or its end. A test that needs a quieter game pins them off (`KeepFeaturesOff`).
inline constexpr std::array DeployedFeatures{"feature_race_mode",
                                             "temple",
                                             "pick_prize",
                                             "decoration_metagame",
                                             "piggy_bank",
                                             "rewarded_app",
                                             "feature_skip_its",
                                             "game_finished_roulette",
                                             "prize_wheel_game_won",
                                             "roulette_shop",
                                             "daily_bonus_rv_ladder",
                                             "promo_preview",
                                             "freecash",
                                             "replay_turn",
                                             "turn_reward",
                                             "extra_letter_power_up",
                                             "roll_button",
                                             "match_start_animation",
                                             "free_swap_badge",
                                             "gem_swap_repeat",
                                             "ftue_inf_swap",
                                             "ftue_rewards",
                                             "extra_letter_x_matches_free",
                                             "daily_challenge_meta",
                                             "quibbo_variant",
                                             "mrec_ads",
                                             "tile_meta_chest_02",
                                             "dj_match_end_prompt",
                                             "dj_adoption",
                                             "daily_challenge_addons",
                                             "subscriptions",
                                             "itt_interrupt",
                                             "itt_interrupt_reward",
                                             "remove_ads_bundle",
                                             "iap_prize_wheel",
                                             "doriz_bonus_event"};

/// Runs the real game, from its first scene, against a real backend on the stepped clock. It needs no test framework:
/// whatever goes wrong throws. One copy of the game runs at a time.
class GameDriver {
public:
    /// Where the backend runs. In a process of its own, as the real game's does, a measure of this process leaves it
    /// out, it outlives a crash of this process, and `Backend()` is out of reach: the faults and variants below reach
    /// it wherever it runs.
    enum class BackendPlace { InProcess, OwnProcess };

    /// The game is not running yet, so that the world can be arranged first. The device is "phone". The backend's
    /// request budgets are lifted, as the stepped clock sends far faster than a player; a patch in the options that
    /// names them sets them again.
    explicit GameDriver(Sandbox& sandbox, backend::BackendOptions options = {},
                        BackendPlace place = BackendPlace::InProcess);
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;
    ~GameDriver();

    // Running

    /// Launches the game and waits until it can be played.
    void Start();
    /// Only launches it, for a start-up that is to be watched or to fail.
    void Launch();
    /// Runs until the loading screen has gone, after a launch or a restart. Throws if the game panics instead.
    void WaitUntilLoaded();
    /// As closing the window: the game saves.
    void Quit();
    /// As a crash: what is not saved is lost.
    void Kill();
    /// Writes the device now and lets a second pass, so that the next save that time alone brings is nine seconds
    /// away: what is then changed reaches the device only if the change itself has it saved.
    void SaveASecondAgo();
    /// Writes the device now and lets the time of the next timed save go by in one frame, with nothing new to write:
    /// the next change is written at once and by itself, as one after a quiet spell is, and what follows it in later
    /// batches waits ten seconds for the next save. A kill a millisecond after a deed so shows a payment saved apart.
    void LetTheTimedSaveFallDue();
    /// As a crash a millisecond from now, long before time alone would bring a save.
    void KillAMillisecondLater();
    /// Has the cloud take no save from now on until `ClearFaults`, so that the device's save is the newer one at the
    /// next start. A kill without a frame first (`Kill`) leaves the clock where the last save stamped its copies: a
    /// cloud copy of the same instant would be taken for the newer.
    void KeepTheCloudCopyASecondOld();
    /// Quits, lets time pass, and starts again.
    void Relaunch(Seconds timeAway = 0s);
    /// Sends the game to the background for a while. After a long while it restarts: wait until it has loaded.
    void Suspend(Seconds timeAway);
    bool IsRunning() const { return _isRunning; }

    // Devices

    /// Quits, and goes over to the named device. One not used before is a new install, and so another player.
    void UseDevice(std::string_view name);
    void SwitchTo(std::string_view device);
    /// Makes the named device one of the current player's own, without a save.
    void ShareAccountWith(std::string_view device);
    /// The data folder of the named device.
    std::filesystem::path FolderOf(std::string_view device) const;

    // Arranging. These hold from the next start on.

    /// Bends the content as `TestContent` does. It also changes a running game's.
    void UseContent(const std::vector<std::string>& templates);
    void SetVariant(std::string_view experiment, int variant);
    /// A test deployment without the deployed features (`DeployedFeatures`), but for those that the test names.
    void KeepFeaturesOff(std::initializer_list<std::string_view> except = {});
    /// Makes the player one who has played long enough for every feature that unlocks by games played.
    void OpenEveryFeature();
    /// Puts the player in the variant of each experiment that turns a feature of the lobby on.
    void TurnEveryFeatureOn();
    /// Leaves the player as the game makes it. Otherwise every player is past the first matches, the tutorial scripts
    /// and the announcements of features.
    void PlayAsNewcomer() { _isNewcomer = true; }
    /// Lets the planner interrupt play with its prompts and interstitials. Otherwise its cool-down never ends and the
    /// progressive offer is held back, so that of the lobby's automatic prompts only subscriber rewards can come.
    void AllowInterstitials() { _allowsInterstitials = true; }
    /// As `--dev`, for the game; the backend has an option of its own.
    static void UseDeveloperBuild();

    /// Merges a record in JSON into the player. While the game is not running it goes into the save, so that the next
    /// start-up finds a returning player in that state.
    void GivePlayer(std::string_view json);

    // Mishaps, as `LocalBackend`'s, wherever the backend runs.

    void InjectFault(const std::string& pattern, backend::Fault fault, int times = backend::LocalBackend::Always);
    void ClearFaults();
    void SetLatency(std::chrono::milliseconds latency);
    void DropChatSockets();

    TestBackend& Backend();

private:
    /// Gives the backend, wherever it runs, to an order that either place takes.
    template <typename Order>
    void Tell(const Order& order) {
        if (_backendProcess) {
            order(*_backendProcess);
        } else {
            order(*_backend);
        }
    }

    class ContentPatcher;

    void RunStartupUntil(const std::function<bool()>& condition);

    Sandbox& _surroundings;
    std::unique_ptr<TestBackend> _backend;
    std::unique_ptr<BackendProcess> _backendProcess;
    std::shared_ptr<ContentPatcher> _content;
    bool _isRunning = false;
    bool _isNewcomer = false;
    bool _allowsInterstitials = false;
};

} // namespace glimmer::test
