/*
 * Runs the dialog that creates or edits a team, and the picker for its emblem. Show chooses the
 * mode by whether a team was passed in and fills the emblem, the level and the auto-join toggle,
 * which the click handlers then change. Create and save check the name on the device, send
 * everything to the team service, and either show its refusal with the dialog still open or inform
 * the containing team dialog and close. _isBusy is shared by create, save and the emblem picker,
 * so that one of them runs at a time. The picker returns its choice as a string, and its cells
 * report clicks back to it.
 */
#include "ui/teams/CreateEditTeamDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Entropy.h"
#include "common/Text.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/shop/ShopDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamRefusals.h"

namespace glimmer {
namespace {

constexpr Logger Log{"CreateEditTeamDialog"};

// The team service's codes for a name it refuses.
constexpr int32_t NameTooShortCode = 15008;
constexpr int32_t NameTooLongCode = 15009;
constexpr int32_t NameProfaneCode = 15010;
constexpr int32_t NameChangedTooFrequentlyCode = 15013;
/// No answer came.
constexpr int32_t UnreachedCode = -1;

// Dereferences without a test, so the dialog relies on the team manager being there for as long as
// it is open.
GameTeamManager& Teams() {
    return *ServiceLocator::Teams;
}

} // namespace

GLIMMER_SCRIPT(CreateEditTeamDialog);
GLIMMER_SCRIPT(TeamEmblemSelectionDialog);
GLIMMER_SCRIPT(TeamEmblemOptionCell);

Task<bool> CreateEditTeamDialog::Display(Ref<TeamDialog> containingDialog, TeamPtr existingTeam) {
    return Open({"UI/Dialogs/CreateEditTeamDialog"},
                {.ContainingDialog = std::move(containingDialog), .ExistingTeam = std::move(existingTeam)}, false);
}

// Expects a name already trimmed, so one made of spaces arrives here as empty. The length counts
// UTF-16 units, in which many emoji take two. Empty is tested before TooShort so that it gets its
// own message.
TeamNameCheck CreateEditTeamDialog::CheckName(std::string_view trimmedName) {
    const int length = Utf16Length(trimmedName);
    return length == 0              ? TeamNameCheck::Empty
           : length < MinNameLength ? TeamNameCheck::TooShort
           : length > MaxNameLength ? TeamNameCheck::TooLong
                                    : TeamNameCheck::Valid;
}

// Keeps the levels the player has reached and makes sure 0, no requirement, is among them.
// Thresholds {0, 20, 50, 100} at level 60 give {0, 20, 50}; {20, 50} at level 10 give {0}. The
// result is therefore never empty, which the modulo in the arrow handlers and the lookup in
// UpdateLevelRequired depend on.
std::vector<int32_t> CreateEditTeamDialog::ValidThresholds(const std::vector<int32_t>& thresholds,
                                                           int32_t playerLevel) {
    std::vector<int32_t> valid;
    std::ranges::copy_if(thresholds, std::back_inserter(valid), [&](int32_t level) { return level <= playerLevel; });
    if (std::ranges::find(valid, 0) == valid.end()) {
        valid.push_back(0);
    }
    return valid;
}

// On a tie the earlier entry stays, because only a strictly smaller distance replaces it: level 35
// against {0, 20, 50} is 15 away from both 20 and 50 and gives index 1.
int CreateEditTeamDialog::NearestThresholdIndex(const std::vector<int32_t>& validThresholds, int32_t level) {
    int nearest = 0;
    for (int index = 1; index < static_cast<int>(validThresholds.size()); ++index) {
        // Widened to 64 bits before subtracting, so that extreme levels cannot overflow.
        const auto distance = [&](int at) { return std::abs(static_cast<int64_t>(validThresholds[at]) - level); };
        if (distance(index) < distance(nearest)) {
            nearest = index;
        }
    }
    return nearest;
}

void CreateEditTeamDialog::Show() {
    TeamNameError->SetText({});
    _CurrentTeam = Parameters().ExistingTeam;
    _IsEditMode = _CurrentTeam != nullptr;
    SaveButton->SetActive(_IsEditMode);
    CreateButton->SetActive(!_IsEditMode);
    const auto& content = Teams().Tuning().level_requirement_thresholds();
    _ValidThresholds =
        ValidThresholds({content.begin(), content.end()}, GameState::Player->Record().highest_level_completed());
    // A single entry can only be the 0 that ValidThresholds guarantees, so there is nothing for
    // the arrows to step through.
    if (_ValidThresholds.size() == 1) {
        LeftLevelCarouselArrow->SetActive(false);
        RightLevelCarouselArrow->SetActive(false);
    }
    if (_IsEditMode) {
        HeaderLabel->SetText(Loc::alize("guild_edit_header"));
        TeamNameInput->SetText(_CurrentTeam->TeamNameWithoutSuffix());
        _CurrentRequiredLevel = _CurrentTeam->MinLevel;
        // A team's minimum that is not on this player's list moves to the nearest entry: 40
        // against {0, 20, 50} becomes 50. UpdateLevelRequired then stores that entry as the
        // current level, and saving sends it.
        _CurrentRequiredLevelIndex = NearestThresholdIndex(_ValidThresholds, _CurrentTeam->MinLevel);
        // Any policy other than open is shown as auto-join off.
        const bool open = _CurrentTeam->JoinPolicy == TeamJoinPolicy::TeamPolicyOpen;
        AutoJoinOnState->SetActive(open);
        AutoJoinOffState->SetActive(!open);
        UpdateLevelRequired();
        WrapErrors(SelectEmblem(_CurrentTeam->Emblem));
        return;
    }
    HeaderLabel->SetText(Loc::alize("guild_create_header"));
    TeamCreateCostLabel->SetText(TeamViews::N0(Teams().Tuning().team_create_cost().check_amount()));
    const std::vector<std::string> options = Teams().EmblemOptions();
    // The test also keeps the modulo from dividing by zero when no emblems are offered.
    if (!options.empty()) {
        WrapErrors(SelectEmblem(options[Entropy::Next() % options.size()]));
    }
    _CurrentRequiredLevelIndex = 0;
    UpdateLevelRequired();
    AutoJoinOnState->SetActive(true);
    AutoJoinOffState->SetActive(false);
}

void CreateEditTeamDialog::UpdateLevelRequired() {
    // The level always follows from the index, so the handlers change the index and then call
    // this. An index out of range throws here.
    _CurrentRequiredLevel = _ValidThresholds.at(_CurrentRequiredLevelIndex);
    RequiredLevel->SetText(
        _CurrentRequiredLevel < 1
            ? Loc::alize("guild_join_min_level_any")
            : Loc::alize("guild_join_min_level_plus", {{"levelAmount", TeamViews::N0(_CurrentRequiredLevel)}}));
}

void CreateEditTeamDialog::OnRequiredLevelRightClicked() {
    // Wraps from the last entry to the first: with three entries, index 2 goes to 0. The size is
    // cast so that the arithmetic stays signed.
    _CurrentRequiredLevelIndex = (_CurrentRequiredLevelIndex + 1) % static_cast<int>(_ValidThresholds.size());
    UpdateLevelRequired();
}

void CreateEditTeamDialog::OnRequiredLevelLeftClicked() {
    // Wraps the other way by a test, since -1 % 3 is -1 in C++ and would not give the last index.
    if (--_CurrentRequiredLevelIndex < 0) {
        _CurrentRequiredLevelIndex = static_cast<int>(_ValidThresholds.size()) - 1;
    }
    UpdateLevelRequired();
}

// Named after the state that is clicked, so clicking "on" switches auto-join off. The choice is
// stored nowhere but in which of the two elements is active, and exactly one of them must be.
void CreateEditTeamDialog::OnAutoJoinOnClicked() {
    AutoJoinOnState->SetActive(false);
    AutoJoinOffState->SetActive(true);
}

void CreateEditTeamDialog::OnAutoJoinOffClicked() {
    AutoJoinOffState->SetActive(false);
    AutoJoinOnState->SetActive(true);
}

// Reads the toggle elements themselves, so it gives what the player has set at the moment of the
// call.
TeamJoinPolicy CreateEditTeamDialog::ChosenPolicy() const {
    return AutoJoinOffState->ActiveSelf() ? TeamJoinPolicy::TeamPolicyApproval : TeamJoinPolicy::TeamPolicyOpen;
}

// The name changes at once; an emblem that does not load leaves the previous picture.
Task<> CreateEditTeamDialog::SelectEmblem(std::string emblem) {
    _CurrentEmblem = emblem;
    RenderedEmblem = TeamViews::ShowEmblem(RenderedEmblem, emblem, *TeamBadge);
    co_return;
}

void CreateEditTeamDialog::OnTeamBadgeClicked() {
    if (!_isBusy) {
        WrapErrors(BeginBadgeSelection());
    }
}

Task<> CreateEditTeamDialog::BeginBadgeSelection() {
    _isBusy = true;
    // Clears the flag however the coroutine ends, by an exception as well; otherwise the badge,
    // create and save buttons would stay without effect.
    const ScopeGuard done([this] { _isBusy = false; });
    const std::string before = _CurrentEmblem;
    const std::string chosen = co_await TeamEmblemSelectionDialog::Display(before);
    // Picking the emblem already in use does not load its picture again.
    if (chosen != before) {
        co_await SelectEmblem(chosen);
    }
}

// Removes the message of the previous attempt, then returns the trimmed name, so what is sent is
// exactly what was checked. An empty result means that the reason is already on screen.
std::optional<std::string> CreateEditTeamDialog::CheckedName() {
    TeamNameError->SetText({});
    std::string name = Trim(TeamNameInput->Text());
    switch (CheckName(name)) {
    case TeamNameCheck::Valid:
        return name;
    case TeamNameCheck::Empty:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_empty"));
        break;
    case TeamNameCheck::TooShort:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_too_short"));
        break;
    case TeamNameCheck::TooLong:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_too_long"));
        break;
    }
    return std::nullopt;
}

void CreateEditTeamDialog::OnCreateClicked() {
    if (_isBusy) {
        return;
    }
    const std::optional<std::string> name = CheckedName();
    if (!name) {
        return;
    }
    // Checked after the name, so a name that cannot be used is reported before the player is sent
    // to the shop. This dialog is not closed, and create can be pressed again afterwards.
    if (!RequirementManager::CheckRequirement(Teams().Tuning().team_create_cost(), *GameState::Player,
                                              GameTime::Now())) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "create_team_oor", false));
        return;
    }
    WrapErrors(BeginCreateGuild(*name));
}

