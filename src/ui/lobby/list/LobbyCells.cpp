#include "ui/lobby/list/LobbyCells.h"

#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "game/matches/GameMatchManager.h"
#include "services/matches/MatchManager.h"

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
    co_await ServiceLocator::Matches->ClearRecentMatches();
    co_await ServiceLocator::Matches->Service().RefreshMatches(true);
}

void LobbySuggestedMatchCellView::Setup(std::shared_ptr<BaseScrollerCellData> row) {
    BaseScrollerCellView::Setup(std::move(row));
    Card->Render(Data->Suggestion);
}

} // namespace glimmer
