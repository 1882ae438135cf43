#include "support/game/GameDriver.h"

#include "app/MainGame.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/startup/StartupActions.h"
#include "commands/account/FlagCommands.h"
#include "common/DeploymentSettings.h"
#include "common/Json.h"
#include "common/ProtoJson.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Flows.h"
#include "engine/core/Paths.h"
#include "player/Player.h"
#include "services/account/StorageDrivers.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/TestContent.h"
#include "support/game/Tutorial.h"
#include "ui/boot/MainLoadingScreen.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/offers/ProgressiveIAPDialog.h"

#include <algorithm>

namespace glimmer::test {
namespace {

/// What the game writes as errors in the ordinary course of things.
constexpr std::string_view RoutineErrors[] = {"Non-release build, player identified"};

bool HasStarted() {
    return MainGame::Instance && !GameSession::Restarting();
}

/// A restart loads the player anew, frames before the first screen.
/// A year that no test reaches.
constexpr std::int64_t FarFuture = 253'402'300'799;

/// The lobby's own offer that comes before the planner's cool-down, held back as if it had been shown just now.
void HoldBackAutomaticOffers(Player& player) {
    (*player.Record().mutable_client_timers())[ProgressiveIAPDialog::AutoPromptTimerKey] = FarFuture;
}

Task<> ArrangeEachPlayer(bool skipsTutorial, bool allowsInterstitials) {
    for (std::shared_ptr<Player> known;;) {
        co_await WaitUntil([&known] { return GameState::Player && GameState::Player.Shared() != known; });
        known = GameState::Player.Shared();
        if (skipsTutorial) {
            SkipTutorial(*known);
        }
        if (!allowsInterstitials) {
            HoldBackAutomaticOffers(*known);
        }
    }
}

void FinishRequests() {
    if (!PumpUntil([] { return !PendingIo::Any(); })) {
        throw std::runtime_error("A request never ended");
    }
}

} // namespace

/// Changes each content library as soon as it is open, which is at least a frame before start-up loads the player. It
/// stands for the deployment's content, so it outlasts the restarts that the game makes of itself, as after six and a
/// half days open, and ends with the process that the driver kills.
class GameDriver::ContentPatcher final : public Object {
public:
    void Add(const std::vector<std::string>& templates) {
        _patches.push_back(templates);
        if (_patched) {
            TestContent::Apply(*_patched, templates);
        }
    }

