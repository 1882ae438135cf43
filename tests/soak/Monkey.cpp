#include "soak/Monkey.h"

#include "app/MainGame.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Waits.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "game/DAWGManager.h"
#include "game/rules/MatchTunings.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/ISimulationManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/SaveFacts.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/board/GameLetter.h"
#include "ui/game/board/GameboardController.h"
#include "ui/tutorial/TutorialOverlay.h"

#include <fmt/ranges.h>

#include <ranges>

namespace glimmer::test {
namespace {

using backend::Fault;

constexpr std::size_t TrailLength = 25;
constexpr Seconds LongestWaitForAWayOn = 120s;
constexpr int MostChecksWithoutATurn = 150;
constexpr int WordAttempts = 400;
constexpr Seconds LongestWaitForATile = 1s;
// About five times the longest that runs have shown: a lesson took some 50 taps at worst, and a screen some 120.
constexpr int MostTapsOnALesson = 250;
constexpr int MostTapsWithNothingNew = 600;

constexpr std::array Experiments{"roll_button",
                                 "turn_timer",
                                 "daily_challenge_meta",
                                 "daily_challenge_addons",
                                 "feature_energy",
                                 "doriz_bonus_event",
                                 "carousel",
                                 "extra_letter_power_up",
                                 "mrec_ads",
                                 "quibbo_variant",
                                 "replay_turn",
                                 "turn_reward",
                                 "joker_tile",
                                 "feature_hint_word",
                                 "extra_booster",
                                 "show_next_letter",
                                 "match_start_animation",
                                 "win_streak_ladder",
                                 "keep_streak",
                                 "lobby_variant_level_matches",
                                 "ftue_rewards",
                                 "cosmetics_v2"};

/// Error lines that no failure of the backend excuses.
constexpr std::array Inexcusable{"Uncaught error",          ".qml",
                                 "Failed to load asset",    "There is no picture",
                                 "Duplicate highlightable", "Failed to localize",
                                 "null last opponent turn"};
/// Except these. The start-up texts fall back to the first language while a newly chosen one has not arrived.
constexpr std::array Excused{"trying fallback locale"};

void CollectTouchable(GameObject& parent, std::vector<Ref<GameObject>>& found) {
    for (const Ref<GameObject>& child : parent.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const Ref<Button> button = child->GetComponent<Button>();
        if (child->Pointer().Tapped.HasSubscribers() && (!button || button->Interactable()) && CanTouch(*child)) {
            found.push_back(child);
        }
        CollectTouchable(*child, found);
    }
}

void CollectWholeViews(const GameObject& parent, std::set<std::string>& names) {
    for (const Ref<GameObject>& child : parent.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        for (const Ref<Behaviour>& view : child->GetComponents<Behaviour>()) {
            if (dynamic_cast<BaseDialog*>(view.Get()) || dynamic_cast<ScreenView*>(view.Get()) ||
                view->ClassName().ends_with("Overlay") || view->ClassName().ends_with("TabContent")) {
                names.insert(view->ClassName());
            }
        }
        CollectWholeViews(*child, names);
    }
}

std::vector<Ref<GameObject>> Touchable() {
    std::vector<Ref<GameObject>> found;
    CollectTouchable(Scene::Root(), found);
    return found;
}

std::vector<Ref<GameObject>> WaitForTouchable() {
    for (Seconds waited = 0s; waited < LongestWaitForAWayOn; waited += 0.5s) {
        if (auto found = Touchable(); !found.empty()) {
            return found;
        }
        RunFor(0.5s);
    }
    throw std::runtime_error("Nothing leads on from this screen");
}

/// A tap that runs no frame.
void Poke(Vector2 position) {
    Window::SendPointer(Window::PointerAction::Press, position);
    Window::SendPointer(Window::PointerAction::Release, position);
}

} // namespace

Monkey::~Monkey() {
    HandOverAnswersInOrder(false);
}

Monkey::Monkey(Sandbox& sandbox, const MonkeyOptions& options)
    : _sandbox(sandbox),
      _options(options),
      _dice(options.Seed),
      _game(sandbox, {},
            options.OwnBackend ? GameDriver::BackendPlace::OwnProcess : GameDriver::BackendPlace::InProcess) {
    _game.SetLatency(options.Latency);
    // Answers that race each other would take a seed's path another way whenever the machine is busier.
    HandOverAnswersInOrder(true);
    // Two thirds of the other experiments go on; the deployed features stay as a player meets them.
    for (const char* experiment : Experiments) {
        if (options.Experiments && !_dice.OneIn(3)) {
            _game.SetVariant(experiment, 1);
        }
    }
}

namespace {

/// As soon as the start has loaded its player, before any of its commands, as a line of its own on standard output:
/// what the kill test compares with the save that the process before it left.
Task<> TellWhatTheStartLoaded() {
    co_await WaitUntil([] { return static_cast<bool>(GameState::Player); });
    fmt::print("Loaded: {}\n", HoldingsFacts(GameState::Player->Record()).dump());
    std::fflush(stdout);
}

} // namespace

void Monkey::Play(int taps) {
    if (_options.Newcomer) {
        _game.PlayAsNewcomer();
    } else {
        _game.GivePlayer(R"({"playerStats": {"gamesPlayed": 30}})");
    }
    _game.Launch();
    WrapErrors(TellWhatTheStartLoaded());
    _game.WaitUntilLoaded();
    while (_taps < taps) {
        Check();
        Act();
        RunFor(_dice.OneIn(4) ? 1.5s : 0.2s);
        if (Application::IsQuitRequested()) {
            Relaunch(1min, /*kill=*/false);
        }
    }
    Check();
}

void Monkey::Act() {
    struct Mischief {
        int PerThousand;
        void (Monkey::*Do)();
    };
    static constexpr Mischief mischief[] = {
        {50, &Monkey::TapAnywhere},  {40, &Monkey::DoubleTap},    {50, &Monkey::DragAnywhere},
        {30, &Monkey::Type},         {30, &Monkey::PressBackKey}, {6, &Monkey::Pause},
        {5, &Monkey::Restart},       {5, &Monkey::JumpTheClock},  {12, &Monkey::SpoilRequests},
        {6, &Monkey::StallRequests},
    };
    int roll = _dice.Below(1000);
    for (const auto [perThousand, action] : mischief) {
        if ((roll -= perThousand) < 0) {
            return (this->*action)();
        }
    }
    if (_dice.OneIn(8) || !(FollowTheHand() || SpellAWord())) {
        TapSomething();
    }
}

void Monkey::Note(std::string action) {
    _fingerprint = _fingerprint * 31 + std::hash<std::string>()(action);
    _trail.push_back(fmt::format("{:5} at {:.1f} s: {}", _taps, Clock::Realtime(), action));
    if (_options.Verbose) {
        fmt::print(stderr, "{}\n", _trail.back());
    }
    if (_trail.size() > TrailLength) {
        _trail.pop_front();
    }
}

void Monkey::Check() {
    for (const std::string& error : _sandbox.Errors()) {
        if (_options.Verbose) {
            fmt::print(stderr, "error: {}\n", error);
        }
        if (std::ranges::any_of(Inexcusable, [&](const char* text) { return error.find(text) != error.npos; }) &&
            std::ranges::none_of(Excused, [&](const char* text) { return error.find(text) != error.npos; })) {
            throw std::runtime_error(error);
        }
    }
    _sandbox.TakeErrors("");
    _sandbox.ForgetEntries();

    if (!_failedCommand.empty()) {
        throw std::runtime_error("A command failed: " + _failedCommand);
    }
    if (ISimulationManager* simulation = ServiceLocator::SimulationManager.Get();
        _watchedSimulation.Get() != simulation) {
        _watchedSimulation = simulation;
        if (simulation) {
            simulation->Panicked.Subscribe(
                this, [this](const SimulationPanic& panic) { _failedCommand = panic.Body + panic.Message; });
        }
    }
    if (GameState::Player) {
        for (const auto& [resource, amount] : GameState::Player->Record().wallet()) {
            if (amount < 0) {
                throw std::runtime_error(fmt::format("The balance of {} is {}", resource, amount));
            }
        }
    }
    CheckDuel();
    CheckProgress();
    const std::size_t known = _reached.size();
    CollectWholeViews(Scene::Root(), _reached);
    if (_options.Verbose && _reached.size() > known) {
        fmt::print(stderr, "Reached: {}\n", fmt::join(_reached, " "));
    }
}

// A screen that still takes taps may lead nowhere all the same: a lesson that waits for what cannot be done, or a
// screen on which nothing new happens, whatever is tapped.
void Monkey::CheckProgress() {
    const std::string lesson = LessonShowing();
    if (lesson != _lesson.What) {
        _lesson = {lesson, _taps};
    } else if (!lesson.empty() && _taps - _lesson.Since > MostTapsOnALesson) {
        throw std::runtime_error(
            fmt::format("The lesson has not led on for {} taps: {}", _taps - _lesson.Since, lesson));
    }
    std::set<std::string> views;
    CollectWholeViews(Scene::Root(), views);
    std::string situation = fmt::format("{} {}", fmt::join(views, " "), lesson);
    if (const Ref<GameScreenView> screen = GameScreenView::Active(); screen && screen->BoardGameState()) {
        situation +=
            fmt::format(" {} {}", screen->BoardGameState()->match_id(), screen->BoardGameState()->turns_size());
    }
    if (situation != _situation.What) {
        _situation = {situation, _taps};
    } else if (_taps - _situation.Since > MostTapsWithNothingNew) {
        throw std::runtime_error(
            fmt::format("Nothing new has happened for {} taps on: {}", _taps - _situation.Since, situation));
    }
}

/// The script, text and highlight of the tutorial's step, or nothing while none runs.
std::string Monkey::LessonShowing() const {
    const game::EntityTemplate* const script =
        ServiceLocator::UXScripts ? ServiceLocator::UXScripts->ActiveScript() : nullptr;
    if (!script) {
        return "";
    }
    const Ref<TutorialOverlay> overlay = FindView<TutorialOverlay>();
    return fmt::format("{}: {} ({})", script->entity_template_id(), overlay ? VisibleText(*overlay) : "",
                       ServiceLocator::UXScripts->HighlightedKey().value_or(""));
}

// The game screen always has something to touch, so a duel that has stalled needs a check of its own.
void Monkey::CheckDuel() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    const MatchPtr match = screen ? screen->CurrentMatch() : nullptr;
    if (match && match->IsComplete() && screen->BoardGameState() && !IsSoloMatch(*screen->BoardGameState())) {
        _duelsEnded.insert(match->UniqueId);
    }
    if (!match || !match->IsInProgress() || !screen->BoardGameState()) {
        _checksWithoutATurn = 0;
        return;
    }
    const bool isWaiting =
        match->IsLocalPlayersTurn() && !screen->IsLetterAreaActive() && !ServiceLocator::UI->IsDialogOpen();
    _checksWithoutATurn = isWaiting ? _checksWithoutATurn + 1 : 0;
    if (_checksWithoutATurn > MostChecksWithoutATurn) {
        throw std::runtime_error("The player's turn never opens");
    }
    const game::MatchGameState& state = *screen->BoardGameState();
    const int lead = 2 * GetNumTurnsForPlayer(state, GameState::Player->Id()) - state.turns_size();
    if (!IsSoloMatch(state) && std::abs(lead) > 1) {
        throw std::runtime_error("Somebody has played out of turn");
    }
}

