/*
 * Checks how a score becomes a balloon's height on the race track, and which place a player's
 * score takes among the others. The fixture puts the track on the HUD canvas and measures the
 * balloon's parent. Heights count from the middle of the track, so its foot is at minus half that
 * height and its top at plus half.
 */
#include "base/ServiceLocator.h"
#include "engine/scene/Prefab.h"
#include "support/game/UITest.h"
#include "ui/framework/UIManager.h"
#include "ui/racemode/RaceModeDialogs.h"
#include "ui/racemode/RaceModeViews.h"

namespace glimmer::test {
namespace {

class RaceModeBalloonTest : public UITest {
protected:
    RaceModeBalloonTest() {
        const Ref<GameObject> track =
            Prefab::Load("UI/RaceMode/RaceModeTrack").Instantiate(ServiceLocator::UI->HUDCanvas());
        // A frame runs before the parent is measured, because every expected height is worked out
        // from that size.
        RunFrames(1);
        _balloon = Find("player", *track)->GetComponent<RaceModePlayerBalloon>();
        _height = _balloon->Parent()->Size().Y;
    }

    float Height() const { return _balloon->AnchoredPosition().Y; }
    std::string Score() const { return Find("scoreLabel", *_balloon)->GetComponent<TextLabel>()->Text(); }

    Ref<RaceModePlayerBalloon> _balloon;
    float _height = 0;
};

TEST_F(RaceModeBalloonTest, AScoresPlaceRunsFromTheFootOfTheTrackToTheGoalAtItsTop) {
    ASSERT_GT(_height, 100);
    // The share is the score over the goal, held between 0 and 1: 50 of 100 lands in the middle,
    // 180 stays at the top and -20 at the foot.
    for (const auto& [score, share] :
         {std::pair{0, 0.0F}, std::pair{50, 0.5F}, std::pair{100, 1.0F}, std::pair{180, 1.0F}, std::pair{-20, 0.0F}}) {
        EXPECT_FLOAT_EQ(_balloon->GetTargetAnchoredPosition(score, 100).Y, -_height / 2 + share * _height) << score;
    }
}

TEST_F(RaceModeBalloonTest, ALostRaceSpreadsItsRacersAndPutsEqualScoresAtOneHeight) {
    // Here the lowest and highest scores of the race span the track, not zero and a goal: 10 is
    // the foot and 50 the top. When both are 70 there is no span to divide by, and the middle is
    // used.
    _balloon->SetupPositionFromMinScoreToMaxScore(10, 10, 50);
    EXPECT_FLOAT_EQ(Height(), -_height / 2);
    _balloon->SetupPositionFromMinScoreToMaxScore(50, 10, 50);
    EXPECT_FLOAT_EQ(Height(), _height / 2);
    _balloon->SetupPositionFromMinScoreToMaxScore(70, 70, 70);
    EXPECT_FLOAT_EQ(Height(), 0) << "every racer on the same score shares the middle";
    EXPECT_EQ(Score(), "70");
}

TEST_F(RaceModeBalloonTest, ARiseShowsEvenWhenTheScoreMovesTheBalloonLess) {
    // The balloon starts at height 0. Two points of a hundred are worth only 0.02 of the track, so
    // the rise is lifted to LeastRise; the later rise to 100 still ends exactly at the top.
    _balloon->SetAnchoredPosition(_balloon->GetTargetAnchoredPosition(50, 100));
    _balloon->SimulateScoreIncrease(52, 100);
    RunFor(1.1s);
    EXPECT_FLOAT_EQ(Height(), RaceModePlayerBalloon::LeastRise);
    EXPECT_EQ(Score(), "52");
    _balloon->SimulateScoreIncrease(100, 100);
    RunFor(1.1s);
    EXPECT_FLOAT_EQ(Height(), _height / 2);
}

TEST(RaceModeGameScreenView, ThePlayerTakesThePlaceOfTheFirstEqualScore) {
    // The place is the index of the first score that is not below the player's: 25 goes before 30
    // at index 2, and 20 takes index 1 ahead of its equals. A score above all the others gets the
    // length of the list.
    EXPECT_EQ(RaceModeGameScreenView::GetPlayerScoreIndex({10, 20, 30}, 25), 2);
    EXPECT_EQ(RaceModeGameScreenView::GetPlayerScoreIndex({10, 20, 20}, 20), 1);
    EXPECT_EQ(RaceModeGameScreenView::GetPlayerScoreIndex({}, 5), 0);
    EXPECT_EQ(RaceModeGameScreenView::GetPlayerScoreIndex({40, 50}, 60), 2);
}

} // namespace
} // namespace glimmer::test
