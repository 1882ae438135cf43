#pragma once

#include "engine/animation/Animator.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

struct GameScreenArgs;
struct Match;

/// Introduces the two players of a duel before my first turn, with how often each has beaten the other.
class MatchStartOverlay final : public Behaviour {
public:
    void Display(const Match& match, const GameScreenArgs& args);
    /// Brings the players in, once the screen can be seen.
    Task<> Play();

private:
    void RenderHeadToHead(const Match& match);
    Task<> SetRandomMatchStartProfiles();

    Element<Animator> Stage{this, "stage"};
    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<PlayerProfileWidget> TheirProfile{this, "theirProfile"};
    Elements<PlayerProfileWidget> Reel{this, "reel"};
    Element<> MatchStartWinsContainer{this, "wins"};
    Element<TextLabel> MatchStartMyWins{this, "myWins"};
    Element<TextLabel> MatchStartTheirWins{this, "theirWins"};
    Element<> MatchStartEnergySpendAnimation{this, "energySpend"};
    std::string _clip;
};

} // namespace glimmer
