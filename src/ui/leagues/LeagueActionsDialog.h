#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"

namespace glimmer {

class LeagueActionsDialog;

/// One way to earn league points, with the points that it is worth before any boost.
struct LeagueActionCellData : ListCellData {
    static constexpr auto BonusAction = "DorizAchieved";

    std::string Action;
    int Points = 0;
    Ref<LeagueActionsDialog> ParentDialog;
};

/// One row of the ways to earn points: the action's name and description, its points, and a button that starts it.
/// `UI/Leagues/LeagueActionLineItem.qml`
class LeagueActionLineItem final : public ListCellItem {
public:
    void OnPlayClicked();

protected:
    void OnNewDataReceived() override;

private:
    Task<> PlayMatch();
    Task<> PlayDaily();

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> DescriptionLabel{this, "descriptionLabel"};
    Element<TextLabel> PointLabel{this, "pointLabel"};
    Element<> ActionButton{this, "actionButton"};
    Tap _actionButton{this, "actionButton", &LeagueActionLineItem::OnPlayClicked};

    std::shared_ptr<LeagueActionCellData> currData;
};

struct LeagueActionsDialogParams {};

/// How league points are earned: every configured action that is listed and unlocked, then the board's bonus for
/// the game's namesake, each with a button that starts it. `UI/Leagues/LeagueActionsDialog.qml`
class LeagueActionsDialog final : public Dialog<LeagueActionsDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueActionsDialog";

    static Task<bool> Display();

    /// The rows, in the configured order, and the bonus last.
    static std::vector<std::shared_ptr<LeagueActionCellData>> BuildRows(Ref<LeagueActionsDialog> parent);

private:
    void Show() override;

    Element<ScrollingListView> ActionList{this, "actionList"};
};

} // namespace glimmer
