/*
 * Plays a tutorial script by walking its states and, within each, its steps, passing over those
 * whose requirements say to skip. A step waits out its delay, begins its action and highlights,
 * and then watches its criterion, whose signal leaves the step and starts the next; a step that
 * fails to start or has no criterion is left at once. Meanwhile the frame update retries
 * highlights whose elements were not there yet and makes the step yield to dialogs opened over it.
 * Running out of states and being forced to complete end in the same place, which restores
 * persistence, saves the completion and destroys the driver.
 */
#include "ui/tutorial/UXScriptDriver.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/ProgressCommands.h"
#include "content/ET.h"
#include "content/requirements/RequirementManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "meta/tutorial/UXScriptManager.h"
#include "meta/tutorial/ViewEventCriteria.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/tutorial/UXScriptActions.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UXScriptDriver"};

constexpr float UnderlayFadeSeconds = 0.25f;

SceneBindings::FTUEUIBindings& Layer() {
    return SceneBindings::Instance->UI.FTUE;
}

void ShowUnderlay(float opacity) {
    GameObject& underlay = Layer().ClickCatch;
    // Stops a fade-out still under way, which would go on lowering the opacity and then deactivate
    // the underlay that this step needs.
    Tweens::Kill(underlay);
    if (underlay.ActiveSelf()) {
        // Already showing, perhaps from the step before, so it takes the new opacity without
        // fading in again from nothing.
        underlay.SetAlpha(opacity);
    } else {
        underlay.SetAlpha(0);
        underlay.SetActive(true);
        Tweens::Fade(underlay, opacity, UnderlayFadeSeconds);
    }
}

void HideUnderlay() {
    GameObject& underlay = Layer().ClickCatch;
    if (underlay.ActiveSelf()) {
        Tweens::Kill(underlay);
        // Deactivated when the fade ends, not before, so `ShowUnderlay` can still find it active
        // and take it over.
        Tweens::Fade(underlay, 0, UnderlayFadeSeconds).OnComplete([&underlay] { underlay.SetActive(false); });
    }
}

/// The index of the first state or step from `index` on that is not to be skipped, or the size of the list.
int SkipFrom(int index, const auto& list) {
    // From index 1 in a list of 4, with entries 1 and 2 to be skipped, this gives 3. If entry 3 is
    // to be skipped too it gives 4, the size, which callers read as the end. Requirements are
    // checked when the script gets there, not when it starts.
    while (index < list.size() && RequirementManager::CheckSkip(list[index])) {
        ++index;
    }
    return index;
}

} // namespace

Ref<UXScriptDriver> UXScriptDriver::Create(const game::EntityTemplate& script) {
    const Ref<UXScriptDriver> driver =
        GameObject::Create("ActiveTutorial", Layer().BaseCanvas)->AddComponent<UXScriptDriver>(script);
    driver->Init();
    // `Init` can run through to the end, as when all states are skipped, and the driver has then
    // destroyed itself.
    return driver->_hasCompleted ? nullptr : driver;
}

// Null while nothing is highlighted, which includes the time between steps and while the step
// gives way to a dialog.
Ref<UXHighlightableElement> UXScriptDriver::FirstHighlighted() const {
    return HighlightedItems().empty() ? nullptr : HighlightedItems().front().HighlightedElement;
}

std::optional<std::string> UXScriptDriver::HighlightedKey() const {
    const Ref<UXHighlightableElement> element = FirstHighlighted();
    return element ? std::optional(element->HighlightKey) : std::nullopt;
}

void UXScriptDriver::Init() {
    Log.Debug("Starting FTUE script {}", ScriptName());
    // Must come before `StepState`, which may complete the script at once and turn persistence on
    // again. The other way round, it would stay off.
    if (Configuration().suspend_persistence()) {
        ServiceLocator::SimulationManager->SetPersistenceEnabled(false);
    }
    StepState();
}

