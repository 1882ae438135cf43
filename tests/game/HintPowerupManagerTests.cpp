/*
 * Checks which words the hint powerup offers for a rack and the open slots, how an activation is
 * recorded in the player's turn state, and which collectables a word earns. The fixture generates
 * the hints first, with Search, and then draws from them, either directly through GetHintWord or
 * through ActivateHintPowerup. Hints stay in the shared manager until the next Search replaces
 * them.
 */
#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "game/DAWGManager.h"
#include "game/HintPowerupManager.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {
namespace {

class HintPowerupTest : public CommandTest {
protected:
    // Members are built before this body runs, so the HintPowerupManager must be able to start
    // without the DawgManager; only Search needs it.
    HintPowerupTest() { ServiceLocator::DawgManager.Emplace(); }

    /// The longest slot is filled already, so only the other one counts.
    void Search(std::string_view rack, size_t openLength) {
        std::vector<ZorbickWordSlotData> slots(2);
        slots[0].Modifiers.resize(openLength);
        slots[1].Modifiers.resize(7);
        slots[1].MyTurn.emplace();
        _hints->GenerateHintWords(SplitLetters(rack), slots);
    }

    // A draw returns one word, so 200 of them are gathered into a set to see the whole choice.
    std::set<std::string> HintsFor(std::string_view rack, size_t openLength) {
        Search(rack, openLength);
        std::set<std::string> words;
        std::generate_n(std::inserter(words, words.end()), 200, [&] { return _hints->GetHintWord(""); });
        return words;
    }

    const std::shared_ptr<HintPowerupManager> _hints = std::make_shared<HintPowerupManager>();
};

TEST_F(HintPowerupTest, OffersTheMostHelpfulLengthThatFits) {
    using Words = std::set<std::string>;
    EXPECT_EQ(HintsFor("boxjuke", 7), Words{"jukebox"});
    EXPECT_EQ(HintsFor("quizzq", 6), Words{"quiz"});
    // Whatever fits a slot of 5 has at most five letters, so the slot of 7 is not simply given the
    // longest word.
    EXPECT_EQ(HintsFor("jackets", 7), HintsFor("jackets", 5));
    EXPECT_EQ(HintsFor("ozzoq", 5), Words{"zoo"});
    // The blank and the accented letters add no words: z, o and o alone are used.
    EXPECT_EQ(HintsFor("z*ñoÖo", 7), Words{"zoo"});
    EXPECT_EQ(HintsFor("qqv", 7), Words{""});
    EXPECT_FALSE(_hints->AnyHintWordAvailable());
}

TEST_F(HintPowerupTest, RecordsEachHintAndNeverRepeatsTheLast) {
    Search("boxjuke", 7);
    EXPECT_EQ(_hints->ActivateHintPowerup("duel").Result(), "");
    EXPECT_TRUE(TookError("Trying to purchase hint powerup for non existing match"));

    GivePlayer(R"({"playerTurnStates": {"duel": {}}})");
    // Just the hint before is barred: jukebox, then a word of four letters, then seven letters
    // again. The repeat is recorded as well, which makes three.
    for (const int length : {7, 4, 7}) {
        EXPECT_EQ(Utf16Length(_hints->ActivateHintPowerup("duel").Result()), length);
    }
    EXPECT_EQ(Record().player_turn_states().at("duel").hint_words_size(), 3);
}

TEST_F(HintPowerupTest, AWordCollectsOnlyWhatItCovers) {
    using enum CollectableType;
    const ZorbickWordSlotData slot{.Collectables = {Temple, None, Seasonal}};
    // Two letters reach Temple and None, and None is dropped. A word of 7 is longer than the list
    // of three, which must not be read past its end.
    EXPECT_EQ(slot.GetScoredCollectables(2), std::vector{Temple});
    EXPECT_EQ(slot.GetScoredCollectables(7), (std::vector{Temple, Seasonal}));
    EXPECT_FALSE(slot.TryGetCollectableAssetRef(-1));
}

} // namespace
} // namespace glimmer::test
