/*
 * Checks the way from source files to usable content: the compiler that merges and links
 * templates, the id tables, the validator, and the manager that answers lookups. Most tests write
 * small JSON sources into a scratch folder, compile them and look at the resulting content set or
 * the reported problems. In those folders the templates get ids in the order in which they are
 * added, starting at 1, and the expected numbers rely on that. The last two tests load the real
 * content, one of them with changes laid over it.
 */
#include "content/ContentFolder.h"
#include "content/EntityTemplate.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/compiler/ContentValidator.h"
#include "schema/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/TestContent.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Gives a test its own source folder, and more of them on request for tests that need a fresh
// start per case.
class CompilerTest : public EngineTest {
protected:
    // The counter gives each folder a new name, so sources of one case can't leak into the next.
    ContentFolder NewFolder() { return ContentFolder(ScratchFolder() / std::to_string(++_folders)); }

    // This has to be declared before _folder. Members are initialized in order of declaration, and
    // the initializer of _folder already counts this up.
    int _folders = 0;
    ContentFolder _folder = NewFolder();
};

TEST_F(CompilerTest, ChildrenMergeObjectsAndReplaceLists) {
    // The chain runs from e_a to e_b to e_c, and children are added before their parents on
    // purpose: the order of the sources must not matter for inheritance.
    _folder.Add("e_a", R"("inherits": "e_b", "tags": ["IAP"], "components": {"resource": {"minValue": 0},
                          "derived": {"prevStageId": 9}})");
    _folder.Add("e_b", R"("inherits": "e_c", "components": {"resource": {"initialValues": [{"value": 7}]}})");
    _folder.Add("e_c", R"("tags": ["Abstract", "IAP"], "components": {"resource": {"minValue": 2, "maxValue": 50,
                          "initialValues": [{"value": 1}, {"value": 2}]}})");
    // A file that isn't JSON must not stop the compilation.
    _folder.Write("notes.txt", "not a template");

    EntityTemplateManager library;
    library.UseContentSet(_folder.Compile().value());

    const game::EntityTemplate& a = *library.GetEntityTemplateByNameThisIsExpensive("e_a");
    const game::ResourceComponent& resource = a.components().resource();
    // An explicit zero in the child beats the parent's 2, so zero isn't mistaken for a field left
    // out. The maximum of 50 comes from two levels up.
    EXPECT_EQ(resource.min_value(), 0);
    EXPECT_EQ(resource.max_value(), 50);
    // Lists aren't joined: the single value 7 from e_b replaces both entries of e_c.
    ASSERT_EQ(resource.initial_values_size(), 1);
    EXPECT_EQ(resource.initial_values(0).value(), 7);
    // Derived data is computed by the compiler. What a source writes there is thrown away, so the
    // 9 from e_a is gone.
    EXPECT_EQ(a.components().derived().ByteSizeLong(), 0u);
    EXPECT_TRUE(Abstract(*library.GetEntityTemplateById(2))) << "a child without tags takes its parent's";

    // No source names this tag; the compiler adds it to the index by itself.
    EXPECT_TRUE(library.Index()->entity_template_by_tag().contains("ResourceWithIv"));
    // The index also holds abstract templates, here with parents before their children.
    EXPECT_THAT(library.Index()->entity_template_by_tag().at("Iap").entity_template_ids(), ElementsAre(3, 2, 1));
    // The manager leaves abstract templates out unless the second argument is true. e_b counts as
    // abstract because it took its parent's tags, while e_a has tags of its own and stays.
    EXPECT_THAT(library.GetEntityTemplatesByTag(game::EntityTag::IAP), ElementsAre(&a));
    EXPECT_EQ(library.GetEntityTemplatesByTag(game::EntityTag::IAP, true).size(), 3u);
}