Task<> CreateEditTeamDialog::BeginCreateGuild(std::string teamName) {
    _isBusy = true;
    const ScopeGuard done([this] { _isBusy = false; });
    LoadingOverlay overlay(Loc::alize("guild_create_loading_screen"));
    co_await overlay.Shown();
    // Read once into a local, so the statistic below counts the same policy that was sent.
    const TeamJoinPolicy policy = ChosenPolicy();
    const int32_t code = co_await Teams().CreateTeam(teamName, _CurrentEmblem, policy, _CurrentRequiredLevel);
    if (code != 0) {
        ShowCode(code);
        co_await overlay.Hide();
        co_return;
    }
    Stats::Count(StatsAction::create_team, {{StatsProp::team_policy, std::string(ToString(policy))},
                                            {StatsProp::team_required_level, _CurrentRequiredLevel},
                                            {StatsProp::team_name, teamName},
                                            {StatsProp::team_emblem, _CurrentEmblem}});
    // Display may have been given no containing dialog, hence the test.
    if (const Ref<TeamDialog> containing = Parameters().ContainingDialog) {
        containing->OnNewTeamCreated(teamName);
    }
    Close();
    co_await overlay.Hide();
}

void CreateEditTeamDialog::OnSaveClicked() {
    if (_isBusy) {
        return;
    }
    if (const std::optional<std::string> name = CheckedName()) {
        WrapErrors(BeginEditTeam(*name));
    }
}

