#pragma once

#include "common/Json.h"

namespace glimmer {

/// The records of the list under `key`. It skips what is no object, and what `Record::Parse` gives nothing for.
template <class Record>
std::vector<Record> ParseObjects(const Json& dictionary, std::string_view key) {
    std::vector<Record> records;
    if (const Json* list = SafeGetList(dictionary, key)) {
        for (const Json& raw : *list) {
            if (std::optional<Record> record = raw.is_object() ? std::optional(Record::Parse(raw)) : std::nullopt) {
                records.push_back(std::move(*record));
            }
        }
    }
    return records;
}

} // namespace glimmer
