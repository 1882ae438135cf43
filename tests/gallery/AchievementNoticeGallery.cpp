/*
 * Pictures the achievement notice over a duel and the debug dialog, for a player whose saved
 * scores are given before the game starts.
 */
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/game/GameScreen.h"
#include "ui/achievements/AchievementsNotificationDialog.h"
#include "ui/achievements/DebugAchievementsDialog.h"

namespace glimmer::test {
namespace {

/// A player past the first matches, whose achievements are ready.
class AchievementNoticeGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    // Achievements become enabled some time after the start, so the dialogs must wait for them. On
    // a timeout the assertion fails the test but returns only from this helper.
    void StartReady() {
        Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    }
};

TEST_F(AchievementNoticeGallery, AchievementsNotificationDialog) {
    // The longest description, over a duel.
    GivePlayer(R"({"achievementStates": {"609003": {"score": 1, "notifTierIndex": -1}}})");
    StartReady();
    ShowNewBotDuel();
    AchievementsNotificationDialog::Display();
    RunFor(0.5s);
}

TEST_F(AchievementNoticeGallery, DebugAchievementsDialog) {
    // Gives two achievements a score, so that the dialog has some progress to show.
    GivePlayer(R"({"achievementStates": {"609001": {"score": 3}, "609004": {"score": 7}}})");
    StartReady();
    WrapErrors(DebugAchievementsDialog::Display());
}

} // namespace
} // namespace glimmer::test