TEST_F(CompilerTest, LinksLevelsAndStagesInTheOrderOfTheirNumbers) {
    // Level numbers, ids and the order of adding all differ here, so links made by id or by file
    // order would fail. Sorted by levelId the ids run 2, 3, 1.
    _folder.Add("e_a", R"("components": {"wordLevelReference": {"levelId": 30}})");
    _folder.Add("e_b", R"("components": {"wordLevelReference": {"levelId": 10}})");
    _folder.Add("e_c", R"("components": {"wordLevelReference": {"levelId": 20}})");
    _folder.Add("e_d", R"("components": {"wordStage": {"stageId": 2, "wordLevels": ["e_c"]}})");
    _folder.Add("e_e", R"("components": {"wordStage": {"stageId": 1, "wordLevels": ["e_b", "e_c"]}})");

    const game::ContentSet set = _folder.Compile().value();
    // Collects the five links of a template in a fixed order: previous level, next level, parent
    // stage, previous stage, next stage. Zero means that there is no such link.
    const auto links = [&](int id) {
        const game::DerivedComponent& derived = set.entity_templates().at(id).components().derived();
        return std::array{derived.prev_word_level_id(), derived.next_word_level_id(), derived.word_level_stage_parent(),
                          derived.prev_stage_id(), derived.next_word_stage_id()};
    };
    EXPECT_THAT(links(2), ElementsAre(0, 3, 5, 0, 0));
    // Both stages list e_c. The one with the higher stageId becomes its parent, which is template
    // 4.
    EXPECT_THAT(links(3), ElementsAre(2, 1, 4, 0, 0));
    // The last level has no next one, and because no stage lists it, it has no parent either.
    EXPECT_THAT(links(1), ElementsAre(3, 0, 0, 0, 0));
    EXPECT_THAT(links(5), ElementsAre(0, 0, 0, 0, 4));
    EXPECT_THAT(links(4), ElementsAre(0, 0, 0, 5, 0));

    game::Player player;
    // New instances take the number after the player's last one. The stage gets 1001 and the level
    // 1002, so the counter on the player has to move with each creation.
    player.set_last_entity_id(1000);
    const game::EntityInstance stage =
        EntityTemplateManager::CreateEntityInstance(set.entity_templates().at(4), player);
    const game::EntityInstance level =
        EntityTemplateManager::CreateEntityInstance(set.entity_templates().at(1), player);
    // Stored data for a stage is set up when the template has a stage component, and left out
    // otherwise.
    EXPECT_TRUE(stage.persistent_data().has_word_stage());
    EXPECT_FALSE(level.persistent_data().has_word_stage());
    EXPECT_EQ(level.instance_id(), 1002);
}

TEST_F(CompilerTest, TheHashFollowsTheSourceText) {
    _folder.Add("e_a", R"("components": {})");
    const std::string before = _folder.Compile()->index().content_hash();
    // Compiling unchanged sources twice must give the same hash, so nothing that varies between
    // runs may go into it.
    EXPECT_EQ(_folder.Compile()->index().content_hash(), before);
    // Adding the same name again replaces the source. Even a component without content changes the
    // text and with it the hash.
    _folder.Add("e_a", R"("components": {"feature": {}})");
    EXPECT_NE(_folder.Compile()->index().content_hash(), before);
}

