#include "ui/lobby/list/LobbyCells.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/ScopeGuard.h"
#include "game/matches/GameMatchManager.h"
#include "services/matches/MatchManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

GLIMMER_SCRIPT(LobbyHeaderCellView);
GLIMMER_SCRIPT(LobbyCompletedHeaderCellView);
GLIMMER_SCRIPT(LobbySuggestedMatchCellView);

void LobbyHeaderCellView::Setup(std::shared_ptr<BaseScrollerCellData> row) {
    BaseScrollerCellView::Setup(std::move(row));
    HeaderLabel->SetText(Data->Text);
}

Task<> LobbyCompletedHeaderCellView::OnTrashClicked() {
    if (_isClearing) {
        co_return;
    }
    const ScopeGuard clearing = HoldFlag(_isClearing);
    // A bin that the pond did not empty says so, where the finished games stayed without a word; over the list only,
    // not over a game gone into meanwhile, where the games still listed tell it when the player comes back.
    const UIManager::Shown asked = ServiceLocator::UI->WhatShows();
    if (!(co_await ServiceLocator::Matches->ClearRecentMatches()).Successful) {
        if (ServiceLocator::UI->StillShows(asked)) {
            co_await AlertDialog::Display(Loc::alize("lobby_clear_failed_header"),
                                          Loc::alize("lobby_clear_failed_body"));
        }
        co_return;
    }
    co_await ServiceLocator::Matches->Service().RefreshMatches(true);
}

void LobbySuggestedMatchCellView::Setup(std::shared_ptr<BaseScrollerCellData> row) {
    BaseScrollerCellView::Setup(std::move(row));
    Card->Render(Data->Suggestion);
}

} // namespace glimmer