    /// Looks each frame in a frame of its own: a wait that it awaited would be a flow of the run, which a restart ends.
    Task<> Watch() {
        co_await LastsTheProcess();
        for (;;) {
            const auto& library = ServiceLocator::GlobalEntityTemplateManager;
            if (library && library->Index() && library.Get() != _patched.Get()) {
                _patched = library.Get();
                for (const auto& templates : _patches) {
                    TestContent::Apply(*_patched, templates);
                }
            }
            co_await NextFrame();
        }
    }

private:
    std::vector<std::vector<std::string>> _patches;
    Ref<EntityTemplateManager> _patched;
};

GameDriver::GameDriver(Sandbox& sandbox, backend::BackendOptions options, BackendPlace place)
    : _surroundings(sandbox), _content(std::make_shared<ContentPatcher>()) {
    const std::filesystem::path backendFolder = sandbox.Folder() / "backend";
    options = WithBudgetsForTheSteppedClock(std::move(options));
    if (place == BackendPlace::OwnProcess) {
        _backendProcess = std::make_unique<BackendProcess>(backendFolder, options);
    } else {
        _backend = std::make_unique<TestBackend>(backendFolder, std::move(options));
    }
    UseDevice("phone");
}

GameDriver::~GameDriver() {
    Kill();
    DeploymentSettings::Reset();
}

void GameDriver::Start() {
    Launch();
    WaitUntilLoaded();
}

void GameDriver::Launch() {
    if (_isRunning) {
        throw std::logic_error("The game is already running");
    }
    Kill();
    _isRunning = true;
    BootstrapDependencyAction::IsInitialAppLoad = true;
    WrapErrors(_content->Watch());
    if (!_isNewcomer || !_allowsInterstitials) {
        WrapErrors(ArrangeEachPlayer(!_isNewcomer, _allowsInterstitials));
    }
    InterstitialPlanner::LastPromptTime =
        _allowsInterstitials ? std::numeric_limits<float>::lowest() : std::numeric_limits<double>::max();
    MainGame::Launch();
}

void GameDriver::WaitUntilLoaded() {
    RunStartupUntil([] { return !MainGame::Instance->LoadingScreen().ActiveSelf(); });
}

void GameDriver::RunStartupUntil(const std::function<bool()>& condition) {
    const bool ended = RunUntil([&] { return HasStarted() && (MainGame::Instance->IsPanicked() || condition()); });
    for (const std::string_view error : RoutineErrors) {
        _surroundings.TakeErrors(error);
    }
    if (!ended || MainGame::Instance->IsPanicked()) {
        RunFrames();
        throw std::runtime_error("The game did not start. The screen says:\n" + VisibleText());
    }
}

void GameDriver::Quit() {
    if (_isRunning) {
        Engine::WindDown();
        FinishRequests();
        Kill();
    }
}

void GameDriver::Kill() {
    Engine::Reset();
    ServiceLocator::Reset();
    _isRunning = false;
}

void GameDriver::SaveASecondAgo() {
    Await(Enqueue(DummyCommand::Create())); // A forced save writes only a changed player.
    ServiceLocator::SimulationManager->ForceSave();
    // Where time alone had written the change already, the forced save found nothing new and stays forced until the
    // next change, which it would write at once, whatever the change: this one takes it up. Otherwise this one waits
    // for the timed save, as the test's change will. A game that the save stopped takes none.
    WrapErrors(Enqueue(DummyCommand::Create()));
    RunFor(1s);
}

void GameDriver::LetTheTimedSaveFallDue() {
    Await(Enqueue(DummyCommand::Create())); // A forced save writes only a changed player.
    ServiceLocator::SimulationManager->ForceSave();
    Jump(11s);
}

void GameDriver::KillAMillisecondLater() {
    Jump(1ms);
    Kill();
}

void GameDriver::KeepTheCloudCopyASecondOld() {
    InjectFault("/Blobs", backend::Fault::Refuse);
}

void GameDriver::Relaunch(Seconds timeAway) {
    Quit();
    Clock::Advance(timeAway.count());
    Start();
}

void GameDriver::Suspend(Seconds timeAway) {
    Application::SetPaused(true);
    FinishRequests();
    Clock::Advance(timeAway.count());
    Application::SetPaused(false);
    Jump(0s);
}

std::filesystem::path GameDriver::FolderOf(std::string_view device) const {
    return _surroundings.Folder() / "devices" / device;
}

void GameDriver::UseDevice(std::string_view name) {
    Quit();
    Paths::SetDataFolder(FolderOf(name));
}

void GameDriver::SwitchTo(std::string_view device) {
    UseDevice(device);
    Start();
}

void GameDriver::ShareAccountWith(std::string_view device) {
    const std::filesystem::path identity = PersistentDataPathStorageDriver::IdentityFile();
    const std::filesystem::path copy = FolderOf(device) / identity.lexically_relative(Paths::DataFolder());
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(identity, copy, std::filesystem::copy_options::overwrite_existing);
}

void GameDriver::UseContent(const std::vector<std::string>& templates) {
    _content->Add(templates);
}

void GameDriver::SetVariant(std::string_view experiment, int variant) {
    Json patch;
    patch["RemoteConfig"][std::string(experiment)] = variant;
    Tell([text = patch.dump()](auto& backend) { backend.PatchDiscovery(text); });
}

void GameDriver::InjectFault(const std::string& pattern, backend::Fault fault, int times) {
    Tell([&](auto& backend) { backend.InjectFault(pattern, fault, times); });
}

void GameDriver::ClearFaults() {
    Tell([](auto& backend) { backend.ClearFaults(); });
}

void GameDriver::SetLatency(std::chrono::milliseconds latency) {
    Tell([latency](auto& backend) { backend.SetLatency(latency); });
}

void GameDriver::DropChatSockets() {
    Tell([](auto& backend) { backend.DropChatSockets(); });
}

void GameDriver::KeepFeaturesOff(std::initializer_list<std::string_view> except) {
    for (const std::string_view experiment : DeployedFeatures) {
        if (std::ranges::find(except, experiment) == except.end()) {
            SetVariant(experiment, 0);
        }
    }
}

void GameDriver::OpenEveryFeature() {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 30}})");
}

void GameDriver::TurnEveryFeatureOn() {
    constexpr std::pair<const char*, int> EveryFeature[] = {{"feature_race_mode", 1},
                                                            {"temple", 1},
                                                            {"pick_prize", 1},
                                                            {"decoration_metagame", 1},
                                                            {"piggy_bank", 1},
                                                            {"rewarded_app", 1},
                                                            {"feature_skip_its", 1},
                                                            {"game_finished_roulette", 1},
                                                            {"prize_wheel_game_won", 1},
                                                            {"roulette_shop", 2},
                                                            {"daily_bonus_rv_ladder", 1},
                                                            {"promo_preview", 1},
                                                            {"freecash", 1},
                                                            {"replay_turn", 1},
                                                            {"turn_reward", 1},
                                                            {"extra_letter_power_up", 1},
                                                            {"roll_button", 1},
                                                            {"match_start_animation", 1},
                                                            {"free_swap_badge", 1},
                                                            {"gem_swap_repeat", 1},
                                                            {"ftue_inf_swap", 1},
                                                            {"ftue_rewards", 1},
                                                            {"extra_letter_x_matches_free", 1},
                                                            {"daily_challenge_meta", 1},
                                                            {"quibbo_variant", 1},
                                                            {"mrec_ads", 1}};
    for (const auto& [experiment, variant] : EveryFeature) {
        SetVariant(experiment, variant);
    }
}

void GameDriver::UseDeveloperBuild() {
    DeploymentSettings settings = DeploymentSettings::Current();
    settings.IsReleaseBuild = false;
    DeploymentSettings::SetCurrent(std::move(settings));
}

TestBackend& GameDriver::Backend() {
    if (!_backend) {
        throw std::logic_error("The backend runs in a process of its own");
    }
    return *_backend;
}

void GameDriver::GivePlayer(std::string_view json) {
    const bool wasRunning = _isRunning;
    if (!wasRunning) {
        Launch();
        RunStartupUntil([] { return bool(GameState::Player); });
    }
    GameState::Player->Record().MergeFrom(ParseProtoJson<game::Player>(json));
    Await(Enqueue(DummyCommand::Create())); // Only a command marks the player as changed.
    if (!wasRunning) {
        Quit();
    }
}

} // namespace glimmer::test
