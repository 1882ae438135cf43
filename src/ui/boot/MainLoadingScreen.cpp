/*
 * Runs the game's start-up behind a loading display, or replays its progress for a fake load.
 * BeginLoad fills an executor with the start-up actions and awaits it, while Update drives that
 * same executor frame by frame and OnProgressCallback passes its progress to the labels and the
 * bar. A finished run sets `_doCleanUp`; Update then starts the fade, whose end drops the
 * executor. A real run that fails goes to the panic instead and leaves the screen up.
 */
#include "ui/boot/MainLoadingScreen.h"

#include "base/Environment.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/UserAccount.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/startup/DependencyExecutors.h"
#include "base/startup/StartupActions.h"
#include "common/ApplicationVersion.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Waits.h"
#include "services/trace/Trace.h"

namespace glimmer {
namespace {

constexpr float FadeOutSeconds = 1;
constexpr float PanelFadeSeconds = 0.25f;
// Twice the fade of 0.25 s, so the panel is fully shown, or fully gone, by the time the wait ends.
constexpr auto PanelWait = 500ms;
constexpr float ConfettiAlpha = 0.19f;
constexpr float LogoMoveSeconds = 0.7f;

// Asked for again on each Update: empty until there is an environment, then the version alone,
// then with the account's id once an account is known, as in "1.4.0 - 77".
std::string VersionLine() {
    if (!Environment::Current) {
        return "";
    }
    const std::string version = ToVersionString(Environment::Current->AppVersion.value());
    return GameState::GameAccount ? fmt::format("{} - {}", version, GameState::GameAccount->GameAccountId) : version;
}

// OnProgressCallback leaves the loading text as it stands until this holds, so no translation is
// looked up before the bootstrap action has succeeded.
bool HasBootstrapped(const DependencyExecutionResults& results) {
    return std::ranges::any_of(results.SuccessfulActions, [](const ActionPtr& action) {
        return action->Type() == typeid(BootstrapDependencyAction);
    });
}

// The parameters are taken by value because the coroutine's frame must keep them through the wait,
// after the callback that passed them has returned.
Task<> ShowNotice(Ref<MainLoadingScreen> screen, std::string title, std::string text) {
    if (screen) {
        co_await screen->DisplayLongOperation(std::move(title), std::move(text));
    }
}

} // namespace

GLIMMER_SCRIPT(MainLoadingScreen);

void MainLoadingScreen::Awake() {
    GetComponent<Animator>()->AnimationEvent.Subscribe(this, &MainLoadingScreen::OnAnimationEvent);
    // A compile of the content library on a development machine shows its notice here.
    EntityTemplateManager::MainObjectNotice = {
        .Show =
            [screen = Ref<MainLoadingScreen>(this)](std::string title, std::string text) {
                return ShowNotice(screen, std::move(title), std::move(text));
            },
        .Hide =
            [screen = Ref<MainLoadingScreen>(this)] {
                if (screen) {
                    WrapErrors(screen->HideLongOperation());
                }
            }};
}

void MainLoadingScreen::OnDestroy() {
    // The library would otherwise go on holding callbacks for a screen that is gone.
    EntityTemplateManager::MainObjectNotice = {};
}

void MainLoadingScreen::ShowAdLoadingText() {
    if (AdLoadingText) {
        AdLoadingText->SetActive(true);
    }
}

Task<bool> MainLoadingScreen::BeginLoad(bool isFakeLoad) {
    if (Executor && Executor->IsRunning()) {
        co_return false;
    }
    // A run may begin while the last one still fades. Left alive, that fade would end by dropping
    // the new executor and hiding the screen, and a leftover `_doCleanUp` would start a fade over
    // the new run.
    _fadeOut.Kill();
    _doCleanUp = false;
    SetAlpha(1);
    SetActive(true);
    if (AdLoadingText) {
        AdLoadingText->SetActive(isFakeLoad);
    }

    if (isFakeLoad) {
        Executor = std::make_shared<FakeDependencyExecutor>();
    } else {
        Executor = std::make_shared<ParallelDependencyExecutor>();
    }
    AddStartupActions(*Executor, isFakeLoad);
    const DependencyExecutionResults results =
        co_await Executor->Execute(Guarded(this, &MainLoadingScreen::OnProgressCallback));
    // A fake run fades out whatever its result, and skips the statistics and the panic of a real
    // one.
    if (isFakeLoad) {
        _doCleanUp = true;
    } else {
        LoadSequenceCompleted(results);
    }
    co_return results.ExecutionSucceeded;
}

Task<> MainLoadingScreen::EndFakeLoad(int delayMillis) {
    const auto fake = std::dynamic_pointer_cast<FakeDependencyExecutor>(Executor);
    return fake ? fake->EndFakeLoad(delayMillis) : CompletedTask();
}

void MainLoadingScreen::Update() {
    if (Executor) {
        Executor->Update();
    }
    if (VersionLabel) {
        VersionLabel->SetText(VersionLine());
    }
    // The flag is cleared as it is read, so a finished run starts one fade and not a new one on
    // every frame.
    if (std::exchange(_doCleanUp, false)) {
        FadeOut();
    }
}

void MainLoadingScreen::FadeOut() {
    _fadeOut = Tweens::Fade(*this, 0, FadeOutSeconds).OnComplete([this] {
        Executor = nullptr;
        SetActive(false);
    });
}

void MainLoadingScreen::OnProgressCallback(const BaseDependencyAction& actionStarted,
                                           const DependencyExecutionResults& resultsSoFar) {
    // Read afresh each time, as the player's language may arrive after the English that is packaged.
    if (LoadingText && HasBootstrapped(resultsSoFar)) {
        LoadingText->SetText(Loc::alize(LocalizationSheet::System, "loading_text_ellipsis"));
    }
    if (CurrentTaskLabel) {
        CurrentTaskLabel->SetText(actionStarted.GetDescription());
    }
    if (PercentProgress) {
        PercentProgress->SetText(Culture::Current().Percent(resultsSoFar.PercentageComplete()));
    }
    if (LoadingBar) {
        LoadingBar->SetValue(resultsSoFar.PercentageComplete());
    }
}

void MainLoadingScreen::LoadSequenceCompleted(const DependencyExecutionResults& results) {
    Trace::Log(fmt::format("Load sequence completed in {}ms", results.TotalTime().TotalMilliseconds()));
    Attribution::LogEvent(AdjustEvent::load_complete);
    // Whole seconds, cut and not rounded: 12.9 s is sent as 12.
    Stats::Count(StatsAction::load_complete, StatsProp::load_time,
                 static_cast<int>(results.TotalTime().TotalSeconds()));
    if (results.ExecutionSucceeded) {
        _doCleanUp = true;
    } else {
        GameRoot::Current->Panic(results.Failure);
    }
}

Task<> MainLoadingScreen::DisplayLongOperation(std::string title, std::string body) {
    LongOperationTitle->SetText(title);
    LongOperationBody->SetText(body);
    // Made transparent before it is activated, so that it does not flash up at its former alpha.
    LongOperationCanvasGroup->SetAlpha(0);
    LongOperationCanvasGroup->SetActive(true);
    Tweens::Fade(LongOperationCanvasGroup, 1, PanelFadeSeconds);
    co_await Delay(PanelWait);
}

Task<> MainLoadingScreen::HideLongOperation() {
    Tweens::Fade(LongOperationCanvasGroup, 0, PanelFadeSeconds);
    co_await Delay(PanelWait);
    LongOperationCanvasGroup->SetActive(false);
}

void MainLoadingScreen::OnAnimationEvent(const std::string& name) {
    if (name == "PopConfetti") {
        PopConfetti();
    } else if (name == "FadeConfetti") {
        FadeConfetti();
    } else if (name == "RaiseLogo") {
        RaiseLogo();
    } else if (name == "RaiseMiddleogo") {
        RaiseMiddleogo();
    }
}

void MainLoadingScreen::PopConfetti() {
    // Starts 0.4 s after the event and reaches the faint alpha of 0.19 at 0.9 s.
    Tweens::Fade(Confetti, ConfettiAlpha, 0.5f).SetDelay(0.4f);
}

void MainLoadingScreen::FadeConfetti() {
    Tweens::Fade(Confetti, 0, 0.2f);
}

void MainLoadingScreen::RaiseLogo() {
    // The target is a fixed position and not a step from the current one. OutBack carries the logo
    // a little past it and then back.
    Tweens::AnchoredPosition(MainLogo, {0, 200}, LogoMoveSeconds).SetEase(Ease::OutBack);
}

void MainLoadingScreen::RaiseMiddleogo() {
    Tweens::AnchoredPosition(MainLogo, {0, 50}, LogoMoveSeconds).SetEase(Ease::OutBack);
}

} // namespace glimmer
