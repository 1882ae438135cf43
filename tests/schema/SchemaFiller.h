/*
 * Walks a message depth first through protobuf reflection and stores a value in each field it
 * selects, noting the type of every message it enters. A stack of the types being filled keeps a
 * type from nesting inside itself, and one counter shared by the whole walk makes the numbers and
 * strings differ from field to field. A free function walks the descriptors alone to find the
 * types a message can lead to, so its result can be held against the types that were filled.
 */
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace glimmer::test {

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
        // The remainder turns any variant from zero up into a case: with three cases, variant 4
        // picks the one at index 1. An optional proto3 field sits in a oneof of its own, whose
        // size of one always picks it.
        return oneof == nullptr || field.index_in_oneof() == _variant % oneof->field_count();
    }

    bool IsRecursive(const pb::FieldDescriptor& field) const {
        // A scalar has no message type, and the null it gives is never among the ancestors, so
        // only message fields are held back.
        return std::ranges::find(_ancestors, field.message_type()) != _ancestors.end();
    }

    void FillField(pb::Message& message, const pb::FieldDescriptor& field) {
        using R = pb::Reflection;
        const R& reflection = *message.GetReflection();
        const auto store = [&](auto add, auto set, auto value) {
            (reflection.*(field.is_repeated() ? add : set))(&message, &field, value);
        };
        // Counting before use makes the first value 1, as 0 would be the default.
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
            // A map counts as a repeated field of entry messages, so it gets one entry whose key
            // and value are filled.
            return Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field));
        }
    }

    int _variant;
    int _count = 0;
    std::vector<const pb::Descriptor*> _ancestors;
    std::set<const pb::Descriptor*> _filled;
};

inline void CollectReachable(const pb::Descriptor* type, std::set<const pb::Descriptor*>& found) {
    // Scalars end the descent with null, and a type already found ends it too, without which
    // recursive types would never finish.
    if (type != nullptr && found.insert(type).second) {
        for (int i = 0; i < type->field_count(); ++i) {
            CollectReachable(type->field(i)->message_type(), found);
        }
    }
}

} // namespace glimmer::test
