#pragma once

#include "ui/framework/LoadingScreen.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/list/LobbyRows.h"

#include <map>
#include <string>
#include <string_view>

namespace glimmer {

namespace LobbyMatches {
struct MatchLists;
}

/// The list on the home tab: the player's matches by whose turn it is, with featured rows among them. It is rebuilt
/// when matches change, and when the player pulls it down.
class LobbyScrollerView final : public Behaviour, public IListSource {
public:
    /// For each showing of the lobby.
    void Init();
    /// Rebuilds if matches have changed, or if forced. A request during a rebuild is dropped.
    void Refresh(bool force, bool refreshAllMatches);
    void SetMatchesDirty();
    bool IsReloading() const { return _isReloading; }
    const LobbyRows& Rows() const { return _rows; }
    /// Of the first such row. Missing while that is out of sight.
    Ref<ListCell> GetCellViewForType(LobbyCellType type) const;

    int GetNumberOfCells() override { return static_cast<int>(_rows.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void Awake() override;
    /// Catches up with a change that came during a rebuild.
    void Update() override;
    void Subscribe();
    void OnMatchUpdated(const std::shared_ptr<Match>& match);
    /// Rebuilds the shown list when a feature's rows come or go, as when it unlocks.
    void FollowOfferedRows();
    void RebuildIfRowsDirty();
    /// What the offers follow of their rows (`LobbyListRows::Follows`), in the offers' order, and last which of the
    /// open events have a free game.
    static std::vector<std::vector<int64_t>> WhatOffersFollow();
    void OnScrollValueChanged(float position);

    Task<> ReloadData(bool refreshAllMatches);
    Task<LobbyRows> BuildRows(LobbyMatches::MatchLists matches);
    /// The rows that a feature offers at a place, each made from the layout that the feature names.
    Task<LobbyRows> OfferedRows(std::string place);
    Task<LobbyRows> SoloRows();
    void KeepLayout(LobbyCellType type, const std::string& layout);
    /// Whether the event offered at `place` has a free game, its rows then made from the layout that it names.
    bool HasOpenEvent(std::string_view place, LobbyCellType type);
    void AppendSuggestionsAndEvents(LobbyRows& rows, int numActiveItems);
    void ShowRows(LobbyRows rows);
    /// Empty for a kind that neither the layout nor an offer has a cell for.
    Prefab GetCellViewTemplate(LobbyCellType type) const;

    Element<RecyclingList> Scroller{this, "scroller"};
    Element<> SpinnerPullDown{this, "spinnerPullDown"};
    Element<LoadingScreen> ScrollerLoadingScreen{this, "loadingScreen"};
    Element<> EmptyState{this, "emptyState"};
    Template _headerTemplate{this, "headerTemplate"};
    Template _completedHeaderTemplate{this, "completedHeaderTemplate"};
    Template _matchTemplate{this, "matchTemplate"};
    Template _suggestedMatchTemplate{this, "suggestedMatchTemplate"};
    Template _carouselTemplate{this, "carouselTemplate"};

    /// The layouts of the features' rows, by kind, as their offers name them.
    std::map<LobbyCellType, Prefab> _rowLayouts;
    LobbyRows _rows;
    std::map<LobbyCellType, float> _cellSizes;
    /// Which features offered rows when they were last built (`WhichAreOffered`).
    std::vector<bool> _offeredRows;
    /// What the offers followed of their rows when they were last built.
    std::vector<std::vector<int64_t>> _followedRows;
    Ticker _followTicker{1s};
    bool _isReloading = false;
    bool _matchesDirty = false;
    bool _rowsDirty = false;
    /// When the service last failed to bring the matches, while none is known: the list says so rather than that the
    /// player has no games, and asks again at this time (of `Clock::Realtime`) while it shows.
    std::optional<double> _askAgainAt;
};

} // namespace glimmer
