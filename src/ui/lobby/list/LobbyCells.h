#pragma once

#include "ui/lobby/cards/SuggestedMatchCard.h"
#include "ui/lobby/list/LobbyRows.h"

// The small cells of the lobby's list. The suggestion's holds a card that the carousel shows too; the features' cells
// lie with their cards.

namespace glimmer {

class LobbyHeaderCellView : public BaseScrollerCellView<LobbyHeaderCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    Element<TextLabel> HeaderLabel{this, "headerLabel"};
};

class LobbyCompletedHeaderCellView final : public LobbyHeaderCellView {
private:
    Task<> OnTrashClicked();

    Tap _trash{this, "trashButton", &LobbyCompletedHeaderCellView::OnTrashClicked};
    bool _isClearing = false;
};

class LobbySuggestedMatchCellView final : public BaseScrollerCellView<LobbySuggestedMatchCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    Element<SuggestedMatchCard> Card{this, "card"};
};

} // namespace glimmer