TEST_F(CompilerTest, RefusesBadSourcesWithTheFileAndTheReason) {
    // Each pair holds the text of faulty.json and part of the message it must cause. The cases run
    // from files that can't be read at all, through missing, repeated or unlisted names, to
    // unknown fields and broken inheritance.
    const std::pair<std::string, std::string> cases[] = {
        {"[]", "didn't contain a dictionary"},
        {"{", "Caught exception parsing"},
        {"{}", "didn't have an entity template id"},
        {R"({"entityTemplateId": 2})", "didn't have a valid string"},
        {R"({"entityTemplateId": "e_a"})", "Duplicate entity template name"},
        {R"({"entityTemplateId": "e_unlisted"})", "failed to map e_unlisted"},
        {R"({"entityTemplateId": "e_twin_of_a"})", "Encountered duplicate id 1 on et named e_twin_of_a"},
        {R"({"entityTemplateId": "e_b", "components": {}})", R"(failed to map e_b", "components in e_b)"},
        {R"({"entityTemplateId": "e_b"})", "the template has no components"},
        {R"({"inherits": 77, "entityTemplateId": "e_b"})", "wanted to inherit from 77"},
        {R"({"components": {"resorce": {}}, "entityTemplateId": "e_b"})", "resorce: Cannot find field"},
        {"{\"inherits\": \"e_b\",\n\"entityTemplateId\": \"e_b\"}", "suspect an inheritance cycle"},
        {"{\"inherits\": \"e_f\",\n\"entityTemplateId\": \"e_b\"}",
         "e_f in e_b this entity template seems to no longer exist"},
    };
    for (const auto& [source, reason] : cases) {
        // With a fresh folder, e_a is again the only good template and has id 1, which the case of
        // the duplicate id depends on.
        const ContentFolder folder = NewFolder();
        folder.Add("e_a", R"("components": {})");
        folder.Write("faulty.json", source);
        std::string report;
        // A bad source may end the compilation with an exception or with an empty result and
        // logged errors. Both are gathered into one report, so the cases needn't know which way
        // was taken.
        try {
            EXPECT_FALSE(folder.Compile()) << source;
        } catch (const std::runtime_error& error) {
            report = error.what();
        }
        for (const std::string& line : _sandbox.Errors()) {
            report += "\n" + line;
        }
        // The errors are taken after they have been copied, so that they neither count against the
        // test nor turn up in the next case's report.
        _sandbox.TakeErrors("");
        // The reason alone isn't enough: whoever edits the content also has to learn which file to
        // open.
        EXPECT_THAT(report, testing::AllOf(HasSubstr(reason), HasSubstr("faulty.json")));
    }
}

TEST_F(CompilerTest, IdTablesTakeKnownConstantsOrFreeNumbers) {
    // The constants are read from C++ source text, so a table can refer to a number that the code
    // already uses by its name.
    const ContentIds known = ContentIdTable::ParseKnownIds("inline constexpr int Coins = 92653;");
    // A line is a template's name followed by a constant or a number, separated by a space or a
    // tab. Blank lines and whatever follows a # are skipped.
    _folder.Write("ids.txt", "# Money\ne_gems Coins\n\ne_hat\t200001 # ours\n");
    EXPECT_EQ(ContentIdTable::Load(_folder.Path(), known), (ContentIds{{"e_gems", 92653}, {"e_hat", 200001}}));

    // Tables in subfolders are loaded together with the one above them, so names and ids must be
    // unique across the whole tree.
    const ContentFolder nested(_folder.Path() / "pets");
    // The first two cases clash with e_hat in the outer table. A misspelled constant and a number
    // that may not be chosen freely get the same kind of refusal, and a name on its own isn't an
    // entry.
    const std::pair<std::string, std::string> cases[] = {{"e_cat 200001", "the id 200001 is already taken"},
                                                         {"e_hat 200002", "e_hat already has an id"},
                                                         {"e_cat Cions", "Cions is neither"},
                                                         {"e_cat 92654", "92654 is neither"},
                                                         {"e_cat", "expected a name"}};
    for (const auto& [line, reason] : cases) {
        nested.Write("ids.txt", "\n" + line);
        EXPECT_THAT([&] { ContentIdTable::Load(_folder.Path(), known); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("pets/ids.txt:2: " + reason)));
    }
}

