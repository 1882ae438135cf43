/*
 * Fills a screen with the player's lifetime figures. Each showing reads the player's record afresh
 * and hands it to one render method per group, which writes formatted counts and bar fractions
 * into the layout's elements. Figures that belong to a locked feature are hidden or switched to
 * another layout. Nothing is kept between showings, so a figure that changes while the screen is
 * up stays as drawn until the next one.
 */
#include "ui/collection/PlayerStatsScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "content/tuning/WinStreakState.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"

namespace glimmer {
namespace {

// Handed over because drawing a letter takes a point value; the points are hidden straight
// afterwards, so this number is not seen.
constexpr int BestWordLetterPoints = 4;

/// Nothing out of nothing is 0.
float Fraction(int part, int whole) {
    // Both sides are cast first, as integer division would turn 3 of 4 into 0 instead of 0.75.
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

void ShowCount(GameObject& figure, int count) {
    figure.Set("value", FormatGrouped(count));
}

void ShowStreak(GameObject& figure, int streak) {
    ShowCount(figure, streak);
    figure.Set("look", WinStreakState(streak));
}

} // namespace

GLIMMER_SCRIPT(PlayerStatsScreenView);

void PlayerStatsScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    Badge->SetupAsMe();
    CollectionLevel->Init(KnownETs::ResourceCollectionLevel);
    CollectionLevel->SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));

    // A reference into the player's record, passed down for this one pass and not stored.
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    RenderGames(stats);
    RenderScores(stats);
    RenderBonusTiles(stats);
    RenderWinStreaks(stats);
    RenderDailyChallenge();
    RenderDuelJourney();
}

void PlayerStatsScreenView::RenderGames(const game::PlayerStatistics& stats) {
    const int played = stats.games_played();
    // Ties are not read from the record but are what remains: 10 played, 6 won and 3 lost leave 1.
    const int tied = played - stats.games_won() - stats.games_lost();
    ShowCount(GamesPlayed, played);
    ShowCount(GamesWon, stats.games_won());
    ShowCount(GamesTied, tied);
    ShowCount(GamesLost, stats.games_lost());
    GamesTied->SetActive(tied > 0);
    GameWonFill->Set("fill", Fraction(stats.games_won(), played));
    // Includes the wins, so that this part reaches to where the losses begin. With 6 wins and 1
    // tie in 10 games the fills are 0.6 and 0.7, and the lost part gets no fraction of its own.
    GameTiedFill->Set("fill", Fraction(stats.games_won() + tied, played));
    GameLostFill->SetActive(played > 0);
}

void PlayerStatsScreenView::RenderScores(const game::PlayerStatistics& stats) {
    ShowCount(HighestScore, stats.highest_score());
    ShowCount(AverageScore, stats.average_score());
    ShowCount(BestTurnScore, stats.best_turn());
    ShowCount(NumZorbicks, stats.num_zorbicks());
    // 1 in 3 games gives 33. With no games played the fraction is 0, so this shows 0 percent.
    ZorbickRate->Set("value", Culture::Current().WholePercent(
                                  RoundToInt(100 * Fraction(stats.num_zorbicks(), stats.games_played()))));

    // Walks the slots of the layout, not the letters of the word. Slots past the end of the word
    // get an empty piece and are hidden, which also clears letters left from an earlier showing; a
    // word longer than the row is cut off.
    for (std::size_t index = 0; GameLetter* const tile : BestTurnLetters) {
        const std::string letter = Utf16Substring(stats.best_turn_word(), index++, 1);
        tile->SetActive(!letter.empty());
        if (!letter.empty()) {
            tile->Render(GameState::Player->Id(), letter, BestWordLetterPoints);
            // The points that the letters had are not recorded.
            tile->HidePoints();
        }
    }
}

void PlayerStatsScreenView::RenderBonusTiles(const game::PlayerStatistics& stats) {
    const int triples = stats.triple_letter_played() + stats.triple_word_played();
    const int total = triples + stats.double_letter_played() + stats.double_word_played();
    ShowCount(BonusTilesPlayed, total);
    ShowCount(DoubleLetterPlayed, stats.double_letter_played());
    ShowCount(TripleLetterPlayed, stats.triple_letter_played());
    ShowCount(DoubleWordPlayed, stats.double_word_played());
    ShowCount(TripleWordPlayed, stats.triple_word_played());
    DoubleLetterFill->Set("fill", Fraction(stats.double_letter_played(), total));
    TripleLetterFill->Set("fill", Fraction(stats.triple_letter_played(), total));
    // Covers both kinds of triple, while the letter fills cover their own kind alone. With 4
    // double letters, 3 double words, 2 triple letters and 1 triple word, the fills are 0.4 for
    // double letters, 0.2 for triple letters and 0.3 here. The 0.3 left over is the double words'
    // share, which is why that part is merely shown or hidden.
    TripleWordFill->Set("fill", Fraction(triples, total));
    DoubleWordFill->SetActive(total > 0);
}

void PlayerStatsScreenView::RenderWinStreaks(const game::PlayerStatistics& stats) {
    WinStreakSwitch.Set(Feature::IsUnlocked(KnownETs::FeatureKeepStreak) ? WinStreaks::On : WinStreaks::Off);
    ShowStreak(CurrentWinStreak, stats.current_win_streak());
    ShowStreak(HighestWinStreak, stats.highest_win_streak());
}

void PlayerStatsScreenView::RenderDailyChallenge() {
    const int days = GameState::Player->Record().daily_challenge_state().best_streak();
    // A best streak of 0 is hidden even when the feature is unlocked.
    DailyChallengeBestStreak->SetActive(days > 0 && DailyChallengeManager::IsFeatureUnlocked());
    DailyChallengeBestStreak->Set("value", Loc::Days(days));
}

void PlayerStatsScreenView::RenderDuelJourney() {
    int victories = 0;
    // The record counts victories per boss; the screen shows their sum.
    for (const auto& [boss, count] : GameState::Player->Record().duel_journey_boss_counts()) {
        victories += count;
    }
    ShowCount(DuelJourneyVictories, victories);
    // The manager may be absent, so it is tested before it is asked.
    DuelJourneyVictories->SetActive(ServiceLocator::DuelJourney && ServiceLocator::DuelJourney->IsUnlocked());
}

void PlayerStatsScreenView::OnDuelJourneyStatsClicked() {
    const SocialManager* social = ServiceLocator::Social.Get();
    const Ref<ProfileManager> profiles = social ? social->Profiles() : nullptr;
    // Without the social service or its profiles the dialog is still opened, with a null profile.
    WrapErrors(DuelJourneyBossStatsDialog::Display(profiles ? profiles->Me() : nullptr));
}

void PlayerStatsScreenView::OnEditProfile() {
    WrapErrors(EditPlayerProfileDialog::Display());
}

} // namespace glimmer