Task<> CreateEditTeamDialog::BeginEditTeam(std::string teamName) {
    _isBusy = true;
    const ScopeGuard done([this] { _isBusy = false; });
    LoadingOverlay overlay(Loc::alize("guild_edit_loading_screen"));
    co_await overlay.Shown();
    // Starts as a failure, so an exception from the call leaves it non-zero and the code below
    // takes the path of a refusal.
    int32_t code = UnreachedCode;
    try {
        code = co_await Teams().EditTeam(teamName, _CurrentEmblem, ChosenPolicy(), _CurrentRequiredLevel);
    } catch (const std::exception& error) {
        // The transport has logged what went wrong; the player is told as of any refusal.
        Log.Warn("The team's changes did not reach the service: {}", error.what());
    }
    if (code != 0) {
        co_await overlay.Hide();
        ShowCode(code);
        co_return;
    }
    if (const Ref<TeamDialog> containing = Parameters().ContainingDialog) {
        containing->OnTeamUpdated();
    }
    Close();
    co_await overlay.Hide();
}

// Refusals of the name appear beside the input, where the player can correct it; other codes open
// a separate message.
void CreateEditTeamDialog::ShowCode(int32_t code) {
    switch (code) {
    case NameTooShortCode:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_too_short"));
        return;
    case NameTooLongCode:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_too_long"));
        return;
    case NameProfaneCode:
        TeamNameError->SetText(Loc::alize("guild_error_team_name_profane"));
        return;
    case NameChangedTooFrequentlyCode:
        // Outside edit mode this code has no message of its own and goes on to the general
        // handling below.
        if (_IsEditMode) {
            TeamNameError->SetText(Loc::alize("guild_error_team_name_changed_too_frequently"));
            return;
        }
        break;
    default:
        break;
    }
    if (TeamViews::IsUnanswered(code)) {
        WrapErrors(TeamViews::TellUnanswered());
        return;
    }
    WrapErrors(AlertDialog::Display(Loc::alize("alert_generic_error_header"),
                                    Loc::alize(_IsEditMode ? "guild_edit_error_generic" : "guild_create_error_generic"),
                                    {}, /*systemLayer=*/true));
}

