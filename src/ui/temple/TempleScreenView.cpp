#include "ui/temple/TempleScreenView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "meta/temple/TempleCommands.h"
#include "meta/temple/TempleManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/temple/TempleDialogs.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TempleScreenView"};

constexpr float GemGrowScale = 1.3f;
constexpr auto GemRest = 300ms;
constexpr auto DoorOpenPause = 500ms;
constexpr float OverlayFade = 0.5f;
constexpr float BoardSlideSeconds = 1;
constexpr int ProgressStepMs = 10;
constexpr int ProgressDurationMs = 500;
/// Where the first visit's hand stands beside its tile: its centre this many halves of its width past the tile's edge,
/// so that its fingertip, at its left, rests on the tile.
constexpr float HandPastTile = 0.7f;

game::TempleState State() {
    return ServiceLocator::Temple->GetState();
}

} // namespace

GLIMMER_SCRIPT(TempleScreenView);

void TempleScreenView::Show() {
    if (ServiceLocator::UI && ServiceLocator::UI->ActiveScene) {
        ServiceLocator::UI->ActiveScene->ShowScreen(ScreenId, {}, {.Transition = TransitionType::Swipe});
    }
}

void TempleScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    Init();
    Setup();
    // Pickaxes that come or go on another path while the screen shows (a pack redelivered by the store, a reward) are
    // counted at once, and a tap then reads the balance itself.
    const std::string pickaxe = std::to_string(KnownETs::ResourceTemplePickaxe);
    GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(pickaxe, this);
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(pickaxe, this,
                                                                           [this] { RefreshPickaxeLabels(); });
    TempleReminderDialog::SetSeen();
}

void TempleScreenView::Update() {
    if (!_isInitialized || Clock::Realtime() < _nextWindowCheck) {
        return;
    }
    _nextWindowCheck = Clock::Realtime() + 1;
    if (_playing == 0 && HasWindowTurned()) {
        TakeUpNewWindow();
    }
}

bool TempleScreenView::HasWindowTurned() const {
    return State().id() != _laidWindow;
}

void TempleScreenView::TakeUpNewWindow() {
    _isInitialized = false;
    Init();
    Setup();
    if (_tutorialPromise) {
        PointLesson();
    }
}

void TempleScreenView::OnHidding(bool back) {
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(
            std::to_string(KnownETs::ResourceTemplePickaxe), this);
    }
    ScreenView::OnHidding(back);
}

void TempleScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    if (GameState::Player->GetFlag(TempleManager::TutorialSeenFlag) <= 0) {
        WrapErrors(BeginTutorial());
    }
}

int TempleScreenView::Pickaxes() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceTemplePickaxe, GameTime::Now());
}

int TempleScreenView::DoorsCompleted() const {
    return State().doors_completed();
}

TempleDoor* TempleScreenView::ActiveDoor() const {
    const int index = DoorsCompleted();
    return index >= 0 && index < Doors.Count() ? Doors[static_cast<std::size_t>(index)] : nullptr;
}

void TempleScreenView::Init() {
    if (_isInitialized) {
        return;
    }
    std::vector<TempleBoardShape> shapes;
    for (const TempleDoor* door : Doors) {
        shapes.push_back(door->Shape());
    }
    _laidWindow = State().id();
    const auto boards = LayTempleBoards(_laidWindow, shapes);
    for (std::size_t index = 0; index < boards.size(); ++index) {
        TempleDoor& door = *Doors[index];
        if (!boards[index]) {
            Log.Error("Failed to randomize!");
            continue;
        }
        for (std::size_t gem = 0; gem < boards[index]->size(); ++gem) {
            door.Gems[gem]->BoardOrigin = (*boards[index])[gem];
        }
    }
    _isInitialized = true;
}

