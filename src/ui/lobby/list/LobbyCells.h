#pragma once

#include "ui/lobby/cards/DailyChallengeCard.h"
#include "ui/lobby/cards/QuibboCard.h"
#include "ui/lobby/cards/SuggestedMatchCard.h"
#include "ui/lobby/list/LobbyRows.h"

// The small cells of the lobby's list. The featured ones hold a card that the carousel shows too.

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

class LobbyDailyChallengeView final : public BaseScrollerCellView<LobbyCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    Element<DailyChallengeCard> Card{this, "card"};
};

class LobbyQuibboCellView final : public BaseScrollerCellView<LobbyCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    Element<QuibboCard> Card{this, "card"};
};

class LobbySuggestedMatchCellView final : public BaseScrollerCellView<LobbySuggestedMatchCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    Element<SuggestedMatchCard> Card{this, "card"};
};

} // namespace glimmer
