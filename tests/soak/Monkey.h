#pragma once

#include "engine/scene/GameObject.h"
#include "soak/Dice.h"
#include "support/game/GameDriver.h"

#include <deque>
#include <map>
#include <set>

namespace glimmer {
class GameLetter;
}

namespace glimmer::test {

struct MonkeyOptions {
    std::uint32_t Seed = 1;
    /// Switches on a random two thirds of the experiments.
    bool Experiments = false;
    /// Begins with the tutorial, and not as a player for whom every feature is open.
    bool Newcomer = false;
    /// Prints each action, error line and newly reached view at once, which is all that a crash leaves behind.
    bool Verbose = false;
    /// Runs the backend in a process of its own, which outlives a crash of the monkey's, as a real one does.
    bool OwnBackend = false;
    /// The real time that each request takes there and back, as over a phone's network. The stepped clock stands still
    /// meanwhile, so that only the real time that a run takes grows, and the chance that a crash finds requests on
    /// their way.
    std::chrono::milliseconds Latency{0};
};

/// Plays the real game: mostly sensibly, and now and then as badly as a player, a phone or a network can.
class Monkey final : public Object {
public:
    Monkey(Sandbox& sandbox, const MonkeyOptions& options);
    ~Monkey() override;

    /// Throws at the first thing that is wrong with the game.
    void Play(int taps);

    /// The classes of the screens and dialogs that it has seen.
    const std::set<std::string>& Reached() const { return _reached; }
    /// The last few things that it did.
    const std::deque<std::string>& Trail() const { return _trail; }
    /// A digest of all that it did: equal for two runs that went the same way.
    std::size_t Fingerprint() const { return _fingerprint; }
    /// The taps that it has made so far.
    int Taps() const { return _taps; }
    /// How many duels it has seen at their end, on the game's screen.
    std::size_t DuelsEnded() const { return _duelsEnded.size(); }

private:
    void Act();
    void Note(std::string action);
    void Check();
    void CheckDuel();
    void CheckProgress();
    std::string LessonShowing() const;
    void Relaunch(Seconds timeAway, bool kill);

    // Sensible play
    void TapSomething();
    bool FollowTheHand();
    bool SpellAWord();
    void Touch(GameObject& element);
    bool TouchTile(const Ref<GameLetter>& tile);

    // Mischief
    Vector2 AnyPlace();
    void TapAnywhere();
    void DoubleTap();
    void DragAnywhere();
    void Type();
    void PressBackKey();
    void Pause();
    void Restart();
    void JumpTheClock();
    void SpoilRequests();
    void StallRequests();

    Sandbox& _sandbox;
    MonkeyOptions _options;
    Dice _dice;
    GameDriver _game;
    int _taps = 0;
    int _checksWithoutATurn = 0;
    /// What was showing, and from which tap on.
    struct Stay {
        std::string What;
        int Since = 0;
    };
    Stay _lesson;
    Stay _situation;
    std::map<std::string, int> _tapsByPath;
    Ref<Object> _watchedSimulation;
    std::string _failedCommand;
    std::set<std::string> _reached;
    std::set<std::string> _duelsEnded;
    std::deque<std::string> _trail;
    std::size_t _fingerprint = 0;
};

} // namespace glimmer::test