// Emblem picker

Task<std::string> TeamEmblemSelectionDialog::Display(std::string currentSelection) {
    // Copied before the move below empties currentSelection, as the name is passed to Open twice.
    std::string original = currentSelection;
    return Open({"UI/Dialogs/TeamEmblemSelectionDialog"}, std::move(currentSelection), std::move(original));
}

void TeamEmblemSelectionDialog::Show() {
    _currentSelection = _originalSelection = Parameters();
    std::vector<std::shared_ptr<TeamEmblemOptionCellData>> cells;
    for (std::string& option : ServiceLocator::Teams->EmblemOptions()) {
        auto& cell = cells.emplace_back(std::make_shared<TeamEmblemOptionCellData>());
        cell->Option = std::move(option);
        // The reference back lets a cell ask which emblem is selected and report its own click.
        cell->ContainingDialog = this;
    }
    EmblemOptions->Init();
    EmblemOptions->Populate(cells);
}

// Called by a cell that finds itself showing the selected emblem. The dialog hands out only data
// and learns here which cell to unmark when another is chosen.
void TeamEmblemSelectionDialog::RememberActiveCell(TeamEmblemOptionCell& row) {
    _currentlyActiveCell = &row;
}

void TeamEmblemSelectionDialog::OnOptionSelected(TeamEmblemOptionCell& row) {
    // A click on the emblem already selected changes nothing.
    if (!row.Option() || row.Option()->Option == _currentSelection) {
        return;
    }
    // Null as long as no cell has reported that it shows the selected emblem.
    if (_currentlyActiveCell) {
        _currentlyActiveCell->SetSelected(false);
    }
    _currentSelection = row.Option()->Option;
    _currentlyActiveCell = &row;
    row.SetSelected(true);
}

void TeamEmblemOptionCell::OnNewDataReceived() {
    const TeamEmblemOptionCellData* option = Option();
    if (!option) {
        return;
    }
    const TeamEmblemSelectionDialog* dialog = option->ContainingDialog.Get();
    const bool selected = dialog && option->Option == dialog->CurrentSelection();
    // Set for both outcomes, so a cell that is given new data does not keep an earlier mark.
    SelectedState->SetActive(selected);
    if (selected) {
        option->ContainingDialog->RememberActiveCell(*this);
    }
    ImageContainer->SetEnabled(false);
    // Pictures placed for earlier data are removed first, or they would pile up in the container.
    for (const Ref<GameObject>& child : ImageContainer->Children()) {
        child->Destroy();
    }
    _emblem = TeamViews::PlaceEmblem(option->Option, *ImageContainer);
}

void TeamEmblemOptionCell::OnClick() {
    if (const TeamEmblemOptionCellData* option = Option(); option && option->ContainingDialog) {
        option->ContainingDialog->OnOptionSelected(*this);
    }
}

} // namespace glimmer