void Monkey::Relaunch(Seconds timeAway, bool kill) {
    _game.ClearFaults();
    kill ? _game.Kill() : _game.Quit();
    Clock::Advance(timeAway.count());
    _game.Start();
}

void Monkey::Touch(GameObject& element) {
    ++_taps;
    Note("tap " + element.Path());
    TapAt(element.WorldRect().Center());
}

// Curiosity: of a few things it takes the one that it has tried least.
void Monkey::TapSomething() {
    const std::vector<Ref<GameObject>> touchable = WaitForTouchable();
    const Ref<GameObject> element =
        std::ranges::min({_dice.Pick(touchable), _dice.Pick(touchable), _dice.Pick(touchable)}, {},
                         [this](const auto& one) { return _tapsByPath[one->Path()]; });
    ++_tapsByPath[element->Path()];
    Touch(*element);
}

bool Monkey::FollowTheHand() {
    const Ref<TutorialGesture> hand = Tutorial::IsScriptActive() ? FindView<TutorialGesture>() : nullptr;
    if (hand) {
        ++_taps;
        Note("follow the hand");
        TapAt(hand->WorldPosition());
    }
    return bool(hand);
}

bool Monkey::SpellAWord() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    // A dialog over the board is answered first, as a player would.
    if (!screen || ServiceLocator::UI->IsDialogOpen()) {
        return false;
    }
    if (!screen->IsIdle()) {
        RunFor(1s);
        return false;
    }
    // While a lesson points at the board, the board is lifted out of the screen to be shown above the shade.
    auto places = FindAll("placeScoreButton");
    std::erase_if(places, [](const auto& button) { return !CanTouch(*button); });
    if (!places.empty()) {
        Touch(*places.front());
        return true;
    }

    auto tiles = screen->GameLetters();
    std::erase_if(tiles,
                  [](const auto& tile) { return !tile->TrayContainer() || tile->IsJoker() || !CanTouch(*tile); });
    if (std::ranges::any_of(tiles, [](const auto& tile) { return bool(tile->StageContainer()); })) {
        for (const Ref<GameLetter>& tile : tiles | std::views::reverse) {
            if (tile && tile->StageContainer()) {
                TouchTile(tile);
            }
        }
        return true;
    }

    // A player spells for the rows that are still open, and not just any word. Rows that the other side covers are
    // first swiped back into view.
    const Ref<GameboardController> board = FindView<GameboardController>();
    if (board && !board->IsShowingMyBoard() && !screen->IsSolo()) {
        const Rect rows = board->WorldRect();
        ++_taps;
        Note("swipe to my rows");
        Drag({rows.Center() - Vector2{rows.Size.X / 4, 0}, rows.Center(), rows.Center() + Vector2{rows.Size.X / 4, 0}});
        RunFor(1s);
        return true;
    }
    const int rows = board ? static_cast<int>(board->MyWordSlots.size()) : 0;
    const auto fits = [&](const std::string& word) {
        return std::ranges::any_of(std::views::iota(0, rows),
                                   [&](int row) { return screen->CanSubmitWord(row, word); });
    };
    const game::MatchGameState* const state = screen->BoardGameState();
    const std::string locale = MatchLocaleOrDefault(state ? state->locale() : "");
    const std::string lesson = Tutorial::IsScriptActive() ? VisibleText() : "";
    std::vector<Ref<GameLetter>> longest;
    for (int attempt = 0; attempt < WordAttempts && !tiles.empty(); ++attempt) {
        std::string word;
        for (std::size_t length = 1; length <= tiles.size(); ++length) {
            std::swap(tiles[length - 1], tiles[length - 1 + _dice.Below(tiles.size() - length + 1)]);
            word += tiles[length - 1]->Letter();
            if (length > 2 && lesson.find(ToUpper(word)) != lesson.npos) {
                longest.assign(tiles.begin(), tiles.begin() + static_cast<int>(length));
                attempt = WordAttempts;
                break;
            }
            if (length > longest.size() && length > 1 && ServiceLocator::DawgManager->IsWordValid(locale, word) &&
                fits(word) && (length <= 3 || _dice.OneIn(2))) {
                longest.assign(tiles.begin(), tiles.begin() + static_cast<int>(length));
            }
        }
    }
    for (const Ref<GameLetter>& tile : longest) {
        if (!TouchTile(tile)) {
            break;
        }
    }
    return !longest.empty();
}

