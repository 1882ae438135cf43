/*
 * Checks that a player's saved record comes back unchanged from binary and from JSON, whatever it
 * holds. A filler puts values into every message type reachable from the record, and fixed samples
 * pin the names and bytes that existing saves depend on. The two formats differ in one point: JSON
 * with unknown fields is refused, while binary data keeps them.
 */
#include "schema/SchemaFiller.h"
#include "schema/player.pb.h"

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
using glimmer::test::CollectReachable;
using glimmer::test::Filler;

// An empty text means equal; otherwise it names the differing fields, which is more use in a
// failed test than a plain false.
std::string Differences(const game::Player& expected, const game::Player& actual) {
    std::string report;
    pb::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&report);
    differencer.Compare(expected, actual);
    return report;
}

std::string ToJson(const game::Player& player) {
    std::string json;
    EXPECT_TRUE(pb::util::MessageToJsonString(player, &json).ok());
    return json;
}

TEST(PlayerRecord, SurvivesBothRoundTripsWithEverySubRecordFilled) {
    // Starts with all reachable types and shrinks as the fillers report what they filled. What
    // remains at the end was never tested by a round trip.
    std::set<const pb::Descriptor*> unfilled;
    CollectReachable(game::Player::descriptor(), unfilled);

    // The queued model events hold the widest oneof.
    for (int variant = 0; variant < game::ModelEvent::descriptor()->field_count(); ++variant) {
        game::Player original;
        // A oneof holds one case at a time, so each variant number makes the filler choose
        // another, and all of them take several records.
        Filler filler(variant);
        filler.Fill(original);
        std::erase_if(unfilled, [&](const pb::Descriptor* type) { return filler.Filled().contains(type); });

        game::Player fromBinary;
        ASSERT_TRUE(fromBinary.ParseFromString(original.SerializeAsString()));
        ASSERT_EQ(Differences(original, fromBinary), "");

        game::Player fromJson;
        ASSERT_TRUE(pb::util::JsonStringToMessage(ToJson(original), &fromJson).ok());
        ASSERT_EQ(Differences(original, fromJson), "");
    }

    for (const pb::Descriptor* type : unfilled) {
        ADD_FAILURE() << type->full_name() << " was never filled";
    }
}

TEST(PlayerRecord, KeepsTheNamesThatSavesHold) {
    // The text must be exactly what the printer writes: fields in schema order, defaults left out,
    // and the 64-bit id as a string. Otherwise the comparison fails though nothing was lost.
    const std::string saved =
        R"({"id":"7","installDate":"2024-03-01T12:00:00Z",)"
        R"("dailyPuzzle":{"levelState":{"levelState":"WordLevelState_InProgress"}},)"
        R"("localMatches":{"a":{"localMatchType":"HighScoreEvent","gameState":{"boardState":{"wordSlots":)"
        R"([{"letterSlots":["ZorbickLetterSlotModifier_DoubleLetter"]}]}}}},)"
        R"("quibboBoardStates":{"3":{"boardWordStates":{"0":{"finishedCorrectly":true}}}},)"
        R"("foreignGameState":{"map":{"k":"v"}}})";
    game::Player player;

    ASSERT_TRUE(pb::util::JsonStringToMessage(saved, &player).ok());
    EXPECT_EQ(ToJson(player), saved);
}

TEST(PlayerRecord, RefusesUnknownJsonFields) {
    // One unknown field at the top and one inside a sub-record, since both must be refused.
    for (const char* json : {R"({"id":"7","fromTheFuture":1})", R"({"petState":{"fromTheFuture":1}})"}) {
        game::Player player;
        EXPECT_FALSE(pb::util::JsonStringToMessage(json, &player).ok()) << json;
    }
}

TEST(PlayerRecord, KeepsUnknownBinaryFields) {
    // id 7; a player_history holding the unknown field 15; the unknown field 14.
    const std::string bytes = "\x08\x07\x6A\x02\x78\x05\x70\x2A";
    game::Player player;

    ASSERT_TRUE(player.ParseFromString(bytes));
    EXPECT_EQ(player.id(), 7);
    // Serialized from a copy, so that copying a record must carry the unknown fields along as
    // well.
    EXPECT_EQ(game::Player(player).SerializeAsString(), bytes);
}

} // namespace
