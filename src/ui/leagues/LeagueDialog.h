#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

#include <limits>

namespace glimmer {

class LeagueBoosterTier;
class LeagueListView;

struct LeagueDialogParams {
    /// For reports.
    std::string Source;
};

/// The league's main screen, held by the lobby's leagues tab: the season's time left, the strip of tiers with mine
/// in the middle, my league's badge, my league's board, the booster and the ways to learn more. The first time it
/// shows it runs the league's tutorial, and after loading it offers a season's result that waits.
/// `UI/Leagues/LeagueDialog.qml`
class LeagueDialog final : public Dialog<LeagueDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueDialog";
    static constexpr auto HowToWinCupsFlag = "league_how_to_win_cups";
    static constexpr auto TutorialFlag = "LeaguesTutorialAutoPrompt";

    struct TierLook : LayoutStates<TierLook> {
        static constexpr State Prev{"prev"}, Current{"current"}, Next{"next"};
    };

    /// The whole opening, including a tutorial or a season's result that it opens; each time the tab shows.
    Task<> Display();
    /// Refreshes the board if need be and fills the list.
    Task<> BeginLoad();
    /// The time, the tiers, the league's icon and the booster; also twice a second while it shows.
    void Render();
    void RenderBooster();

    /// Where the tier strip stands: the offset that centres the current item, kept within the strip's ends.
    static float TierStripOffset(float itemX, float visibleWidth, float stripWidth);

protected:
    void Update() override;

private:
    /// Draws the board afresh once a refresh, by whomever, has replaced it.
    void OnLeaderboardReplaced();
    /// Fills the list from the board as it is, covering the tab while profiles load unless it is covered already.
    Task<> ShowBoard(bool isCovered);
    void OnPointsInfoClicked();
    void OnDivisionsInfoClicked();
    void OnLeaguesTutorialClicked();

    Element<LeagueListView> LeaderboardContents{this, "leaderboardContents"};
    Elements<TextLabel> RemainingTime{this, "remainingTime"};
    Elements<> LeagueIcons{this, "leagueIcons"};
    Element<> PointsBadge{this, "pointsBadge"};
    Element<glimmer::LeagueBoosterTier> BoosterTier{this, "leagueBoosterTier", Presence::Optional};
    Element<> ScorePointsMessage{this, "scorePointsMessage"};
    Element<> BoardUnreachableMessage{this, "boardUnreachableMessage"};
    Element<> LeagueTiersContainer{this, "leagueTiersContainer", Presence::Optional};
    Elements<StateSwitch> LeagueTiers{this, "leagueTiers"};
    Tap _pointsInfo{this, "pointsInfoButton", &LeagueDialog::OnPointsInfoClicked};
    Tap _divisionsInfo{this, "divisionsInfoButton", &LeagueDialog::OnDivisionsInfoClicked};
    Tap _tutorial{this, "tutorialButton", &LeagueDialog::OnLeaguesTutorialClicked};

    double lastUpdated = std::numeric_limits<double>::lowest();
    bool _isLoading = false;
    bool _isBoardReplaced = false;
    /// The last refresh did not reach the service: without a board, the tab says so rather than asking for a win.
    bool _isBoardUnreachable = false;
};

} // namespace glimmer