// A tile that has just been tapped flies to the stage over its neighbours for a moment, and a tap on one of them then
// takes it back. A player sees that, and taps the next letter only where it shows.
bool Monkey::TouchTile(const Ref<GameLetter>& tile) {
    if (!RunUntil([&] { return tile && CanTouch(*tile); }, LongestWaitForATile)) {
        return false;
    }
    Touch(*tile);
    return true;
}

Vector2 Monkey::AnyPlace() {
    const Rect canvas = Scene::Root().WorldRect();
    const auto along = [this](float length) {
        return static_cast<float>(_dice.Below(static_cast<std::size_t>(length)));
    };
    return canvas.Min + Vector2{along(canvas.Size.X), along(canvas.Size.Y)};
}

void Monkey::TapAnywhere() {
    const Vector2 place = AnyPlace();
    ++_taps;
    Note(fmt::format("tap at {}, {}", place.X, place.Y));
    TapAt(place);
}

void Monkey::DoubleTap() {
    const Ref<GameObject> element = _dice.Pick(WaitForTouchable());
    const Vector2 place = element->WorldRect().Center();
    _taps += 2;
    Note("double tap " + element->Path());
    Poke(place);
    RunFrames(_dice.Below(8));
    Poke(place);
}

void Monkey::DragAnywhere() {
    const Vector2 start = _dice.OneIn(2) ? AnyPlace() : _dice.Pick(WaitForTouchable())->WorldRect().Center();
    ++_taps;
    Note(fmt::format("drag from {:.0f}, {:.0f}", start.X, start.Y));
    Drag({start, AnyPlace(), AnyPlace()});
}

