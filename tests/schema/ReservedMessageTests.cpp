/*
 * Checks a family of numbered messages that exist in the schema but are tied to nothing else in
 * it. They are looked up by name in the generated descriptor pool and handled through reflection,
 * first for their shape, then for encoding, packing and merging, and last for being out of reach
 * from the game's own messages. Numbers 1 to 13 are flat records; 14 to 20 are composites whose
 * twelve fields hold the records 1 to 12.
 */
#include "schema/SchemaFiller.h"
#include "schema/model_events.pb.h"
#include "schema/player.pb.h"
#include "schema/player_command.pb.h"
#include "schema/templates.pb.h"
#include "schema/view_events.pb.h"

#include <fmt/format.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// The reserved messages are reached here only by name, through the schema's descriptor, as anything else would reach
// them: a test that named their classes would link them into its program whether or not the game does.
namespace {

namespace pb = google::protobuf;
using glimmer::test::CollectReachable;
using glimmer::test::Filler;

// The loops over all of these messages run from 1 to this number, while the composites' loops
// begin at 14.
constexpr int ReservedCount = 20;

// The number is padded to two digits: 1 gives a name ending in 01.
std::string ReservedName(int number) {
    return fmt::format("game.GlimmerHopIgnore{:02}", number);
}

// Gives null for a name that the pool does not know, so the tests assert on the result before they
// use it.
const pb::Descriptor* Reserved(int number) {
    return pb::DescriptorPool::generated_pool()->FindMessageTypeByName(ReservedName(number));
}

// The prototype belongs to the factory, but what New makes from it belongs to the caller, hence
// the unique_ptr.
std::unique_ptr<pb::Message> New(const pb::Descriptor& type) {
    return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(&type)->New());
}

// Empty when both are equal. Fields unknown to the schema count as differences too.
std::string Differences(const pb::Message& expected, const pb::Message& actual) {
    std::string report;
    pb::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&report);
    differencer.Compare(expected, actual);
    return report;
}

/// The kinds of the flat records' fields, in their order: a text, a 32-bit number, a packed list of 64-bit numbers, a
/// map.
constexpr const char* FlatFields[] = {"sttt", "sss",  "stt",  "st",    "ssss",  "st",   "ssss",
                                      "s",    "ssss", "sttt", "stttl", "stttm", "stttm"};

// Gives one letter for a field, to be joined into a text like those in FlatFields. A question mark
// stands for any other kind and matches no entry there.
char KindOf(const pb::FieldDescriptor& field) {
    // Has to come first, because a map field also counts as repeated and would end up as a
    // question mark below.
    if (field.is_map()) {
        return 'm';
    }
    if (field.is_repeated()) {
        return field.cpp_type() == pb::FieldDescriptor::CPPTYPE_INT64 ? 'l' : '?';
    }
    return field.cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING  ? 's'
           : field.cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32 ? 't'
                                                                    : '?';
}

TEST(ReservedMessages, AreRegisteredWithTheSchemaUnderTheirNamesWithTheirFields) {
    for (int number = 1; number <= ReservedCount; ++number) {
        const pb::Descriptor* type = Reserved(number);
        // Stops the test at the first missing message, as everything after this line goes through
        // the pointer.
        ASSERT_NE(type, nullptr) << ReservedName(number) << " is not registered";
        EXPECT_EQ(type->file()->name(), "schema/reserved.proto");
        EXPECT_NE(pb::MessageFactory::generated_factory()->GetPrototype(type), nullptr) << type->full_name();
        std::string kinds;
        for (int index = 0; index < type->field_count(); ++index) {
            const pb::FieldDescriptor& field = *type->field(index);
            // Names and numbers both count from 1 without gaps, while the descriptor's index
            // counts from 0.
            EXPECT_EQ(field.name(), fmt::format("field_{:02}", index + 1)) << type->full_name();
            EXPECT_EQ(field.number(), index + 1) << type->full_name();
            kinds += KindOf(field);
        }
        // For the flat records the table gives the exact kinds; number 1, for example, has a text
        // and three numbers. The composites are only counted here, and their fields are looked at
        // further down.
        if (number <= 13) {
            EXPECT_EQ(kinds, FlatFields[number - 1]) << type->full_name();
        } else {
            EXPECT_EQ(type->field_count(), 12) << type->full_name();
        }
    }
    EXPECT_TRUE(Reserved(11)->FindFieldByNumber(5)->is_packed());
    EXPECT_TRUE(Reserved(12)->FindFieldByNumber(5)->is_map());
    // The letter m does not tell what a map holds, so this pins the values of record 13's map to
    // messages of record 12.
    EXPECT_EQ(Reserved(13)->FindFieldByNumber(5)->message_type()->map_value()->message_type(), Reserved(12));
    for (int composite = 14; composite <= ReservedCount; ++composite) {
        for (int field = 1; field <= 12; ++field) {
            const pb::FieldDescriptor& holds = *Reserved(composite)->FindFieldByNumber(field);
            // A composite's field n holds record n. In 14 it is a single message, in 15 to 20 a
            // list.
            EXPECT_EQ(holds.message_type(), Reserved(field)) << ReservedName(composite) << " field " << field;
            EXPECT_EQ(holds.is_repeated(), composite > 14) << ReservedName(composite) << " field " << field;
        }
    }
}

