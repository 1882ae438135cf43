/*
 * Pins down the binary form of the commands, results and events: field numbers, the bytes they
 * produce, and the names by which envelope cases are known. Messages are written as JSON,
 * serialized and compared as hex text, while the other checks walk the descriptors and so take in
 * new cases by themselves. A changed number or name breaks data exchanged with anything built on
 * the former schema.
 */
#include "events/Envelope.h"
#include "schema/player_command.pb.h"

#include <gmock/gmock.h>
#include <google/protobuf/util/json_util.h>

namespace glimmer {
namespace {

// A failed parse is reported with its JSON but does not stop the test, so the caller still gets a
// message, perhaps partly filled.
template <class Message>
Message FromJson(const std::string& json) {
    Message message;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(json, &message).ok()) << json;
    return message;
}

template <class Message>
std::string Wire(const std::string& json) {
    // The bytes are copied as unsigned so that fmt prints each as a two-digit number, not as a
    // character.
    const std::string bytes = FromJson<Message>(json).SerializeAsString();
    return fmt::format("{:02X}", fmt::join(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), " "));
}

TEST(CommandWire, AnEnvelopeWritesItsCaseEvenWhenTheCommandIsEmpty) {
    EXPECT_EQ(Wire<game::PlayerCommand>("{}"), "");
    // A chosen case is written even when empty: its tag, then the length 0. The tag is the field
    // number times 8 plus 2, so number 2 gives 12 in hex.
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"initialHandshake": {}})"), "12 00");
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"updateLoiCommand": {}})"), "7A 00");
    // From number 16 on the tag needs two bytes: 16 * 8 + 2 is 130, written as 82 01.
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"completeDailyPuzzle": {}})"), "82 01 00");
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"setFlag": {}})"), "BA 1F 00");
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"petSetScoreAmountRequired": {}})"), "92 47 00");
    EXPECT_EQ(Wire<game::PlayerCommand>(R"({"header": {"sequenceId": 1}, "setFlag": {"flagName": "x"}})"),
              "0A 02 08 01 BA 1F 03 0A 01 78");
}

TEST(CommandWire, ValuesAndResultsKeepTheirFieldNumbers) {
    EXPECT_EQ(Wire<game::MatchCompletionPerformance>(R"({"didWin": true, "totalScore": 250})"), "08 01 18 FA 01");
    EXPECT_EQ(Wire<game::BotTileLevel>(R"({"tileLevel": 1})"), "10 01");
    // An empty string is the default and is not written, which leaves only field 2.
    EXPECT_EQ(Wire<game::BeginDailyPuzzleCommand>(R"({"levelId": "", "dayIndex": 3})"), "10 03");
    EXPECT_EQ(Wire<game::PickPrizeCommandResult>(R"({"reward": {}})"), "1A 00");
    // A list of numbers is packed: one tag, the length 2, then both values.
    EXPECT_EQ(Wire<game::SubmitTurnDailyChallengeCommandResult>(R"({"wordSlotsHintsCleared": [1, 4]})"), "0A 02 01 04");
    EXPECT_EQ(Wire<game::PlayerCommandResult>(R"({"teamEventRewardResult": {}})"), "FA 06 00");
}

TEST(CommandWire, TheCasesFillTheirBlocksOfNumbers) {
    std::vector<int> expected;
    for (const auto [first, last] : {std::pair(2, 38),
                                     {400, 400},
                                     {500, 552},
                                     {560, 568},
                                     {700, 700},
                                     {760, 760},
                                     {800, 873},
                                     {1100, 1111},
                                     {1115, 1150}}) {
        // The pairs include their last number, while iota stops before its end.
        std::ranges::copy(std::views::iota(first, last + 1), std::back_inserter(expected));
    }

    const auto& cases = *game::PlayerCommand::descriptor()->oneof_decl(0);
    std::vector<int> numbers;
    for (int i = 0; i < cases.field_count(); ++i) {
        numbers.push_back(cases.field(i)->number());
    }
    // Order of declaration does not matter, but a missing number fails as much as an extra one.
    EXPECT_THAT(numbers, testing::UnorderedElementsAreArray(expected));
}

TEST(CommandWire, EveryCaseIsFoundByItsMessageType) {
    for (const auto* envelope : {game::PlayerCommand::descriptor(), game::PlayerCommandResult::descriptor(),
                                 game::ModelEvent::descriptor(), game::ViewEvent::descriptor()}) {
        const auto& cases = *envelope->oneof_decl(0);
        for (int i = 0; i < cases.field_count(); ++i) {
            // The lookup goes by message type alone, so two cases sharing a type would fail here
            // for at least one of them.
            EXPECT_EQ(Envelope::CaseFor(*envelope, *cases.field(i)->message_type()).name(), cases.field(i)->name());
        }
    }
}

TEST(CommandWire, CaseNamesAreTheOnesThatScriptsUse) {
    // The name starts with a capital, and so does a letter right after a digit: W2e becomes W2E. A
    // message without a case is called None.
    const std::pair<const char*, const char*> names[] = {
        {"{}", "None"},
        {R"({"setFlag": {}})", "SetFlag"},
        {R"({"quibboBoardEnter": {}})", "QuibboBoardEnter"},
        {R"({"setStreakCommand": {}})", "SetStreakCommand"},
        {R"({"claimW2ePromptReward": {}})", "ClaimW2EPromptReward"},
        {R"({"ProfilePictureReported": {}})", "ProfilePictureReported"},
    };
    for (const auto& [json, name] : names) {
        EXPECT_EQ(Envelope::CaseName(FromJson<game::PlayerCommand>(json)), name);
    }
}

} // namespace
} // namespace glimmer