void Monkey::Type() {
    constexpr std::array texts{"Maya", "a", "frog@example.org", "<b>Zoë</b> 🐸", "'; --", "WELCOME", "  "};
    if (const Ref<TextInput> field = FindView<TextInput>(); field && CanTouch(*field)) {
        Touch(*field);
        Window::SendText(_dice.Pick(texts));
        Window::SendKey(Window::Key::Return);
    }
}

void Monkey::PressBackKey() {
    Note("back key");
    PressBack();
}

void Monkey::Pause() {
    const Seconds away = _dice.Pick(std::array<Seconds, 3>{2s, 5min, 1h});
    Note(fmt::format("pause for {} s", away.count()));
    _game.Suspend(away);
}

void Monkey::Restart() {
    const bool kill = _dice.OneIn(2);
    Note(kill ? "kill" : "quit");
    Relaunch(_dice.Pick(std::array<Seconds, 3>{5s, 3h, 26h}), kill);
}

void Monkey::JumpTheClock() {
    const Seconds jump = _dice.Pick(std::array<Seconds, 4>{1min, 1h, 25h, 80h});
    Note(fmt::format("jump {} s", jump.count()));
    Jump(jump);
}

void Monkey::SpoilRequests() {
    const char* const path = _dice.Pick(std::array{"/Social", "/Social", "/Storage", "/Blobs", "/Identity", "/"});
    const Fault fault = _dice.Pick(std::array{Fault::Fail, Fault::LoseAnswer, Fault::Refuse, Fault::Nonsense});
    const int times = _dice.Pick(std::array{1, 4, 9});
    Note(fmt::format("spoil {} requests to {} with fault {}", times, path, static_cast<int>(fault)));
    _game.InjectFault(path, fault, times);
    if (_dice.OneIn(4)) {
        _game.DropChatSockets();
    }
}

