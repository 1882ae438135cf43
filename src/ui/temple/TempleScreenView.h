#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/ScreenView.h"
#include "ui/temple/TempleBoard.h"
#include "ui/temple/TempleWidgets.h"

#include <optional>

namespace glimmer {

/// The temple, played: five doors one after another, each with a square board of tiles over gems that lie where the
/// window's id puts them, so every player of a window, and every return to it, sees the same layout. A tap spends a
/// pickaxe on a tile; an uncovered gem flies to its door, and the door's last gem opens it, pays its chest and brings
/// in the next door. The first visit runs a short lesson.
class TempleScreenView final : public ScreenView {
public:
    static constexpr char ScreenId[] = "Temple";
    static constexpr float BoardSlide = 1500;

    struct TutorialText : LayoutStates<TutorialText> {
        static constexpr State Normal{"normal"}, Variant{"variant"};
    };

    /// Shows the screen with no way back of its own. The temple's flows go through `TempleManager::BeginPlay`.
    static void Show();

    using ScreenView::Init;
    using ScreenView::Setup;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    void OnHidding(bool back) override;
    /// A temple left open as its window ends takes up the next window's boards, which its blows then strike. A blow
    /// or a door under way plays out first, on the board it struck.
    void Update() override;

    void OnTileSelected(TempleTile& tile);
    void OnPickaxesClicked();
    void onHelpClicked();
    /// While taps are off, `clickCatch` stops every one.
    void SetTileInputEnabled(bool enabled) { ClickCatch->SetActive(!enabled); }

    // The board of the active door.
    bool IsGemUncovered(const TempleGem& gem) const;
    bool IsGemPieceAt(int row, int col) const;
    TempleGem* CheckForUncoveredGem() const;
    bool CheckDoorComplete() const;

    /// Null once every door is open.
    TempleDoor* ActiveDoor() const;
    /// A bad index throws.
    TempleDoor& DoorAt(int index) const { return *Doors[static_cast<std::size_t>(index)]; }
    int DoorsCompleted() const;

private:
    void Init();
    void Setup();
    /// Whether a new window began since the boards were laid.
    bool HasWindowTurned() const;
    /// Lays the new window's boards, and points the first visit's lesson, when it waits, at the new board.
    void TakeUpNewWindow();
    void PointLesson();
    void PositionBoardGem(TempleGem& gem) const;
    void RefreshPickaxeLabels();
    static int Pickaxes();

    Task<> BeginBreakTile(Ref<TempleTile> tile);
    Task<> DisplayPurchasePickaxeDialog();
    Task<> DisplayHelpDialog();
    Task<> DoGemAnimation(Ref<TempleGem> gem);
    Task<> HandleDoorComplete();
    Task<> PlayProgressBarAnim(float from, float to);
    Task<> BeginTutorial();
    void OnBackClicked() { Back(); }

    Element<TextLabel> HeaderLabel{this, "headerLabel"};
    Element<TemplePickaxe> Pickaxe{this, "pickaxe"};
    Elements<TempleDoor> Doors{this, "doors"};
    Elements<TextLabel> PickaxeAmountLabel{this, "pickaxeAmountLabel"};
    Element<> ClickCatch{this, "clickCatch"};
    Element<TempleDoorUI> LastTemple{this, "lastTemple"};
    Element<> BoardOverlay{this, "boardOverlay"};
    Element<> GemAnimContainer{this, "gemAnimContainer"};
    Template FlyingGemTemplate{this, "flyingGemTemplate"};
    Element<Slider> ProgressBar{this, "progressBar"};
    Element<> TutorialContainer{this, "tutorialContainer"};
    Element<> TutorialHand{this, "tutorialHand"};
    Template TutorialCellTemplate{this, "tutorialCellTemplate"};
    Switch<TutorialText> TutorialTextSwitch{this, "tutorialTextSwitch"};
    Tap _pickaxes{this, "pickaxesButton", &TempleScreenView::OnPickaxesClicked};
    Tap _help{this, "helpButton", &TempleScreenView::onHelpClicked};
    Tap _back{this, "backButton", &TempleScreenView::OnBackClicked};

    bool _isInitialized = false;
    /// The window whose boards the screen laid, and when it next asks whether a new window has begun.
    int32_t _laidWindow = 0;
    double _nextWindowCheck = 0;
    /// A blow or a door's opening under way, which a new window's boards wait for.
    int _playing = 0;
    std::optional<Promise<bool>> _tutorialPromise;
    Ref<GameObject> _tutorialCell;
};

} // namespace glimmer