TEST(ReservedMessages, EachDecodesWhatItEncodesAndKeepsUnknownFields) {
    // Field 99 as a varint, which none of them knows; it is written back after the known fields.
    const std::string unknown = "\x98\x06\x2A";
    for (int number = 1; number <= ReservedCount; ++number) {
        ASSERT_NE(Reserved(number), nullptr) << ReservedName(number);
        const std::unique_ptr<pb::Message> original = New(*Reserved(number));
        // The message's number serves as the filler's variant, so the messages are not all filled
        // from the same start.
        Filler(number).Fill(*original);
        const std::string bytes = original->SerializeAsString();
        // With nothing written, the round trip below would succeed without proving anything.
        ASSERT_FALSE(bytes.empty()) << ReservedName(number);

        const std::unique_ptr<pb::Message> decoded = New(*Reserved(number));
        ASSERT_TRUE(decoded->ParseFromString(bytes + unknown)) << ReservedName(number);
        EXPECT_EQ(decoded->SerializeAsString(), bytes + unknown) << ReservedName(number);
        // The added field has done its part and would be reported as a difference, since the
        // original never had it.
        decoded->DiscardUnknownFields();
        EXPECT_EQ(Differences(*original, *decoded), "") << ReservedName(number);
    }
}

TEST(ReservedMessages, PackTheirListOfNumbersAndReadItUnpackedToo) {
    ASSERT_NE(Reserved(11), nullptr);
    const std::unique_ptr<pb::Message> packed = New(*Reserved(11));
    // Field 5 twice with its own tag, 28 in hex: the unpacked form of the list 1, 2. A parser has
    // to accept both forms, whichever the schema declares.
    ASSERT_TRUE(packed->ParseFromString(std::string("\x28\x01\x28\x02", 4)));
    const pb::FieldDescriptor& numbers = *Reserved(11)->FindFieldByNumber(5);
    ASSERT_EQ(packed->GetReflection()->FieldSize(*packed, &numbers), 2);
    EXPECT_EQ(packed->GetReflection()->GetRepeatedInt64(*packed, &numbers, 1), 2);
    // Written again, the list has a single tag, 2A, then the length 2 and both values.
    EXPECT_EQ(packed->SerializeAsString(), std::string("\x2A\x02\x01\x02", 4));

    // A key read again replaces what it held.
    ASSERT_NE(Reserved(12), nullptr);
    const std::unique_ptr<pb::Message> map = New(*Reserved(12));
    // Two entries of the map in field 5, both with key 7, the first holding "a" and the second
    // "b". The literals are split because a hex escape takes in all hex digits that follow, so a
    // letter a or b right after \x01 would become part of it.
    ASSERT_TRUE(map->ParseFromString(std::string("\x2A\x05\x08\x07\x12\x01"
                                                 "a"
                                                 "\x2A\x05\x08\x07\x12\x01"
                                                 "b",
                                                 14)));
    // One entry of seven bytes is left, with the later value.
    EXPECT_EQ(map->SerializeAsString(), std::string("\x2A\x05\x08\x07\x12\x01"
                                                    "b",
                                                    7));
}

