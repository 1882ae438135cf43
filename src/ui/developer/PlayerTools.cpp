/*
 * Implements the dialogs that change the player and the game clock: experiment overrides, resource
 * amounts and the time offset. Resource buttons enqueue an admin command once the amount is known,
 * whereas override edits gather in Overrides and are sent together on closing, after which the
 * game restarts. The time dialog adds up its four selectors into one offset, stores it, then
 * writes the stored offset back into them. Each selector therefore has to tell a change by the
 * user from one written by the dialog, which it does by comparing values.
 */
#include "ui/developer/PlayerTools.h"

#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/services/RegeneratingResourceManager.h"
#include "commands/account/EngagementCommands.h"
#include "commands/account/ExperimentCommands.h"
#include "commands/admin/AdminCommand.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Parse.h"
#include "content/ET.h"
#include "content/EntityTemplate.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/developer/DeveloperToolOffers.h"

namespace glimmer {
namespace {

int AmountOf(int etid) {
    return GameState::Player->GetResourceValue(etid, GameTime::Now());
}

void SetAmount(int etid, int amount) {
    WrapErrors(Enqueue(AdminCommand::SetResource({.ResourceEtid = etid, .Amount = amount})));
}

Task<> EnterAmount(int etid) {
    if (const auto amount = TryParseInt(co_await AskForNumber())) {
        SetAmount(etid, *amount);
    }
}

std::string DescribeResource(int etid) {
    std::string text = fmt::format("{}: {}", ET::GetName(etid), AmountOf(etid));
    if (HasTag(ET::Require(etid), game::EntityTag::RegeneratingResource)) {
        const int seconds = ServiceLocator::RegeneratingResourceManager->GetSecondsUntilNextResource(etid);
        text += fmt::format("\nNext in: {}", seconds);
    }
    return text;
}

ToolRow ResourceRow(int etid) {
    // The amount is read when the button is pressed and the command carries the new total, not the
    // difference: at 250, the +10 button sends 260.
    const auto step = [etid](int by) {
        return Tool{fmt::format("{:+}", by), [=] { SetAmount(etid, WrappingAdd(AmountOf(etid), by)); }};
    };
    const Tool clear{"Clear", [etid] { SetAmount(etid, 0); }};
    const Tool set{"Set", [etid] { WrapErrors(EnterAmount(etid)); }};
    return {[etid] { return DescribeResource(etid); },
            {step(1), step(10), step(100), set, step(-1), step(-10), step(-100), clear},
            4};
}

// Keeps the function, not a time, so the row reads the clock anew whenever its text is asked for.
ToolRow ClockRow(std::string heading, DateTime (*read)()) {
    return {[heading = std::move(heading), read] {
        return heading + Culture::Current().ShortDate(read()) + " - " + Culture::Current().LongTime(read());
    }};
}

} // namespace

GLIMMER_SCRIPT(ExperimentOverridesDialog);
GLIMMER_SCRIPT(InventoryDebugDialog);
GLIMMER_SCRIPT(TimeOffsetSelector);
GLIMMER_SCRIPT(TimeTestDialog);

void ExperimentOverridesDialog::Show() {
    SetTitle("Experiments");
    AddRow({.Tools = {{"Clear all", Call(&ExperimentOverridesDialog::OnClearClick), true}}});

    std::vector<ToolRow> rows;
    // Experiments that other services run come first; their overrides live there.
    for (const OutsideExperiments* outside : OutsideExperimentSources.InOrder()) {
        if (const std::optional<OutsideExperimentState> state = outside->Read()) {
            const auto names = outside->Names();
            for (const std::string& name : std::set<std::string>(names.begin(), names.end())) {
                if (const int* forced = FindOrNull(state->Overridden, name)) {
                    Overrides[name] = *forced;
                    // Notes what was overridden on opening. Once an override is cleared from
                    // Overrides, this is the only trace telling the save that the service has one
                    // to remove.
                    OutsideOverridden.insert(name);
                }
                rows.push_back(OutsideRowOf(name, *state));
            }
        }
    }
    const auto known = ExperimentManager::GetAllExperimentNames();
    for (const std::string& name : std::set<std::string>(known.begin(), known.end())) {
        if (const int* variant = FindOrNull(GameState::Player->Record().experiment_overrides(), name)) {
            Overrides[name] = *variant;
        }
        rows.push_back(RowOf(name));
    }
    SetList(std::move(rows));
}

// Only the override is read anew; the assigned part is put together once and copied into the
// callback, as the state is gone once Show returns. An experiment with no assigned variant shows
// 0.
ToolRow ExperimentOverridesDialog::OutsideRowOf(const std::string& name, const OutsideExperimentState& state) {
    const int* assignedVariant = FindOrNull(state.Assigned, name);
    const std::string assigned =
        fmt::format("{}\nQF {}  Firebase 0  Restricted -", name, assignedVariant ? *assignedVariant : 0);
    const auto describe = [this, name, assigned] {
        const int* variant = FindOrNull(Overrides, name);
        return assigned + "  Override " + (variant ? std::to_string(*variant) : "-");
    };
    return {describe,
            {{"Set", Call(&ExperimentOverridesDialog::BeginEnterOverride, name)},
             {"Clear", Call(&ExperimentOverridesDialog::ClearOverride, name)}}};
}

ToolRow ExperimentOverridesDialog::RowOf(const std::string& name) {
    const RemoteConfigurationManager& remote = *ServiceLocator::RemoteConfiguration;
    const bool isRestricted = GameState::Player->Experiments()->IsExperimentDisabledByDeviceRestriction(name);
    const std::string assigned = fmt::format("{}\nQF {}  Firebase {}  Restricted {}", name, remote.GetQFInt(name, 0),
                                             remote.GetFirebaseInt(name, 0), isRestricted ? "0" : "-");
    const auto describe = [this, name, assigned] {
        const int* variant = FindOrNull(Overrides, name);
        return assigned + "  Override " + (variant ? std::to_string(*variant) : "-");
    };
    return {describe,
            {{"Set", Call(&ExperimentOverridesDialog::BeginEnterOverride, name)},
             {"Clear", Call(&ExperimentOverridesDialog::ClearOverride, name)}}};
}

// The name is taken by value, since the coroutine goes on after the call that started it. The
// entry stays in this dialog until it is closed; input that is no number changes nothing.
Task<> ExperimentOverridesDialog::BeginEnterOverride(std::string name) {
    if (const auto variant = TryParseInt(co_await AskForNumber())) {
        Overrides[name] = *variant;
        DidChange = true;
    }
}

void ExperimentOverridesDialog::ClearOverride(const std::string& name) {
    Overrides.erase(name);
    DidChange = true;
}

void ExperimentOverridesDialog::OnClearClick() {
    Overrides.clear();
    DidChange = true;
    OnCloseClicked();
}

void ExperimentOverridesDialog::OnCloseClicked() {
    if (DidChange) {
        WrapErrors(BeginSaveAndClose());
    } else {
        Close();
    }
}

Task<> ExperimentOverridesDialog::BeginSaveAndClose() {
    ServiceLocator::SimulationManager->SetPersistenceEnabled(true);
    // A working copy, from which each service takes out its own names, so that only the rest goes
    // to the player. With overrides A=1 and B=2 and a service that lists A, the service gets A=1
    // and the player's command gets B=2.
    auto own = Overrides;
    for (const OutsideExperiments* outside : OutsideExperimentSources.InOrder()) {
        std::map<std::string, int32_t> theirs;
        bool heldAny = false;
        for (const std::string& name : outside->Names()) {
            // Suppose A was overridden on opening and has been cleared since: theirs is empty, yet
            // heldAny is true and the empty set is sent.
            heldAny = heldAny || OutsideOverridden.contains(name);
            if (const auto found = own.find(name); found != own.end()) {
                theirs[name] = found->second;
                own.erase(found);
            }
        }
        // The service replaces its whole set: an empty one clears what it held, and none is sent where it held none.
        if (!theirs.empty() || heldAny) {
            co_await outside->SetOverrides(std::move(theirs));
        }
    }
    co_await Enqueue(SetExperimentOverridesCommand::Create(own));
    co_await Enqueue(ForceResetAllEngagementModValuesCommand::Create());
    // A restart saves nothing by itself.
    ServiceLocator::SimulationManager->ForceSave();
    // Comes last, after the sends have been awaited. A send that throws ends the coroutine before
    // this point, so there is no restart then.
    GameRoot::Current->Restart();
}

void InventoryDebugDialog::Show() {
    SetTitle("Inventory");
    std::vector<ToolRow> rows;
    for (const game::EntityTemplate* resource : GameState::Player->GetEntityTemplatesByTag(game::EntityTag::Resource)) {
        rows.push_back(ResourceRow(resource->entity_template_id()));
    }
    SetList(std::move(rows));
}

void TimeOffsetSelector::Init(const std::string& unit, int outerStep) {
    _unit->SetText(unit);
    BindStep(_outerLeft, -outerStep);
    BindStep(_innerLeft, -1);
    BindStep(_innerRight, 1);
    BindStep(_outerRight, outerStep);
    Input->ValueChanged.Subscribe(this, &TimeOffsetSelector::OnTextInputValueChanged);
    Input->EndEdit.Subscribe(this, [this] { SetValue(_value); });
}

void TimeOffsetSelector::BindStep(Button& button, int step) {
    button.SetText(std::to_string(step));
    button.Clicked.Subscribe(this, [this, step] { Change(WrappingAdd(_value, step)); });
}

void TimeOffsetSelector::SetValue(int value) {
    // Stored before the text is set, so that a ValueChanged raised by SetText finds the same value
    // and Change does nothing.
    _value = value;
    Input->SetText(std::to_string(value));
}

// The new value is in place before Changed is raised, because the subscriber reads it through
// Value(). The text field is not touched here; the dialog rewrites it in UpdateTimeOffset.
void TimeOffsetSelector::Change(int value) {
    if (std::exchange(_value, value) != value) {
        Changed.Raise();
    }
}

void TimeOffsetSelector::OnTextInputValueChanged(const std::string& text) {
    // An empty field counts as 0, and text that does not parse keeps the value held.
    Change(text.empty() ? 0 : TryParseInt(text).value_or(_value));
}

void TimeTestDialog::Show() {
    SetTitle("Time");
    AddRow(ClockRow("Game time local: \n", [] { return GameTime::Now().ToLocalTime(); }));
    AddRow(ClockRow("Real time local: \n", DateTime::Now));
    AddRow(ClockRow("Game time UTC: \n", GameTime::Now));
    AddRow(ClockRow("Real time UTC: \n", DateTime::UtcNow));
    AddRow({[this] { return TimeOffset; }, {{"Reset", Call(&TimeTestDialog::PressResetOffsetButton)}}});
    // Runs before the subscriptions below, so filling the selectors with the current offset does
    // not save it.
    UpdateTimeOffset();

    const auto init = [this](TimeOffsetSelector& selector, const char* unit, int outerStep) {
        selector.Init(unit, outerStep);
        selector.Changed.Subscribe(this, &TimeTestDialog::SaveTimeOffset);
    };
    init(DaySelector, "Days", 7);
    init(HourSelector, "Hours", 6);
    init(MinuteSelector, "Minutes", 15);
    init(SecondSelector, "Seconds", 15);
}

void TimeTestDialog::SaveTimeOffset() {
    // 1 day, 2 hours and 30 seconds make 86400 + 7200 + 30 = 93630 seconds. The day count is
    // widened first, so that its product is computed in 64 bits.
    const std::chrono::seconds offset = int64_t{DaySelector->Value()} * 24h + HourSelector->Value() * 1h +
                                        MinuteSelector->Value() * 1min + SecondSelector->Value() * 1s;
    // The device keeps the offset in 32 bits.
    if (std::in_range<int32_t>(offset.count())) {
        ServiceLocator::Time->SetTimeOffset(offset);
    }
    UpdateTimeOffset();
}

void TimeTestDialog::UpdateTimeOffset() {
    const TimeSpan offset = ServiceLocator::Time->GetTimeOffset();
    TimeOffset = "Time offset: " + offset.ToString();
    // Overlarge parts are carried over: 25 hours entered come back as 1 day and 1 hour.
    DaySelector->SetValue(offset.Days());
    HourSelector->SetValue(offset.Hours());
    MinuteSelector->SetValue(offset.Minutes());
    SecondSelector->SetValue(offset.Seconds());
}

void TimeTestDialog::PressResetOffsetButton() {
    ServiceLocator::Time->ResetTimeOffset();
    UpdateTimeOffset();
}

} // namespace glimmer