void UXScriptDriver::Update() {
    if (_hasCompleted) {
        return;
    }
    // Comes before the retry, so that on the frame a newer dialog appears the waiting highlights
    // are dropped instead of being lifted over it.
    GiveWayToNewerDialog();
    if (!_givingWay) {
        _highlighter.RetryPending();
    }
    if (Environment::Current && Environment::Current->FTUEDebugEnabled()) {
        Layer().FTUEDebugText->SetActive(true);
        Layer().FTUEDebugText->SetText(DebugText());
    }
}

void UXScriptDriver::StepState() {
    _currentStateIndex = SkipFrom(_currentStateIndex, Configuration().states());
    _currentActionIndex = 0;
    if (_currentStateIndex < Configuration().states_size()) {
        StepAction();
    } else {
        OnScriptComplete();
    }
}

void UXScriptDriver::StepAction() {
    // If both steps of a two-step state are skipped, the index becomes 2, equal to the size, and
    // the script moves on to the next state. The two methods call each other, but the state index
    // grows each time, so this ends.
    _currentActionIndex = SkipFrom(_currentActionIndex, CurrentState().actions());
    if (_currentActionIndex < CurrentState().actions_size()) {
        WrapErrors(StartAction());
    } else {
        ++_currentStateIndex;
        StepState();
    }
}

Task<> UXScriptDriver::StartAction() {
    co_await Delay(std::chrono::milliseconds(CurrentStep().delay_ms()));
    // The script may have been forced to complete, or the driver destroyed, during the delay.
    if (_hasCompleted || IsDestroyed()) {
        co_return;
    }
    const bool hasBegun = TryBegin(CurrentStep());
    // Beginning the action can itself end the script. Advancing after that would leave and report
    // a step of a finished script.
    if (_hasCompleted) {
        co_return;
    }
    if (hasBegun && _currScriptActionAdvanceCriteria) {
        _currScriptActionAdvanceCriteria->BeginWatch(Guarded(this, &UXScriptDriver::AdvanceScript));
    } else {
        AdvanceScript();
    }
}

bool UXScriptDriver::TryBegin(const game::UXScriptAction& step) {
    try {
        if (step.show_underlay()) {
            // The content gives transparency: 0.3 there means an opacity of 0.7.
            ShowUnderlay(1 - step.underlay_transparency());
        } else {
            HideUnderlay();
        }
        const std::shared_ptr<IUXScriptAction> action = ExtractAction(step);
        if (!action) {
            throw std::invalid_argument("The step has no kind");
        }
        // Stored before `Begin`, so that if it throws, `LeaveStep` still cleans up after the
        // action and the log names its kind.
        _currScriptActionImpl = action;
        _currScriptActionAdvanceCriteria = ExtractAdvancementCriteria(step);
        // Noted before the action begins, so that a dialog opened by the action itself counts as
        // newer than the step.
        _dialogBeneath = ServiceLocator::UI->TopDialog();
        _givingWay = false;
        action->Begin(step);
        _highlighter.HighlightRelevantItems(step);
        return true;
    } catch (const std::exception& error) {
        // What the step waits for may never come now, and the underlay would lock the game.
        Log.Error("Passing over {}, which failed to start: {}", DebugText(), error.what());
        return false;
    }
}

// The index moves last, because `ReportStep` needs the step being left. A step that failed to
// start is reported like one that was played; a skipped one never gets here.
void UXScriptDriver::AdvanceScript() {
    LeaveStep();
    ReportStep(CurrentStep());
    ++_currentActionIndex;
    StepAction();
}

void UXScriptDriver::LeaveStep() {
    // The member is emptied before the call, so that a nested call finds nothing to end twice. The
    // criterion may not have begun watching, as when the action's start failed, so `EndWatch` has
    // to cope with that.
    if (const auto criteria = std::exchange(_currScriptActionAdvanceCriteria, nullptr)) {
        criteria->EndWatch();
    }
    if (const auto action = std::exchange(_currScriptActionImpl, nullptr)) {
        action->OnActionMarkedComplete();
    }
    ClearHighlightedElements();
    _givingWay = false;
}