TEST(ReservedMessages, MergeFieldByFieldAndAppendTheirLists) {
    for (int composite = 14; composite <= ReservedCount; ++composite) {
        ASSERT_NE(Reserved(composite), nullptr) << ReservedName(composite);
        const std::unique_ptr<pb::Message> into = New(*Reserved(composite));
        const std::unique_ptr<pb::Message> from = New(*Reserved(composite));
        // One filler for both, so that each field of the one merged in holds another value.
        Filler filler(0);
        filler.Fill(*into);
        filler.Fill(*from);
        const std::unique_ptr<pb::Message> before = New(*Reserved(composite));
        // Copied before the merge, which changes the target in place; the check of the first list
        // element needs the old content.
        before->CopyFrom(*into);
        into->MergeFrom(*from);
        const pb::Reflection& reflection = *into->GetReflection();
        for (int field = 1; field <= 12; ++field) {
            const pb::FieldDescriptor& holds = *Reserved(composite)->FindFieldByNumber(field);
            // Field 1 is a text in every record from 1 to 12, as FlatFields shows, so it can be
            // read as a string below.
            const pb::FieldDescriptor& first = *holds.message_type()->FindFieldByNumber(1);
            if (holds.is_repeated()) {
                // The filler put one element into each list. After the merge the target's own
                // comes first and the other's second, both unchanged.
                ASSERT_EQ(reflection.FieldSize(*into, &holds), 2) << ReservedName(composite) << " field " << field;
                EXPECT_EQ(Differences(before->GetReflection()->GetRepeatedMessage(*before, &holds, 0),
                                      reflection.GetRepeatedMessage(*into, &holds, 0)),
                          "");
                EXPECT_EQ(Differences(from->GetReflection()->GetRepeatedMessage(*from, &holds, 0),
                                      reflection.GetRepeatedMessage(*into, &holds, 1)),
                          "");
            } else {
                // The embedded message merges as a message does: the text that both hold is the later one's.
                const pb::Message& merged = reflection.GetMessage(*into, &holds);
                EXPECT_EQ(merged.GetReflection()->GetString(merged, &first),
                          from->GetReflection()
                              ->GetMessage(*from, &holds)
                              .GetReflection()
                              ->GetString(from->GetReflection()->GetMessage(*from, &holds), &first));
            }
        }
    }

    // A field that only the one merged in holds is added beside what the other held.
    ASSERT_NE(Reserved(14), nullptr);
    const std::unique_ptr<pb::Message> into = New(*Reserved(14));
    const std::unique_ptr<pb::Message> from = New(*Reserved(14));
    // The target holds only the text and the source only the number, both inside field_01.
    ASSERT_TRUE(into->ParseFromString(std::string("\x0A\x03\x0A\x01"
                                                  "a",
                                                  5)));                     // field_01 { field_01: "a" }
    ASSERT_TRUE(from->ParseFromString(std::string("\x0A\x02\x10\x05", 4))); // field_01 { field_02: 5 }
    into->MergeFrom(*from);
    // Both values end up in one embedded message of five bytes. Had the source's message replaced
    // the target's, the text would be gone.
    EXPECT_EQ(into->SerializeAsString(), std::string("\x0A\x05\x0A\x01"
                                                     "a"
                                                     "\x10\x05",
                                                     7));
}

TEST(ReservedMessages, TakePartInNothingThatTheGameReadsOrWrites) {
    // Shared by all the roots, so it ends up holding whatever at least one of them leads to.
    std::set<const pb::Descriptor*> reachable;
    for (const pb::Descriptor* root :
         {game::Player::descriptor(), game::PlayerCommand::descriptor(), game::PlayerCommandResult::descriptor(),
          game::PlayerCommandBatch::descriptor(), game::PlayerCommandBatchResult::descriptor(),
          game::ModelEvent::descriptor(), game::ViewEvent::descriptor(), game::EntityTemplate::descriptor(),
          game::ComponentSet::descriptor()}) {
        CollectReachable(root, reachable);
    }
    for (int number = 1; number <= ReservedCount; ++number) {
        EXPECT_FALSE(reachable.contains(Reserved(number))) << ReservedName(number);
    }
    // The other direction: it goes by the file that a type is declared in, so it also catches a
    // type from there that does not follow the numbered names.
    for (const pb::Descriptor* type : reachable) {
        EXPECT_NE(type->file()->name(), "schema/reserved.proto") << type->full_name();
    }
}

} // namespace
