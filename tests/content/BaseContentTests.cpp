/*
 * Runs checks over the content that ships with the game, comparing templates with one another,
 * with the word lists and with the texts. The tests fetch components by known id or by tag through
 * the current player, then loop over tunings, rounds, locales or sets. Most failures here
 * therefore point at content that was edited in one place and not in another. Where a loop could
 * have nothing to visit, several tests first demand that the list isn't empty.
 */
#include "base/localization/Loc.h"
#include "base/localization/LocalizationConfiguration.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "player/RandomManager.h"
#include "support/game/CommandTest.h"
#include "support/game/Texts.h"

// What the rules of the game take for granted about the content, and no single template can be checked for.
namespace glimmer {
namespace {

class BaseContentTest : public test::CommandTest {
protected:
    // The returned reference points into the loaded template, so it holds no copy and must not
    // outlive the content.
    static const game::ComponentSet& Components(int etid) { return Player().RequireEntityTemplate(etid).components(); }
    static const game::ZorbickBoardComponent& Board() {
        return Components(KnownETs::ZorbickBoardDefault).zorbick_board();
    }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(BaseContentTest, EachLanguageDealsAndScoresTheLettersOfItsWords) {
    for (const std::string& locale : LocalizationConfiguration::Load().SupportedLocs) {
        SCOPED_TRACE(locale);
        // The primary locale's word list has no suffix; the others add a hyphen and the locale's
        // name.
        const std::string suffix = locale == PrimaryLocale ? "" : "-" + locale;
        const std::string list = Paths::ReadAsset("ZorbickWordLists/botWords" + suffix + ".txt").value();
        // The text up to the first line break is a header and must not count as letters. A list
        // without a line break makes substr throw. Letters are kept as strings because one letter
        // can take more than one byte.
        const std::vector<std::string> spelled = SplitLetters(ReplaceAll(list.substr(list.find('\n')), "\n", ""));
        const std::set<std::string> alphabet(spelled.begin(), spelled.end());

        const auto& tuning = Components(KnownETs::ZorbickMatchLettersDefault).zorbick_match_letters().locales();
        std::vector<std::string> dealt = SortedKeys(tuning.at(locale).vowels_weights());
        std::ranges::copy(SortedKeys(tuning.at(locale).consonants_weights()), std::back_inserter(dealt));
        // The alphabet is the set of letters that occur in the words. The comparison also counts
        // elements, so a letter weighted both as a vowel and as a consonant fails, as does one
        // that is dealt but used in no word.
        EXPECT_THAT(dealt, testing::UnorderedElementsAreArray(alphabet));

        const auto& points = Components(KnownETs::ZorbickLettersDefault).zorbick_letters().locales();
        // The points must cover the same alphabet: a letter without points couldn't be scored, and
        // one too many would belong to no word of the list.
        EXPECT_THAT(SortedKeys(points.at(locale).letter_points()), testing::UnorderedElementsAreArray(alphabet));
    }
}

TEST_F(BaseContentTest, BoardAndBotsAreTunedForEveryRound) {
    // The number of rounds follows from the default board's word lengths. A board with one more
    // length makes the checks below demand tuning for one more round.
    const int rounds = Board().default_board_config().word_lengths_size();
    for (int round = 1; round <= rounds; ++round) {
        // Rounds are keys of this map and count from 1.
        EXPECT_TRUE(Board().turn_letter_multiplier().contains(round));
    }
    for (const int etid :
         {KnownETs::BotDifficultyDefault, KnownETs::HardBotDifficulty, KnownETs::VeryHardBotDifficulty,
          KnownETs::BotDifficultyDjEasy, KnownETs::BotDifficultyDjEasyVariant1, KnownETs::BotDifficultyDjMedium,
          KnownETs::BotDifficultyDjMediumVariant1, KnownETs::BotDifficultyDjHard, KnownETs::BotDifficultyDjVeryHard}) {
        SCOPED_TRACE(etid);
        // Without this check an empty tuning would pass, since the loop below would have nothing
        // to look at.
        EXPECT_GT(Components(etid).bot_difficulty().tuning_size(), 0);
        for (const auto& bot : Components(etid).bot_difficulty().tuning()) {
            // These lists are read by position, so they may be longer than the number of rounds
            // but not shorter. The deviation further down is a map and needs its own key for each
            // round.
            EXPECT_GE(bot.word_slot_weights_per_turn_size(), rounds);
            EXPECT_GE(bot.duel_journey_tuning().round_score_weight_size(), rounds);
            for (int round = 1; round <= rounds; ++round) {
                EXPECT_TRUE(bot.acceptable_point_deviation_by_round().contains(round));
            }
        }
    }
}

TEST_F(BaseContentTest, ASwapOfAnySizeHasALimit) {
    const int largestRack = Board().letter_stage_count() + 1; // With the extra letter.
    ASSERT_GT(Player().Tuning().zorbick_letter_swap_tuning_size(), 0);
    for (const auto& swap : Player().Tuning().zorbick_letter_swap_tuning()) {
        // A swap may take from one letter up to the whole rack, so each of these amounts needs an
        // entry of its own.
        for (int letters = 1; letters <= largestRack; ++letters) {
            EXPECT_TRUE(swap.duplicates_allowed_per_swap_amount().contains(letters)) << letters;
        }
    }
}

// Sets open as the collection level rises, and that level rises through the tiles of sets already
// open. The test adds up what the open sets can give and compares it with the level that opens the
// next group. If the sum were too small, players would be stuck for good.
TEST_F(BaseContentTest, EveryTileSetCanBeReachedWithTheSetsBeforeIt) {
    const auto& ladder = Components(KnownETs::CollectionLevelTuning).collection_level_tuning();
    const auto& increases = ladder.collection_level_increases();
    std::map<int, int> pointsByUnlock;
    for (const game::EntityTemplate* setEt : Player().GetEntityTemplatesByTag(game::EntityTag::TileSet)) {
        const game::TileSetComponent& set = setEt->components().tile_set();
        // Premium sets don't count, so the ladder has to be climbable without them.
        if (set.is_premium_set()) {
            continue;
        }
        const auto& unlock = set.requirement_set().unlock();
        for (const int etid : set.tile_style_etids()) {
            const game::TileStyleComponent& style = Components(etid).tile_style();
            EXPECT_EQ(style.tile_set_etid(), setEt->entity_template_id());
            // The sum below reads one entry more than the tile has upgrade levels, so this has to
            // stop the test before the range could run past the end of the list.
            ASSERT_LT(style.upgrade_levels_size(), increases.size());
            // Sets without an unlock requirement go into group 0, the others into the group named
            // by their first requirement. A tile with three upgrade levels adds the first four
            // increases.
            pointsByUnlock[unlock.empty() ? 0 : unlock[0].check_amount()] +=
                std::accumulate(increases.begin(), increases.begin() + style.upgrade_levels_size() + 1, 0);
        }
    }

    const std::vector<int> unlockLevels = SortedKeys(ladder.sets_unlocked_by_collection_level());
    // Group 0 is open from the start and has no level in the ladder, so there is one group more
    // than there are levels.
    ASSERT_EQ(unlockLevels.size() + 1, pointsByUnlock.size());
    int reachable = 0;
    for (int unlocked = 0; const int level : unlockLevels) {
        // Groups are looked up as 0, 1, 2 and so on, and at throws if a number is skipped. With 40
        // points in group 0 and 25 in group 1, the first level may be at most 40 and the second at
        // most 65.
        reachable += pointsByUnlock.at(unlocked++);
        EXPECT_GE(reachable, level);
    }
}

TEST_F(BaseContentTest, TheFirstDaysChestsBuyTheFirstTile) {
    StartTileCollection();
    for (const auto& chest : Components(KnownETs::TurnProgressChestDefault).turn_progress_chest().tuning()) {
        // The grants go through the same manager that hands out rewards, so the balance read below
        // is what the chests really leave in the wallet.
        GrantManager::ProcessGrants(chest.grants(), Player(), Now(), GrantContextType::TurnProgressChest);
    }
    EXPECT_GE(Player().GetResourceValue(KnownETs::ResourceTileSetRainbow, Now()),
              Components(KnownETs::RainbowTile).tile_style().unlock_cost());
}

// Requirements can be nested, so a level check may sit deep inside a combined one. The recursion
// ends at requirements without children, for which any_of returns false.
bool ReadsTheLevel(const google::protobuf::RepeatedPtrField<game::Requirement>& requirements) {
    return std::ranges::any_of(requirements, [](const game::Requirement& requirement) {
        return requirement.requirement_type() == game::XpLevelRequirement ||
               ReadsTheLevel(requirement.sub_requirements());
    });
}

TEST_F(BaseContentTest, WhatTheRulesLookUpIsThereEvenWhileLocked) {
    EXPECT_TRUE(Player().GetEntityTemplateById(KnownETs::FeatureJokerTileConfig));
    const auto& tuning = Components(KnownETs::GlobalTuningEtid).global_tuning();
    EXPECT_GT(tuning.keep_streak_tuning_size(), 0);
    EXPECT_GT(tuning.decoration_world_sequence_size(), 0);

    const auto& levelTrack = Components(KnownETs::FeaturePlayerLevel).feature().requirements();
    EXPECT_FALSE(ReadsTheLevel(levelTrack.unlock())) << "the track would have to know its level to be unlocked";
}

TEST_F(BaseContentTest, EveryResourceHasItsNamesAndAnIcon) {
    // The names below are looked up in the loaded texts, so this has to come before the loop.
    test::UseEnglishTexts();
    for (const game::EntityTemplate* resource : Player().GetEntityTemplatesByTag(game::EntityTag::Resource)) {
        // A missing text is an error line, which fails the test.
        SCOPED_TRACE(Loc::GetFriendlyName(*resource) + Loc::GetFriendlyName(*resource, 2) + Loc::GetDesc(*resource));
        // The lookups stand in the trace message because it is built on the spot, whether or not
        // this check fails.
        EXPECT_TRUE(resource->components().asset().has_icon());
    }
}

} // namespace
} // namespace glimmer