void TempleScreenView::Setup() {
    TutorialContainer->SetActive(false);
    BoardOverlay->SetActive(false);
    const game::TempleState state = State();
    const int doorsCompleted = state.doors_completed();
    // Past the last door the header names the last, not a sixth.
    HeaderLabel->SetText(Loc::alize(
        "temple_header", {{"num", Culture::Current().Grouped(std::min(doorsCompleted + 1, Doors.Count()))}}));
    ProgressBar->SetValue(static_cast<float>(doorsCompleted) / static_cast<float>(Doors.Count() - 1));
    SetTileInputEnabled(true);

    TempleDoor* const active = ActiveDoor();
    for (int index = 0; index < Doors.Count(); ++index) {
        TempleDoor& door = *Doors[static_cast<std::size_t>(index)];
        door.DoorArt->SetActive(false);
        door.Board->SetActive(false);
        if (index < doorsCompleted) {
            door.Chest->SetOpened();
        } else if (index > doorsCompleted) {
            door.Chest->SetClosed();
        } else {
            door.Chest->SetCurrent();
        }
    }
    LastTemple->SetActive(active == nullptr);
    if (active) {
        active->DoorArt->SetActive(true);
        active->Board->SetActive(true);
        active->Board->SetAnchoredPosition({0, 0});
    }

    for (TempleDoor* door : Doors) {
        const int size = door->GridSize();
        for (int row = 0; row < size; ++row) {
            for (int col = 0; col < size; ++col) {
                TempleTile& tile = *door->CellAt({row, col});
                tile.Door = door;
                tile.BoardPos = {row, col};
                tile.OnSelected = [screen = Ref<TempleScreenView>(this)](TempleTile& selected) {
                    if (screen) {
                        screen->OnTileSelected(selected);
                    }
                };
                tile.Tile->SetActive(true);
            }
        }
    }
    if (active) {
        const auto& cleared = state.tiles_cleared();
        for (int index = 0; index + 1 < cleared.size(); index += 2) {
            if (TempleTile* tile = active->CellAt({cleared[index], cleared[index + 1]})) {
                tile->Tile->SetActive(false);
            }
        }
    }

    for (TempleDoor* door : Doors) {
        for (TempleGem* gem : door->Gems) {
            gem->Door = door;
            gem->ShowOnDoor(false);
            PositionBoardGem(*gem);
        }
    }
    if (active) {
        for (TempleGem* gem : active->Gems) {
            if (IsGemUncovered(*gem)) {
                gem->ShowOnDoor(true);
            }
        }
    }
    RefreshPickaxeLabels();
    if (active && CheckDoorComplete()) {
        WrapErrors(HandleDoorComplete());
    }
}

// The gem's layer lies over the board exactly, so its cells follow from the board's size, even before the board's
// grid has been laid out. The gem is centred on its cells, as its size leaves a margin to each side.
void TempleScreenView::PositionBoardGem(TempleGem& gem) const {
    const Ref<GameObject> layer = gem.BoardGem().Parent();
    if (!gem.BoardOrigin || !gem.Door || !layer || gem.Door->GridSize() == 0) {
        return;
    }
    const Vector2 board = layer->Size();
    const float cell = board.X / static_cast<float>(gem.Door->GridSize());
    const float x = (static_cast<float>(gem.BoardOrigin->Col) + static_cast<float>(gem.GridWidth()) / 2) * cell;
    const float y = (static_cast<float>(gem.BoardOrigin->Row) + static_cast<float>(gem.GridHeight()) / 2) * cell;
    gem.BoardGem().SetLocalPosition({x - board.X / 2, board.Y / 2 - y});
}

void TempleScreenView::RefreshPickaxeLabels() {
    const std::string amount = Culture::Current().Grouped(Pickaxes());
    for (TextLabel* label : PickaxeAmountLabel) {
        label->SetText(amount);
    }
}

bool TempleScreenView::IsGemUncovered(const TempleGem& gem) const {
    const TempleDoor* door = ActiveDoor();
    if (!door || !gem.BoardOrigin) {
        return false;
    }
    for (int row = 0; row < gem.GridHeight(); ++row) {
        for (int col = 0; col < gem.GridWidth(); ++col) {
            const TempleTile* tile = door->CellAt({gem.BoardOrigin->Row + row, gem.BoardOrigin->Col + col});
            if (!tile || !tile->IsBroken()) {
                return false;
            }
        }
    }
    return true;
}

bool TempleScreenView::IsGemPieceAt(int row, int col) const {
    const TempleDoor* door = ActiveDoor();
    return door && std::ranges::any_of(door->Gems, [&](const TempleGem* gem) { return gem->Covers({row, col}); });
}