TEST_F(CompilerTest, ValidationFindsWhatWouldGoWrongInPlay) {
    // Builds a template whose loot table grants another template's table. e_a and e_b point at
    // each other, while e_c leads into that circle without being part of it.
    const auto nesting = [](std::string table) {
        return R"("components": {"lootTable": {"rolls": [{"outcomes": [{"grants": [
                  {"grantType": "LootTableGrant", "grantSubjectId": ")" +
               table + R"("}]}]}]}})";
    };
    _folder.Add("e_a", nesting("e_b"));
    _folder.Add("e_b", nesting("e_a"));
    _folder.Add("e_c", nesting("e_a"));
    _folder.Add("e_d", R"("components": {"asset": {"icon": {"path": "Here"}, "heroIcon": {"path": "Gone"}},
                          "resource": {"maxValue": 5}})");
    // The start date exists in 2028, but a season that repeats yearly would need February 29 in
    // 2029 as well. The name's text is present and the tooltip's isn't, so one of the two must be
    // reported.
    _folder.Add("e_e", R"("components": {"feature": {"lockedTooltipLoc": {"sheet": "Shop", "key": "gone"},
                          "featureName": {"key": "here"},
                          "requirements": {"unlock": [{"checkSubjectId": 99}, {"requirementType": "OrRequirement"}]}},
                          "seasonalAchievement": {"repeatYearly": true, "durationSeconds": 60,
                                                  "startDate": {"year": 2028, "month": 2, "day": 29}}})");
    // An abstract template is there to be inherited from and may be incomplete: it lacks the same
    // storage location as e_d and yet causes no problem below.
    _folder.Add("e_f", R"("tags": ["Abstract"], "components": {"resource": {}})");

    // The validator asks these two functions about files and texts, so the test decides what
    // exists without touching real assets.
    const ContentSurroundings surroundings{.HasAsset = [](const std::string& path) { return path == "Here"; },
                                           .HasText = [](const auto& text) { return text.key() == "here"; }};
    std::vector<std::string> problems;
    for (const ContentProblem& problem : ValidateContent(_folder.Compile().value(), surroundings)) {
        problems.push_back(fmt::format("{} {}", problem.EntityTemplateId, problem.Reason));
    }
    // The order is part of the check: problems come sorted by template id. e_c, with id 3, is
    // missing because it isn't on the circle itself.
    EXPECT_THAT(problems,
                ElementsAre("1 components.lootTable: the table leads back to itself",
                            "2 components.lootTable: the table leads back to itself",
                            "4 components.asset.heroIcon: missing asset Gone",
                            HasSubstr("4 components.resource: a resource needs WalletStorageLocation"),
                            "5 components.feature.requirements.unlock[0].checkSubjectId: no template has the id 99",
                            HasSubstr("unlock[1]: And, Or and Not need EqualTo"),
                            "5 components.feature.lockedTooltipLoc: missing text Shop:gone",
                            "5 components.seasonalAchievement: a season needs a start date that exists in every "
                            "year it runs"));
}

