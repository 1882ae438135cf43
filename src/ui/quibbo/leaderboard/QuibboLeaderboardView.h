#pragma once

#include "base/localization/Loc.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/quibbo/QuibboActiveBoardWord.h"
#include "schema/tuning_solo.pb.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/ScreenView.h"

#include <functional>

namespace glimmer {

class PlayerProfileWidget;
class ResourceWidget;

/// One row of the Quibbo leaderboard.
struct QuibboLeaderboardCellData {
    /// Null when the profile service gave none for the row's player.
    PlayerProfilePtr PlayerProfile;
    int Score = 0;
    /// Its place in the list, from 1.
    int Rank = 0;
    /// The last row only.
    bool IsBottom = false;
};

/// A row of the Quibbo leaderboard: the place with a medal for the first three, the player, the points, and a frame
/// on my own row. `UI/Quibbo/QuibboLeaderboardCell.qml`
class QuibboLeaderboardCellView final : public ListCell {
public:
    struct Place : LayoutStates<Place> {
        static constexpr State First{"1"}, Second{"2"}, Third{"3"}, Other{"other"};
    };

    void SetData(std::shared_ptr<QuibboLeaderboardCellData> data);
    /// The setting `cellHeight`: every row has the same.
    float GetCellHeight() const { return Setting("cellHeight", Size().Y); }
    void RefreshCellView() override { Render(); }

    const std::shared_ptr<QuibboLeaderboardCellData>& Data() const { return _data; }

private:
    void OnNewDataReceived() { Render(); }
    void Render();

    Element<> MeContainer{this, "meContainer"};
    Switch<Place> RankSwitch{this, "rankSwitch"};
    Element<PlayerProfileWidget> PlayerProfile{this, "playerProfile"};
    Element<TextLabel> Rank{this, "rankLabel"};
    Element<TextLabel> Score{this, "scoreLabel"};
    Element<> BottomLine{this, "bottomLine"};

    std::shared_ptr<QuibboLeaderboardCellData> _data;
};

/// The leaderboard form of Quibbo: today's words with the points each earned, the time left for the first word, the
/// top of the mode's daily board with my row marked, and a bar that plays the next word of the day. Opened from the
/// lobby's Quibbo cell in the leaderboard variant. When the first word's time is up while it shows, the screen is set
/// up again for the words that follow, and when the board's own day ends (at midnight UTC), for the board that follows.
/// `UI/Screens/QuibboLeaderboardView.qml`
class QuibboLeaderboardView final : public ScreenView, public IListSource {
public:
    static constexpr int MaxRows = 50;
    static constexpr char StatsSource[] = "leaderboard_view";

    /// One slot of today's words.
    struct QuibboWordView {
        struct Look : LayoutStates<Look> {
            static constexpr State Correct{"correct"}, Wrong{"wrong"}, Empty{"empty"};
        };

        StateSwitch* Switch = nullptr;
        std::vector<TextLabel*> Word;
        TextLabel* Points = nullptr;
        std::vector<TextLabel*> IndexLabel;
    };

    struct Bottom : LayoutStates<Bottom> {
        static constexpr State Wait{"wait"}, Free{"free"}, Pay{"pay"};
    };

    /// The rows of the board's first members, in the service's order and ranked by their place in it.
    static std::vector<std::shared_ptr<QuibboLeaderboardCellData>>
    BuildRows(const std::vector<EventLeaderboardMember>& members,
              const std::function<PlayerProfilePtr(int64_t)>& profileOf);

    using ScreenView::Setup;
    Task<> Setup(bool back);
    void OnShowing(bool back) override;
    void OnHidding(bool back) override;

    int GetNumberOfCells() override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    void OnPlayClicked();
    void OnPlayCoinsClicked();
    void OnPlayRVClicked();

private:
    void Awake() override;
    void Update() override;

