#pragma once

#include "engine/scene/GameObject.h"
#include "soak/Dice.h"
#include "support/game/GameDriver.h"

#include <deque>
#include <set>

namespace glimmer::test {

/// Plays the real game: mostly sensibly, and now and then as badly as a player, a phone or a network can.
class Monkey final : public Object {
public:
    Monkey(Sandbox& sandbox, std::uint32_t seed, bool withExperiments);

    /// Throws at the first thing that is wrong with the game.
    void Play(int taps);

    /// The classes of the screens and dialogs that it has seen.
    const std::set<std::string>& Reached() const { return _reached; }
    /// The last few things that it did.
    const std::deque<std::string>& Trail() const { return _trail; }
    /// A digest of all that it did: equal for two runs that went the same way.
    std::size_t Fingerprint() const { return _fingerprint; }

private:
    void Act();
    void Note(std::string action);
    void Check();
    void Relaunch(Seconds timeAway, bool kill);

    // Sensible play
    void TapSomething();
    bool SpellAWord();
    void Touch(GameObject& element);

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
    Dice _dice;
    GameDriver _game;
    int _taps = 0;
    Ref<Object> _watchedSimulation;
    std::string _failedCommand;
    std::set<std::string> _reached;
    std::deque<std::string> _trail;
    std::size_t _fingerprint = 0;
};

} // namespace glimmer::test