void UXScriptDriver::GiveWayToNewerDialog() {
    if (!_currScriptActionImpl) {
        return; // Between steps, or waiting out a step's delay.
    }
    const game::UXScriptAction& step = CurrentStep();
    const Ref<BaseDialog> top = ServiceLocator::UI->TopDialog();
    // A step that leads on by its continue button keeps it in reach, as its words do.
    const bool givesWay =
        top && top != _dialogBeneath && !step.tutorial_overlay().show_continue_button() && !PointsInto(*top);
    // Stores the new answer and compares it with the old one, so the work below is done when the
    // answer changes and not on each frame.
    if (givesWay == std::exchange(_givingWay, givesWay)) {
        return;
    }
    if (givesWay) {
        _highlighter.Clear();
        if (step.show_underlay()) {
            HideUnderlay();
        }
    } else {
        if (step.show_underlay()) {
            ShowUnderlay(1 - step.underlay_transparency());
        }
        // Starts again from the step's full list, because `Clear` also dropped the highlights that
        // were still waiting.
        _highlighter.HighlightRelevantItems(step);
    }
}

bool UXScriptDriver::PointsInto(const BaseDialog& dialog) const {
    const auto isInside = [&](const GameObject* object) {
        return object && (object == &dialog || object->IsChildOf(dialog));
    };
    for (const UXScriptHighlightedItem& item : HighlightedItems()) {
        // A lifted element sits on the highlight stage, outside its dialog, so the parent it came
        // from is what counts.
        if (isInside(item.OriginalParent.Get())) {
            return true;
        }
    }
    // Looked up by name as well, to cover a gesture's target and elements that are not lifted now,
    // such as those put back while giving way.
    const game::UXScriptAction& step = CurrentStep();
    std::vector<std::string> names{step.tutorial_overlay().gesture_target().name()};
    for (const game::UXHighlightElement& entry : step.highlight_elements()) {
        names.push_back(entry.name());
    }
    return std::ranges::any_of(names, [&](const std::string& name) {
        return !name.empty() &&
               std::ranges::any_of(ServiceLocator::UI->GetHighlightableElements(name, /*errorOnMissing=*/false),
                                   [&](const Ref<UXHighlightableElement>& element) { return isInside(element.Get()); });
    });
}

void UXScriptDriver::ReportStep(const game::UXScriptAction& step) const {
    if (!step.stats_tag().empty()) {
        Stats::Count(StatsAction::ftue_complete,
                     {{StatsProp::name, ScriptName()}, {StatsProp::clazz, step.stats_tag()}});
        Trace::Log(fmt::format("{} - {}", ScriptName(), step.stats_tag()));
    }
}

// Leaves the step without reporting it and plays none of the rest, yet the script is saved as
// complete.
void UXScriptDriver::ForceComplete() {
    if (!_hasCompleted) {
        LeaveStep();
        OnScriptComplete();
    }
}

void UXScriptDriver::OnScriptComplete() {
    // Set first, so that a step's start still waiting out its delay, or a second `ForceComplete`,
    // finds the script over.
    _hasCompleted = true;
    Log.Debug("Completed FTUE script {}", ScriptName());
    Layer().FTUEDebugText->SetActive(false);
    // Turned on again ahead of the save below.
    if (Configuration().suspend_persistence()) {
        ServiceLocator::SimulationManager->SetPersistenceEnabled(true);
    }
    HideUnderlay();
    // Saved at once, before the manager reports the lesson done: a crash a moment later neither has the lesson played
    // and reported again nor takes back what its completion granted.
    WrapErrors(EnqueueAndSave(CompleteFTUEScriptCommand::Create(_scriptET)));
    ServiceLocator::UXScripts->OnScriptCompleted(_scriptET);
    Destroy();
}

std::string UXScriptDriver::ScriptName() const {
    return ET::GetName(_scriptET);
}

std::string UXScriptDriver::DebugText() const {
    const std::string position = fmt::format("{} - {}:{}", ScriptName(), _currentStateIndex, _currentActionIndex);
    // Such as "Name - 0:2 - UXScriptActionHold". Without an action just the position is given,
    // since the indices may then be past the end of their lists and `CurrentStep` must not be
    // read.
    return _currScriptActionImpl ? fmt::format("{} - {}", position, KindName(CurrentStep())) : position;
}

} // namespace glimmer
