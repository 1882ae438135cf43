#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextLabel.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

struct Match;
struct NotMyTurnOverlayCellData;

/// Other things to play while the match on screen waits for the opponent, or is over. While it shows, it follows the
/// player's other matches: one that turns to the player comes into the list, and one that the player has played leaves;
/// and what it offers beside them: a video that loads or runs out, a play that opens or closes.
class NotMyTurnOverlay final : public Behaviour, public IListSource {
public:
    void Init();
    /// The match on screen, which is left out of the list. It may be null.
    void Display(const std::shared_ptr<Match>& match);
    void Hide();

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void Update() override;
    /// Whether the video is offered, and then each play that may be.
    static std::vector<bool> WhatIsOffered();
    void Build();
    void FindOtherMatches(const Match* onScreen);
    void OnMatchChanged(const std::shared_ptr<Match>& match);
    void LoadMissingProfiles();
    Task<> ShowLoadedProfiles(std::vector<int64_t> playerIds);
    void BuildCellData(bool offersVideo);
    void OnHomeClicked();
    Task<> OnNextGameClicked();
    Task<> OnWaitingRvClicked();

    Element<RecyclingList> Scroller{this, "scroller"};
    Template ScrollerItemTemplate{this, "scrollerItemTemplate"};
    Template WaitingRvTemplate{this, "waitingRvTemplate"};
    Element<> WaitingRvContainer{this, "waitingRvContainer", Presence::Optional};
    Element<TextLabel> WaitingRvGemAmount{this, "waitingRvGemAmount", Presence::Optional};
    Tap _home{this, "homeButton", &NotMyTurnOverlay::OnHomeClicked};
    Tap _nextGame{this, "nextGameButton", &NotMyTurnOverlay::OnNextGameClicked, Presence::Optional};
    Tap _waitingRvContainer{this, "waitingRvContainer", &NotMyTurnOverlay::OnWaitingRvClicked, Presence::Optional};

    std::shared_ptr<Match> _onScreen;
    std::vector<std::shared_ptr<Match>> _nextMatchCandidates;
    std::vector<std::shared_ptr<NotMyTurnOverlayCellData>> _cellData;
    bool _isRvActive = false;
    std::vector<bool> _offered;
    Ticker _offersTicker{0.5s};
};

} // namespace glimmer