    void RenderBottom();
    Task<> RenderMyWords();
    void RenderMyWord(QuibboWordView& wordView, const std::string& word, bool completed, bool correct, int score,
                      int index);
    Task<> RenderLeaderboard();
    void RenderTimer();
    Task<> PlayCoinsAsync();
    Task<> PlayAgainRvAsync();
    Task<> StartPaidWord();
    void OnHelpClicked();
    void OnHelpLeaderboardClicked();
    void OnBackClicked() { Back(); }

    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Elements<TextLabel> TimerLabel{this, "timerLabel"};
    Element<RecyclingList> Scroller{this, "scroller"};
    Template CellPrefab{this, "cellPrefab"};
    Element<> EmptyLeaderboard{this, "emptyLeaderboard"};
    Switch<Bottom> BottomSwitch{this, "bottomSwitch"};
    Element<> PlayButtonRv{this, "playButtonRv"};
    Element<> PlayButtonCoins{this, "playButtonCoins"};
    Element<TextLabel> PlayButtonCoinsText{this, "playButtonCoinsText"};
    Element<TextLabel> MyTotalPoints{this, "myTotalPoints"};
    Tap _play{this, "playButton", &QuibboLeaderboardView::OnPlayClicked};
    Tap _playCoins{this, "playButtonCoins", &QuibboLeaderboardView::OnPlayCoinsClicked};
    Tap _playRv{this, "playButtonRv", &QuibboLeaderboardView::OnPlayRVClicked};
    Tap _help{this, "helpButton", &QuibboLeaderboardView::OnHelpClicked};
    Tap _helpLeaderboard{this, "helpLeaderboardButton", &QuibboLeaderboardView::OnHelpLeaderboardClicked};
    Tap _back{this, "backButton", &QuibboLeaderboardView::OnBackClicked};

    // The parts of the slots of today's words, one of each for every slot, in order.
    Elements<StateSwitch> WordSwitches{this, "wordSwitches"};
    Elements<TextLabel> WordLabels{this, "wordLabels"};
    Elements<TextLabel> WordPoints{this, "wordPoints"};
    Elements<TextLabel> WordIndexLabels{this, "wordIndexLabels"};
    /// Its length is the number of slots.
    std::vector<QuibboWordView> WordsOfTheDay;

    bool _isClicking = false;
    /// Keeps the banner away from set-up until the screen hides or a board starts from it.
    ScopeGuard _noBanner;
    bool _isLoadingQuibboGame = false;
    std::optional<QuibboActiveBoardWord> _firstWord;
    bool _isSettingUp = false;
    /// The end of the first word for which the screen was last set up again, once for each word.
    std::optional<DateTime> _setUpAgainAt;
    /// The end of the board's event that the rows show, and the last for which the screen was set up again.
    std::optional<DateTime> _boardEndsOn;
    std::optional<DateTime> _boardSetUpAgainAt;
    std::optional<game::QuibboExtraBoard> _playableGame;
    double _lastTick = 0;
    std::vector<std::shared_ptr<QuibboLeaderboardCellData>> _data;
    std::vector<int64_t> _scratchPids;
    std::optional<float> _cellHeight;
};

struct QuibboLeaderboardHelpDialogParameters {};

/// The points that a word earns by the number of guesses it took. Answers true when it closes.
class QuibboLeaderboardHelpDialog final : public Dialog<QuibboLeaderboardHelpDialogParameters, bool> {
public:
    static constexpr char AssetName[] = "UI/Quibbo/QuibboLeaderboardHelpDialog";

    /// Completes with true once it has closed, however it was closed.
    static Task<bool> Display();

    void Show() override;

private:
    void OnOkClicked() { Close(); }

    /// Label i stands for a word found in i + 1 guesses.
    Elements<TextLabel> PointsPerGuess{this, "pointsPerGuess"};
    Element<TextLabel> ZeroPointGuess{this, "zeroPointGuess"};
    Tap _ok{this, "okButton", &QuibboLeaderboardHelpDialog::OnOkClicked};
};

} // namespace glimmer
