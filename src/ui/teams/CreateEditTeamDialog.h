#pragma once

#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingGridView.h"

namespace glimmer {

class Image;
class TeamDialog;
class TeamEmblemOptionCell;

struct CreateEditTeamDialogParams {
    /// The team dialog to tell of the new or changed team; none from the lobby.
    Ref<TeamDialog> ContainingDialog;
    /// Present in edit mode.
    TeamPtr ExistingTeam;
};

/// What a team name is, before anything is sent.
enum class TeamNameCheck { Valid, Empty, TooShort, TooLong };

/// The form that founds a team or changes mine: name, emblem, whether anybody may join at once, and the lowest level
/// allowed. Founding shows the price, and sends to the shop when it cannot be paid. It answers false when it closes.
/// `UI/Dialogs/CreateEditTeamDialog.qml`
class CreateEditTeamDialog final : public Dialog<CreateEditTeamDialogParams, bool> {
public:
    /// Valid names have 4 to 36 characters, counted in UTF-16 units after trimming.
    static constexpr int MinNameLength = 4;
    static constexpr int MaxNameLength = 36;

    static Task<bool> Display(Ref<TeamDialog> containingDialog, TeamPtr existingTeam);

    static TeamNameCheck CheckName(std::string_view trimmedName);
    /// The thresholds that the player may choose, in content order, with 0 at the end unless it is among them.
    static std::vector<int32_t> ValidThresholds(const std::vector<int32_t>& thresholds, int32_t playerLevel);
    /// The index of the valid threshold nearest to the level; the earlier one on a tie.
    static int NearestThresholdIndex(const std::vector<int32_t>& validThresholds, int32_t level);

private:
    void Show() override;
    void UpdateLevelRequired();
    void OnRequiredLevelLeftClicked();
    void OnRequiredLevelRightClicked();
    void OnAutoJoinOnClicked();
    void OnAutoJoinOffClicked();
    TeamJoinPolicy ChosenPolicy() const;
    Task<> SelectEmblem(std::string emblem);
    void OnTeamBadgeClicked();
    Task<> BeginBadgeSelection();
    /// The trimmed name when it may be sent; otherwise its message shows.
    std::optional<std::string> CheckedName();
    void OnCreateClicked();
    Task<> BeginCreateGuild(std::string teamName);
    void OnSaveClicked();
    Task<> BeginEditTeam(std::string teamName);
    void ShowCode(int32_t code);

    Element<TextInput> TeamNameInput{this, "teamNameInput"};
    Element<TextLabel> TeamNameError{this, "teamNameError"};
    Element<TextLabel> RequiredLevel{this, "requiredLevel"};
    Element<> LeftLevelCarouselArrow{this, "leftLevelCarouselArrow"};
    Element<> RightLevelCarouselArrow{this, "rightLevelCarouselArrow"};
    Element<TextLabel> TeamCreateCostLabel{this, "teamCreateCostLabel"};
    Element<TextLabel> HeaderLabel{this, "headerLabel"};
    Element<Image> TeamBadge{this, "teamBadge"};
    Element<> AutoJoinOnState{this, "autoJoinOnState"};
    Element<> AutoJoinOffState{this, "autoJoinOffState"};
    Element<> SaveButton{this, "saveButton"};
    Element<> CreateButton{this, "createButton"};
    Tap _create{this, "createButton", &CreateEditTeamDialog::OnCreateClicked};
    Tap _save{this, "saveButton", &CreateEditTeamDialog::OnSaveClicked};
    Tap _badge{this, "teamBadgeButton", &CreateEditTeamDialog::OnTeamBadgeClicked};
    Tap _on{this, "autoJoinOnState", &CreateEditTeamDialog::OnAutoJoinOnClicked};
    Tap _off{this, "autoJoinOffState", &CreateEditTeamDialog::OnAutoJoinOffClicked};
    Tap _left{this, "leftLevelCarouselArrow", &CreateEditTeamDialog::OnRequiredLevelLeftClicked};
    Tap _right{this, "rightLevelCarouselArrow", &CreateEditTeamDialog::OnRequiredLevelRightClicked};

    Ref<GameObject> RenderedEmblem;
    int _CurrentRequiredLevelIndex = 0;
    int32_t _CurrentRequiredLevel = 0;
    std::string _CurrentEmblem;
    bool _IsEditMode = false;
    TeamPtr _CurrentTeam;
    std::vector<int32_t> _ValidThresholds;
    /// A create or save under way, or the emblem picker open: further taps wait.
    bool _isBusy = false;
};

/// A grid of every emblem the team service offers. It answers the chosen one after OK, and the one it was opened
/// with when it is closed otherwise. `UI/Dialogs/TeamEmblemSelectionDialog.qml`
class TeamEmblemSelectionDialog final : public Dialog<std::string, std::string> {
public:
    static Task<std::string> Display(std::string currentSelection);

    const std::string& CurrentSelection() const { return _currentSelection; }
    void OnOptionSelected(TeamEmblemOptionCell& row);
    void RememberActiveCell(TeamEmblemOptionCell& row);

private:
    void Show() override;
    void OnOkClicked() { CloseWith(_currentSelection); }

    Element<ScrollingGridView> EmblemOptions{this, "emblemOptions"};
    Tap _ok{this, "okButton", &TeamEmblemSelectionDialog::OnOkClicked};

    std::string _currentSelection;
    std::string _originalSelection;
    Ref<TeamEmblemOptionCell> _currentlyActiveCell;
};

struct TeamEmblemOptionCellData : GridCellData {
    std::string Option;
    Ref<TeamEmblemSelectionDialog> ContainingDialog;
};

/// One emblem of the picker, ringed while it is the choice. `UI/Teams/TeamEmblemOptionCell.qml`
class TeamEmblemOptionCell final : public GridCellItem {
public:
    const TeamEmblemOptionCellData* Option() const { return DataAs<TeamEmblemOptionCellData>(); }
    void SetSelected(bool selected) { SelectedState->SetActive(selected); }

private:
    void OnNewDataReceived() override;
    void OnClick();

    Element<Image> ImageContainer{this, "imageContainer"};
    Element<> SelectedState{this, "selectedState"};
    Tap _cell{this, "cell", &TeamEmblemOptionCell::OnClick};
    Ref<GameObject> _emblem;
};

} // namespace glimmer