TempleGem* TempleScreenView::CheckForUncoveredGem() const {
    const TempleDoor* door = ActiveDoor();
    if (!door) {
        return nullptr;
    }
    for (TempleGem* gem : door->Gems) {
        if (gem->ActiveSelf() && IsGemUncovered(*gem)) {
            return gem;
        }
    }
    return nullptr;
}

bool TempleScreenView::CheckDoorComplete() const {
    const TempleDoor* door = ActiveDoor();
    return door && std::ranges::none_of(door->Gems, [](const TempleGem* gem) { return gem->ActiveSelf(); });
}

void TempleScreenView::OnTileSelected(TempleTile& tile) {
    if (_tutorialPromise) {
        _tutorialPromise->TrySetResult(true);
    }
    WrapErrors(BeginBreakTile(&tile));
}

void TempleScreenView::OnPickaxesClicked() {
    WrapErrors(DisplayPurchasePickaxeDialog());
}

void TempleScreenView::onHelpClicked() {
    WrapErrors(DisplayHelpDialog());
}

Task<> TempleScreenView::DisplayPurchasePickaxeDialog() {
    co_await TemplePurchasePickaxeDialog::Display();
    if (IsDestroyed()) {
        co_return;
    }
    RefreshPickaxeLabels();
}

Task<> TempleScreenView::DisplayHelpDialog() {
    co_await TempleTutorialDialog::Display();
}

Task<> TempleScreenView::BeginBreakTile(Ref<TempleTile> tile) {
    if (Pickaxes() < 1) {
        co_await DisplayPurchasePickaxeDialog();
        co_return;
    }
    // A tap on the last window's board, which the screen has not yet replaced, strikes nothing of the new one.
    if (HasWindowTurned()) {
        TakeUpNewWindow();
        co_return;
    }
    SetTileInputEnabled(false);
    ++_playing;
    const ScopeGuard input([this] {
        --_playing;
        SetTileInputEnabled(true);
    });
    const TempleCell cell = tile->BoardPos;
    // Saved at once, before the blow is reported: a crash a moment later neither gives the pickaxe back with the tile
    // nor has the blow struck and reported again.
    co_await EnqueueAndSave(TempleBreakTileCommand::Create({.Row = cell.Row, .Col = cell.Col, .Cost = 1}));
    // Each wait may outlast the screen: going back releases it with its tiles, and the blow, already booked, shows on
    // the next visit's board.
    if (IsDestroyed()) {
        co_return;
    }
    RefreshPickaxeLabels();

    Pickaxe->SetParent(*tile);
    Pickaxe->SetAnchoredPosition({0, 0});
    // The board's cells lie in a grid that would place the pickaxe as a cell of its own, so it swings from the
    // layer above the boards instead of from the tile's parent.
    Pickaxe->SetParentKeepingPlace(*GemAnimContainer);
    co_await Pickaxe->PlayAnim();
    if (IsDestroyed()) {
        co_return;
    }

    tile->Break();
    const int level = DoorsCompleted() + 1;
    TempleGem* const gem = CheckForUncoveredGem();
    if (!gem) {
        TempleManager::LogTempleUseAxe(level, IsGemPieceAt(cell.Row, cell.Col), false);
        co_return;
    }
    TempleManager::LogTempleUseAxe(level, true, true);
    const Ref<TempleGem> uncovered = gem;
    uncovered->BoardGem().SetActive(false);
    co_await DoGemAnimation(uncovered);
    if (IsDestroyed()) {
        co_return;
    }
    uncovered->ShowOnDoor(true);
    if (CheckDoorComplete()) {
        co_await HandleDoorComplete();
    }
}