// The readers treat such a price as none; the pack refuses it, whichever field of the content charges from it.
TEST_F(CompilerTest, ValidationRefusesPricesBelowZero) {
    // Both members are views, which is fine here because they refer to string literals that last
    // as long as the program.
    struct Case {
        std::string_view Components;
        std::string_view Field;
    };
    // A path uses the names from the JSON source and counts list entries from 0. In lists with a
    // good price first, such as [5, -5], the entry named must be the second, [1]. The seasonal
    // case carries a full start date and a duration so that its price is the single thing wrong.
    const auto cases = std::to_array<Case>({
        {R"("tileStyle": {"unlockCost": -1})", "tileStyle.unlockCost"},
        {R"("tileStyle": {"upgradeLevels": [{"tileUpgradeCurrencyCost": 5}, {"tileSetCurrencyCost": -5}]})",
         "tileStyle.upgradeLevels[1].tileSetCurrencyCost"},
        {R"("tileStyle": {"upgradeLevels": [{"tileUpgradeCurrencyCost": -5}]})",
         "tileStyle.upgradeLevels[0].tileUpgradeCurrencyCost"},
        {R"("turnProgressChest": {"shopPaidChest": {"shopCost": -30}})", "turnProgressChest.shopPaidChest.shopCost"},
        {R"("highScoreEvent": {"ticketCost": -1})", "highScoreEvent.ticketCost"},
        {R"("totalScoreEvent": {"ticketCost": -1})", "totalScoreEvent.ticketCost"},
        {R"("leagueBooster": {"tiers": [{"coinCost": 100}, {"coinCost": -100}]})", "leagueBooster.tiers[1].coinCost"},
        {R"("petSystem": {"bondTuning": [{"saveFeedResourceCost": -10}]})",
         "petSystem.bondTuning[0].saveFeedResourceCost"},
        {R"("task": {"requiredItems": [{"amount": -2}]})", "task.requiredItems[0].amount"},
        {R"("temple": {"pickaxeConfigs": [{"pickaxeCost": -50}]})", "temple.pickaxeConfigs[0].pickaxeCost"},
        {R"("globalTuning": {"energyFeatureTuning": [{"matchEnergyCost": -1}]})",
         "globalTuning.energyFeatureTuning[0].matchEnergyCost"},
        {R"("dailyChallenge": {"dailyMetaTuning": {"dayReplayCoinCost": -20}})",
         "dailyChallenge.dailyMetaTuning.dayReplayCoinCost"},
        {R"("dailyChallenge": {"hintGemCost": -3})", "dailyChallenge.hintGemCost"},
        {R"("dailyChallenge": {"dailyStreakTuning": {"costs": [{"coinCost": -9}]}})",
         "dailyChallenge.dailyStreakTuning.costs[0].coinCost"},
        {R"("globalTuning": {"starsExchangeDefinitions": [{"starsCost": -400}]})",
         "globalTuning.starsExchangeDefinitions[0].starsCost"},
        {R"("globalTuning": {"zorbickReplayTurnTuning": [{"diamondCost": -4}]})",
         "globalTuning.zorbickReplayTurnTuning[0].diamondCost"},
        {R"("globalTuning": {"teams": {"teamCreateCost": {"requirementType": "ResourceRequirement",
                                                         "checkAmount": -200}}})",
         "globalTuning.teams.teamCreateCost.checkAmount"},
        {R"("seasonalAchievement": {"lastChanceCoinCost": -60, "durationSeconds": 60,
                                    "startDate": {"year": 2027, "month": 1, "day": 1}})",
         "seasonalAchievement.lastChanceCoinCost"},
        {R"("zorbickBoard": {"swapTunings": [{"paidSwapCosts": [5, -5]}]})",
         "zorbickBoard.swapTunings[0].paidSwapCosts[1]"},
        {R"("featureHardBot": {"offers": [{"gemPrice": -25}]})", "featureHardBot.offers[0].gemPrice"},
        {R"("quibboGameBoard": {"extraGuessCosts": [-1]})", "quibboGameBoard.extraGuessCosts[0]"},
        {R"("quibboFeature": {"variantTuning": [{"costIncrease": -2}]})",
         "quibboFeature.variantTuning[0].costIncrease"},
        {R"("quibboFeature": {"variantTuning": [{"extraBoards": [{"coinCost": -15}]}]})",
         "quibboFeature.variantTuning[0].extraBoards[0].coinCost"},
        {R"("quibboFeature": {"keepStreakCoinCosts": [{"coinCost": -7}]})",
         "quibboFeature.keepStreakCoinCosts[0].coinCost"},
        {R"("pickPrize": {"retryCosts": [{"value": 1, "cost": -10}]})", "pickPrize.retryCosts[0].cost"},
        {R"("pickPrize": {"playAgainCosts": [{"value": 1, "cost": -1}]})", "pickPrize.playAgainCosts[0].cost"},
        {R"("feature": {"requirements": {"cost": [{"requirementType": "ResourceRequirement", "checkAmount": -5}]}})",
         "feature.requirements.cost[0].checkAmount"},
    });
    // Every asset and text counts as present, so a missing one can't add a problem of its own.
    const ContentSurroundings anything{.HasAsset = [](const std::string&) { return true; },
                                       .HasText = [](const auto&) { return true; }};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Components);
        const ContentFolder folder = NewFolder();
        // In a format string {{ and }} stand for single braces. The inner pair is the placeholder,
        // so the component text ends up inside an object.
        folder.Add("e_a", fmt::format(R"("components": {{{}}})", test.Components));
        const std::vector<ContentProblem> problems = ValidateContent(folder.Compile().value(), anything);
        // This has to stop the case, since the lines below read the first problem. It also proves
        // that one bad price isn't reported twice.
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems[0].EntityTemplateId, 1);
        EXPECT_EQ(problems[0].Reason,
                  fmt::format("components.{}: a price below zero would pay the player", test.Field));
    }

    // Free is a price; what a requirement merely tests, or a cost list tests other than a resource, is none.
    _folder.Add("e_a", R"("components": {"leagueBooster": {"tiers": [{"coinCost": 0}]},
                          "feature": {"requirements": {
                              "unlock": [{"requirementType": "ResourceRequirement", "checkAmount": -5}],
                              "cost": [{"requirementType": "XpLevelRequirement", "checkAmount": -1}]}},
                          "quibboFeature": {"variantTuning": [{"extraBoards": [{"boardLocEtid": 1}]}]}})");
    // The extra board names no coin cost at all, which must count as free. Its boardLocEtid of 1
    // is the template's own id, so that reference is valid.
    EXPECT_THAT(ValidateContent(_folder.Compile().value(), anything), testing::IsEmpty());
}

