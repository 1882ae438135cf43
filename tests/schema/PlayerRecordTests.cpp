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

/// Gives every field under a message a value that is not its default.
class Filler {
public:
    /// `variant` picks the case of each oneof, so that enough variants cover them all.
    explicit Filler(int variant) : _variant(variant) {}

    void Fill(pb::Message& message) {
        const pb::Descriptor* type = message.GetDescriptor();
        _filled.insert(type);
        _ancestors.push_back(type);
        for (int i = 0; i < type->field_count(); ++i) {
            const pb::FieldDescriptor& field = *type->field(i);
            if (IsChosen(field) && !IsRecursive(field)) {
                FillField(message, field);
            }
        }
        _ancestors.pop_back();
    }

    const std::set<const pb::Descriptor*>& Filled() const { return _filled; }

private:
    bool IsChosen(const pb::FieldDescriptor& field) const {
        const pb::OneofDescriptor* oneof = field.containing_oneof();
        return oneof == nullptr || field.index_in_oneof() == _variant % oneof->field_count();
    }

    bool IsRecursive(const pb::FieldDescriptor& field) const {
        return std::ranges::find(_ancestors, field.message_type()) != _ancestors.end();
    }

    void FillField(pb::Message& message, const pb::FieldDescriptor& field) {
        using R = pb::Reflection;
        const R& reflection = *message.GetReflection();
        const auto store = [&](auto add, auto set, auto value) {
            (reflection.*(field.is_repeated() ? add : set))(&message, &field, value);
        };
        const int n = ++_count;
        // Too large for a double, which is why JSON carries such numbers as text. A timestamp has a smaller range.
        const std::int64_t wide = message.GetTypeName() == "google.protobuf.Timestamp" ? n : (1LL << 60) + n;

        switch (field.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            return store(&R::AddInt32, &R::SetInt32, n);
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            return store(&R::AddUInt32, &R::SetUInt32, 0xF000'0000U + static_cast<unsigned>(n));
        case pb::FieldDescriptor::CPPTYPE_INT64:
            return store(&R::AddInt64, &R::SetInt64, wide);
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            return store(&R::AddUInt64, &R::SetUInt64, static_cast<std::uint64_t>(wide));
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            return store(&R::AddFloat, &R::SetFloat, static_cast<float>(n) / 7);
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            return store(&R::AddDouble, &R::SetDouble, n / 7.0);
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            return store(&R::AddBool, &R::SetBool, true);
        case pb::FieldDescriptor::CPPTYPE_STRING:
            return store(&R::AddString, &R::SetString, "\"größe\" 🎲\n" + std::to_string(n));
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            return store(&R::AddEnum, &R::SetEnum, field.enum_type()->value(field.enum_type()->value_count() - 1));
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            return Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field));
        }
    }

    int _variant;
    int _count = 0;
    std::vector<const pb::Descriptor*> _ancestors;
    std::set<const pb::Descriptor*> _filled;
};

void CollectReachable(const pb::Descriptor* type, std::set<const pb::Descriptor*>& found) {
    if (type != nullptr && found.insert(type).second) {
        for (int i = 0; i < type->field_count(); ++i) {
            CollectReachable(type->field(i)->message_type(), found);
        }
    }
}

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
    std::set<const pb::Descriptor*> unfilled;
    CollectReachable(game::Player::descriptor(), unfilled);

    // The queued model events hold the widest oneof.
    for (int variant = 0; variant < game::ModelEvent::descriptor()->field_count(); ++variant) {
        game::Player original;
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
    EXPECT_EQ(game::Player(player).SerializeAsString(), bytes);
}

} // namespace