Task<> TempleScreenView::DoGemAnimation(Ref<TempleGem> gem) {
    if (!gem->DoorGem) {
        co_return;
    }
    GameObject& doorGem = *gem->DoorGem;
    const Ref<GameObject> copy = FlyingGemTemplate.Instantiate(*GemAnimContainer);
    if (!copy) {
        co_return;
    }
    copy->Set("source", doorGem.Get<std::string>("source"));
    const Vector2 targetPosition = doorGem.WorldPosition();
    const Vector2 targetSize = doorGem.Size();
    const float targetScale = doorGem.WorldScale() / std::max(GemAnimContainer->WorldScale(), 0.0001f);

    copy->SetSize(gem->BoardGem().Size());
    copy->SetScale(1);
    copy->SetWorldPosition(gem->BoardGem().WorldPosition());
    const float scaleSeconds = Setting<float>("gemScaleDur", 0.35f);
    const float moveSeconds = Setting<float>("gemMoveDur", 0.6f);
    co_await Tweens::Scale(*copy, GemGrowScale, scaleSeconds).SetEase(Ease::OutBounce);
    co_await Delay(GemRest);
    // The gem flies in the screen's layer, and is gone with the screen.
    if (!copy) {
        co_return;
    }
    Tweens::Scale(*copy, targetScale, moveSeconds).SetEase(Ease::InSine);
    Tweens::Size(*copy, targetSize, moveSeconds).SetEase(Ease::InSine);
    co_await Tweens::WorldPosition(*copy, targetPosition, moveSeconds).SetEase(Ease::InSine);
    if (copy) {
        copy->Destroy();
    }
}

Task<> TempleScreenView::HandleDoorComplete() {
    // A door whose last gem was uncovered as its window ended is not opened in the next window, whose first door
    // would pay for it: the screen takes up the new window's boards instead.
    if (HasWindowTurned()) {
        TakeUpNewWindow();
        co_return;
    }
    const int level = DoorsCompleted() + 1;
    SetTileInputEnabled(false);
    ++_playing;
    const ScopeGuard input([this] {
        --_playing;
        SetTileInputEnabled(true);
    });
    const Ref<TempleDoor> current = ActiveDoor();
    if (!current) {
        TempleManager::LogTempleWinCheckpoint(level);
        co_return;
    }
    // The opened door is kept before it is reported: a crash a moment later neither has it opened and paid again nor
    // reported twice.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(TempleDoorCompleteCommand::Create());
    TempleManager::LogTempleWinCheckpoint(level);
    if (IsDestroyed()) {
        co_return;
    }
    const std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                          result.generic_grants_command_result().grants().end());

    const Ref<TempleDoor> next = ActiveDoor();
    const Ref<TempleDoorUI> nextArt = next ? Ref<TempleDoorUI>(next->DoorArt.Get()) : Ref<TempleDoorUI>(LastTemple);
    const int size = current->GridSize();
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            if (TempleTile* tile = current->CellAt({row, col}); tile && !tile->IsBroken()) {
                tile->Break();
            }
        }
    }
    co_await Delay(DoorOpenPause);
    if (IsDestroyed()) {
        co_return;
    }

    BoardOverlay->SetAlpha(0);
    BoardOverlay->SetActive(true);
    Tweens::Fade(*BoardOverlay, 1, OverlayFade);
    nextArt->SetActive(true);
    nextArt->PlayInAnim();
    current->DoorArt->PlayOpenAnim();
    co_await current->DoorArt->WaitForDoorFinished();
    if (IsDestroyed()) {
        co_return;
    }
    nextArt->PlayInAnim();
    co_await current->DoorArt->WaitForChestStart();
    if (IsDestroyed()) {
        co_return;
    }
    const int sorting = current->DoorArt->Chest->SiblingIndex();
    current->DoorArt->Chest->SetAsLastSibling();
    co_await current->DoorArt->WaitForChestFinished();
    if (IsDestroyed()) {
        co_return;
    }
    current->DoorArt->Chest->SetSiblingIndex(sorting);
    co_await current->Chest->PlayOpenAnim(grants);
    if (IsDestroyed()) {
        co_return;
    }

    if (next) {
        next->Chest->SetCurrent();
        const int doors = DoorsCompleted();
        const float steps = static_cast<float>(Doors.Count() - 1);
        WrapErrors(PlayProgressBarAnim(static_cast<float>(doors - 1) / steps, static_cast<float>(doors) / steps));
        Tweens::AnchoredY(*current->Board, -BoardSlide, BoardSlideSeconds).SetEase(Ease::OutCubic);
        next->Board->SetAnchoredPosition({0, BoardSlide});
        next->Board->SetActive(true);
        Tweens::AnchoredY(*next->Board, 0, BoardSlideSeconds).SetEase(Ease::OutCubic);
        Tweens::Fade(*BoardOverlay, 0, BoardSlideSeconds);
        nextArt->PlayInAnim();
        current->DoorArt->PlayOutAnim();
        co_await current->DoorArt->WaitForOutFinished();
        if (IsDestroyed()) {
            co_return;
        }
        Setup();
    } else {
        Back();
    }
}

