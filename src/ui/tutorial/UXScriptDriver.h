#pragma once

#include "engine/core/Task.h"
#include "meta/tutorial/TutorialPresenter.h"
#include "schema/templates.pb.h"
#include "ui/tutorial/UXScriptHighlighter.h"

namespace glimmer {

class BaseDialog;
class IAdvancementCriteria;
class IUXScriptAction;

/// Runs one tutorial script, step by step: the delay, the underlay, the step's kind, its highlights, and then the
/// wait for its criterion. The next step, even the end, can run inside the delivery of a view event.
class UXScriptDriver final : public UXScriptRun {
public:
    /// Starts the script. Missing when it has ended already.
    static Ref<UXScriptDriver> Create(const game::EntityTemplate& script);

    explicit UXScriptDriver(game::EntityTemplate script) : _scriptET(std::move(script)) {}

    void ForceComplete() override;
    Ref<UXHighlightableElement> FirstHighlighted() const override;
    std::optional<std::string> HighlightedKey() const override;

    const std::vector<UXScriptHighlightedItem>& HighlightedItems() const { return _highlighter.Items(); }
    void ClearHighlightedElements() { _highlighter.Clear(); }

private:
    void Init();
    void Update() override;

    void StepState();
    void StepAction();
    Task<> StartAction();
    bool TryBegin(const game::UXScriptAction& step);
    void AdvanceScript();
    void LeaveStep();
    /// A dialog that opened over the step, and that the step does not point into, is the player's to answer: the
    /// step's underlay and lifted elements step back under it until it closes.
    void GiveWayToNewerDialog();
    bool PointsInto(const BaseDialog& dialog) const;
    void ReportStep(const game::UXScriptAction& step) const;
    void OnScriptComplete();

    const game::UxScriptComponent& Configuration() const { return _scriptET.components().uxscript(); }
    const game::UXScriptState& CurrentState() const { return Configuration().states(_currentStateIndex); }
    const game::UXScriptAction& CurrentStep() const { return CurrentState().actions(_currentActionIndex); }
    std::string ScriptName() const;
    std::string DebugText() const;

    const game::EntityTemplate _scriptET;
    int _currentStateIndex = 0;
    int _currentActionIndex = 0;
    std::shared_ptr<IUXScriptAction> _currScriptActionImpl;
    std::shared_ptr<IAdvancementCriteria> _currScriptActionAdvanceCriteria;
    UXScriptHighlighter _highlighter;
    /// The dialog that was on top when the current step began.
    Ref<BaseDialog> _dialogBeneath;
    bool _givingWay = false;
    bool _hasCompleted = false;
};

} // namespace glimmer