TEST_F(CompilerTest, LookupsAnswerWithoutThrowingBeforeAndAfterLoading) {
    // Without a loaded index the lookups answer with a marker, false or an empty list. Each of the
    // three also logs an error, and these are counted and taken so that they don't fail the test.
    const EntityTemplateManager unloaded;
    EXPECT_EQ(unloaded.GetEntityTemplateName(7), "INDEX_UNSET");
    EXPECT_FALSE(unloaded.EntityTemplateExists("e_resource_gems"));
    EXPECT_TRUE(unloaded.GetEntityTemplatesByTag(game::EntityTag::Resource).empty());
    EXPECT_EQ(_sandbox.TakeErrors("index was"), 3);

    const auto library = TestContent::Real();
    // The constant and the template's name differ, but both lead to the same object, as the
    // comparison of pointers shows.
    const game::EntityTemplate* gems = library->GetEntityTemplateById(KnownETs::Coins);
    EXPECT_EQ(library->GetEntityTemplateByNameThisIsExpensive("e_resource_gems"), gems);
    EXPECT_EQ(library->GetEntityTemplateName(gems), "e_resource_gems");
    // Once content is loaded, an unknown id gives a different answer than a missing index did, so
    // the two situations can be told apart.
    EXPECT_EQ(library->GetEntityTemplateName(7), "unknown");
    EXPECT_EQ(library->GetEntityTemplateByNameThisIsExpensive("e_nothing"), nullptr);
    EXPECT_EQ(library->GetEntityTemplateById(7), nullptr);
    // Looking up an unknown id returns null and logs an error, which the test has to take.
    EXPECT_TRUE(TookError("Failed to find entity template by id 7"));

    // A tag without templates gives an empty list and a log entry, so callers can loop over the
    // result without a check.
    EXPECT_TRUE(library->GetEntityTemplatesByTag(game::EntityTag::UnknownTag).empty());
    EXPECT_EQ(_sandbox.Entries().back().Message, "No matches for tag UnknownTag was null in entity template manager");
}

TEST_F(CompilerTest, TestsCanBendTheRealContent) {
    // A name that the real content already has is changed in place: fields given here replace the
    // old ones, null removes a whole component, and the rest stays. A new name adds a template,
    // which can inherit from the real ones.
    const auto library = TestContent::With({
        R"({"entityTemplateId": "e_resource_gems", "components": {"resource": {"max_value": 10}, "asset": null}})",
        R"({"entityTemplateId": "e_gift", "inherits": "e_resource_gems", "tags": ["Task"],
            "components": {"grantList": {"grants": [{"grantSubjectId": "e_resource_gems"}]}}})",
    });

    const game::ComponentSet& gems = library->GetEntityTemplateById(KnownETs::Coins)->components();
    EXPECT_EQ(gems.resource().max_value(), 10);
    // The storage location wasn't mentioned in the change, so it still has the value of the real
    // content.
    EXPECT_EQ(gems.resource().storage(), game::WalletStorageLocation);
    EXPECT_FALSE(gems.has_asset());

    const game::EntityTemplate* gift = library->GetEntityTemplateByNameThisIsExpensive("e_gift");
    // The changes are applied before inheritance is worked out, so the gift gets 10 and not the
    // real maximum.
    EXPECT_EQ(gift->components().resource().max_value(), 10);
    // Sources refer to templates by name, and the compiler turns that name into the id.
    EXPECT_EQ(gift->components().grant_list().grants(0).grant_subject_id(), KnownETs::Coins);
    EXPECT_THAT(library->GetEntityTemplatesByTag(game::EntityTag::Task), testing::Contains(gift));
}

} // namespace
} // namespace glimmer::test