Task<> TempleScreenView::PlayProgressBarAnim(float from, float to) {
    const Ref<Slider> bar = ProgressBar.Get();
    for (int elapsed = 0; elapsed <= ProgressDurationMs; elapsed += ProgressStepMs) {
        if (!bar) {
            co_return;
        }
        const float t = static_cast<float>(elapsed) / ProgressDurationMs;
        bar->SetValue(from + (to - from) * Evaluate(Ease::OutCubic, t));
        co_await Delay(std::chrono::milliseconds(ProgressStepMs));
    }
    if (bar) {
        bar->SetValue(to);
    }
}

Task<> TempleScreenView::BeginTutorial() {
    co_await Enqueue(SetFlagCommand::Create({.FlagName = TempleManager::TutorialSeenFlag, .FlagValue = 1}));
    co_await TempleTutorialDialog::Display();
    if (IsDestroyed()) {
        co_return;
    }
    _tutorialPromise.emplace();
    PointLesson();
    if (!_tutorialCell) {
        _tutorialPromise.reset();
        co_return;
    }
    // False when a new window's board has no gem for the lesson to ask for.
    const bool tapped = co_await _tutorialPromise->GetTask();
    if (IsDestroyed()) {
        co_return;
    }
    if (_tutorialCell) {
        _tutorialCell->Destroy();
    }
    _tutorialPromise.reset();
    TutorialContainer->SetActive(false);
    if (tapped) {
        TempleManager::LogTempleFtueComplete();
    }
}

// The lesson asks for the first gem of two cells on the active board; a board with none has the lesson end at once.
void TempleScreenView::PointLesson() {
    if (_tutorialCell) {
        _tutorialCell->Destroy();
        _tutorialCell = {};
    }
    TutorialContainer->SetActive(false);
    TempleDoor* const door = ActiveDoor();
    TempleGem* lesson = nullptr;
    if (door) {
        for (TempleGem* gem : door->Gems) {
            if (gem->BoardOrigin && gem->GridWidth() * gem->GridHeight() == 2) {
                lesson = gem;
                break;
            }
        }
    }
    const Ref<TempleTile> real = lesson ? door->CellAt(*lesson->BoardOrigin) : nullptr;
    const Ref<TempleTile> copy = real ? TutorialCellTemplate.Instantiate<TempleTile>(*TutorialContainer) : nullptr;
    if (!real || !copy) {
        if (_tutorialPromise) {
            _tutorialPromise->TrySetResult(false);
        }
        return;
    }
    copy->SetSize(real->Size());
    copy->SetWorldPosition(real->WorldPosition());
    // The tap on the copy is the tap on the tile beneath it.
    copy->OnSelected = [screen = Ref<TempleScreenView>(this), real](TempleTile&) {
        if (screen && real) {
            screen->OnTileSelected(*real);
        }
    };
    _tutorialCell = copy.Get();
    // The hand points left, at the tile beside it.
    TutorialHand->SetAsLastSibling();
    const float tileHalf = copy->Size().X * copy->WorldScale() / 2;
    const float handHalf = TutorialHand->Size().X * TutorialHand->WorldScale() / 2;
    TutorialHand->SetWorldPosition(
        {copy->WorldPosition().X + tileHalf + handHalf * HandPastTile, copy->WorldPosition().Y});
    TutorialContainer->SetActive(true);
    TutorialTextSwitch.Set(GameState::Player->GetExperimentVariant(TempleManager::HiddenAddOnsExperiment) >= 1
                               ? TutorialText::Variant
                               : TutorialText::Normal);
}

} // namespace glimmer
