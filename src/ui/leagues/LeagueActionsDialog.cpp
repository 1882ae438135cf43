/*
 * Lists the ways to earn league points and starts the play behind the row that is tapped. Show
 * fills the list with the rows from BuildRows, which carry a Ref back to the dialog; a line item
 * gets its row as Data, casts it back and fills its labels. OnPlayClicked then chooses by the
 * row's action string what to start, and closes the dialog through that Ref. The same action
 * string thus decides which rows are listed, which texts they show and what their button does.
 */
#include "ui/leagues/LeagueActionsDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "game/ZorbickGameManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/leagues/LeagueViews.h"

namespace glimmer {
namespace {

constexpr auto StatsSource = "league_action";

// The default board's league bonus, or 0 when the player has no such template, so that the bonus
// row can still be drawn.
int BoardBonus() {
    const game::EntityTemplate* const board = GameState::Player->GetEntityTemplateById(KnownETs::ZorbickBoardDefault);
    return board ? board->components().zorbick_board().zorbick_league_points_bonus() : 0;
}

} // namespace

GLIMMER_SCRIPT(LeagueActionLineItem);
GLIMMER_SCRIPT(LeagueActionsDialog);

Task<bool> LeagueActionsDialog::Display() {
    return Open({AssetName}, {}, true);
}

// Three configured actions of which one is hidden give three rows: the two others in their order,
// then the bonus.
std::vector<std::shared_ptr<LeagueActionCellData>> LeagueActionsDialog::BuildRows(Ref<LeagueActionsDialog> parent) {
    std::vector<std::shared_ptr<LeagueActionCellData>> rows;
    if (const LeagueConfiguration* const configuration = LeagueViews::Configuration()) {
        for (const LeagueScoringAction& action : configuration->ScoringActions) {
            if (action.HideInActionList) {
                continue;
            }
            // The service is tested before it is asked: without one, the action counts as locked
            // and is left out.
            if (action.ScoringName == LeagueAction::WinMatchDuelJourney &&
                !(ServiceLocator::DuelJourney && ServiceLocator::DuelJourney->IsUnlocked())) {
                continue;
            }
            if (action.ScoringName == LeagueAction::CompleteDailyChallenge &&
                !DailyChallengeManager::IsFeatureUnlocked()) {
                continue;
            }
            auto row = std::make_shared<LeagueActionCellData>();
            row->Action = action.ScoringName;
            row->Points = action.ScoringAmount;
            row->ParentDialog = parent;
            rows.push_back(std::move(row));
        }
    }
    // Stands outside the configuration's test, so that the list has this one row even when there
    // is no configuration.
    auto bonus = std::make_shared<LeagueActionCellData>();
    bonus->Action = LeagueActionCellData::BonusAction;
    bonus->Points = BoardBonus();
    bonus->ParentDialog = parent;
    rows.push_back(std::move(bonus));
    return rows;
}

void LeagueActionsDialog::Show() {
    SetActive(true);
    Stats::Count(StatsAction::leagues_view_how_to_earn_points);
    ActionList->Init();
    ActionList->Populate(BuildRows(this));
}

void LeagueActionLineItem::OnNewDataReceived() {
    // The cast gives null for data of another type. The old row is dropped with it, so a tap on
    // such a cell does nothing rather than start the row shown before.
    currData = std::dynamic_pointer_cast<LeagueActionCellData>(Data);
    if (!currData) {
        return;
    }
    TitleLabel->SetText(Loc::alize(LocalizationSheet::Events, "LeagueAction_" + currData->Action));
    DescriptionLabel->SetText(Loc::alize(LocalizationSheet::Events, "LeagueActionDesc_" + currData->Action));
    PointLabel->SetText(FormatTimes(currData->Points));
    // A cell is given one row after another as the list scrolls: every row but the day's challenge, which has none
    // while no challenge can be played, shows its button, whichever row the cell showed before.
    ActionButton->SetActive(currData->Action != LeagueAction::CompleteDailyChallenge ||
                            DailyChallengeManager::IsDailyChallengeAvailable());
}

void LeagueActionLineItem::OnPlayClicked() {
    if (!currData) {
        return;
    }
    const std::string& action = currData->Action;
    // The bonus is earned in an ordinary match, so both rows start one. An action that matches no
    // branch starts nothing, and the dialog still closes.
    if (action == LeagueAction::WinMatch || action == LeagueActionCellData::BonusAction) {
        WrapErrors(PlayMatch());
    } else if (action == LeagueAction::CompleteDailyChallenge) {
        WrapErrors(PlayDaily());
    } else if (action == LeagueAction::WinMatchDuelJourney) {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
    }
    if (currData->ParentDialog) {
        currData->ParentDialog->Close();
    }
}

Task<> LeagueActionLineItem::PlayMatch() {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, StatsSource,
                                                                   /*forceDuelMatch=*/false);
}

Task<> LeagueActionLineItem::PlayDaily() {
    // Variant 0, also the default, plays the challenge at once; from 1 up the calendar screen
    // opens instead.
    if (GameState::Player->GetExperimentVariant("daily_challenge_meta", 0) < 1) {
        co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge(StatsSource, -1);
    } else {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    }
}

} // namespace glimmer
