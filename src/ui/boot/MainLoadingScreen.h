#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

class BaseDependencyAction;
class IDependencyExecutor;
struct DependencyExecutionResults;

/// The screen that the game starts on. It runs the start-up from its own frames and shows how far that has come.
class MainLoadingScreen final : public Behaviour {
public:
    /// Tells whether the run succeeded. A real one that fails panics the game. A fake one only replays the progress,
    /// to cover an ad's loading, and is refused while another run is under way.
    Task<bool> BeginLoad(bool isFakeLoad);
    /// Does nothing unless a fake load is running.
    Task<> EndFakeLoad(int delayMillis);
    void ShowAdLoadingText();

    Task<> DisplayLongOperation(std::string title, std::string body);
    Task<> HideLongOperation();

private:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnProgressCallback(const BaseDependencyAction& actionStarted, const DependencyExecutionResults& resultsSoFar);
    void LoadSequenceCompleted(const DependencyExecutionResults& results);
    void FadeOut();

    // The steps that the layout's animation raises by name.
    void OnAnimationEvent(const std::string& name);
    void PopConfetti();
    void FadeConfetti();
    void RaiseLogo();
    void RaiseMiddleogo();

    // A layout may leave out any of these six.
    Element<Slider> LoadingBar{this, "loadingBar", Presence::Optional};
    Element<TextLabel> PercentProgress{this, "percentProgress", Presence::Optional};
    Element<TextLabel> CurrentTaskLabel{this, "currentTaskLabel", Presence::Optional};
    Element<TextLabel> LoadingText{this, "loadingText", Presence::Optional};
    Element<> AdLoadingText{this, "adLoadingText", Presence::Optional};
    Element<TextLabel> VersionLabel{this, "versionLabel", Presence::Optional};
    Element<> LongOperationCanvasGroup{this, "longOperation"};
    Element<TextLabel> LongOperationTitle{this, "longOperationTitle"};
    Element<TextLabel> LongOperationBody{this, "longOperationBody"};
    Element<> Confetti{this, "confetti"};
    Element<> MainLogo{this, "mainLogo"};

    std::shared_ptr<IDependencyExecutor> Executor;
    Tween _fadeOut;
    bool _doCleanUp = false;
};

} // namespace glimmer