// Here the clock runs on while the social service holds its requests back, and the finger does not wait either. All
// else that is on its way comes before each frame, as it does whenever the clock steps, so that no answer, and no
// picture read from the disk, lands in a frame that the speed of the machine picks. What is left of an earlier
// spoiling goes first: the backend takes its rules in order, so a spoiling of the same requests with times left would
// answer one that the frames take for held, at whatever moment it came.
void Monkey::StallRequests() {
    constexpr std::string_view Held = "/Social";
    Note("stall the backend");
    const auto settle = [&](const std::function<bool()>& isSettled) {
        if (!PumpUntil(isSettled, 120s)) {
            throw std::runtime_error("A request never ended");
        }
    };
    const auto waitsOnlyOnTheHeld = [&] { return PendingIo::Count() == WebRequestsWaitingOn(Held); };
    settle([] { return !PendingIo::Any(); });
    _game.ClearFaults();
    _game.InjectFault(std::string(Held), Fault::Stall);
    for (int tap = 0; tap < 4; ++tap) {
        if (const auto touchable = Touchable(); !touchable.empty()) {
            const Ref<GameObject> element = _dice.Pick(touchable);
            ++_taps;
            Note("tap " + element->Path());
            Poke(element->WorldRect().Center());
        }
        for (int frame = 0; frame < 45; ++frame) {
            settle(waitsOnlyOnTheHeld);
            Clock::Advance(FrameLength.count());
            Engine::RunFrame();
        }
    }
    settle(waitsOnlyOnTheHeld);
    _game.ClearFaults();
}

} // namespace glimmer::test
