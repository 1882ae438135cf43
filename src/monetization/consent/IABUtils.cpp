/*
 * Reads the consent values that a consent SDK leaves in the preferences and turns them into lists
 * of ids. Strings of ones and zeros become ids by position, while the additional consent string is
 * split into a version, consented ids and disclosed ids. The typed getters first find out whether
 * a key holds the expected type, since a plain read does not tell a wrong type from an absent key.
 */
#include "monetization/consent/IABUtils.h"

#include "common/Parse.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Preferences.h"

namespace glimmer::IABUtils {
namespace {

constexpr Logger Log{"IABUtils"};

constexpr int AbsentInt = -1;
constexpr std::string_view WrongType = "the key holds a value of another type";

// A read as the wrong type gives the fallback, whatever that is.
bool HoldsString(std::string_view key) {
    return Preferences::GetString(key, "a") == Preferences::GetString(key, "b");
}

bool HoldsInt(std::string_view key) {
    return Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1);
}

std::vector<int> ReadIds(std::string_view key) {
    return GetTCStringIDs(GetIABString(key).value_or(""));
}

std::vector<int> ParseIds(std::span<const std::string> parts) {
    std::vector<int> ids;
    std::ranges::transform(parts, std::back_inserter(ids), ParseInt);
    return ids;
}

std::vector<int> ParseDisclosedIds(std::string_view piece, std::string_view acString) {
    // Splitting "dv." would leave an empty piece after the dot, which is no number, so this case
    // is taken out beforehand.
    if (piece == "dv.") {
        Log.Warn("AC string Disclosed IDs has 'dv.' but no ids after: {}", acString);
        return {};
    }
    const std::vector<std::string> parts = Split(piece, '.');
    // "dv.9.21" gives 9 and 21, and a bare "dv" gives no ids. A wrong prefix empties this list
    // alone; the version and the consented ids are kept.
    if (parts.front() != "dv") {
        Log.Error("AC string Disclosed IDs format is incorrect: {}", acString);
        return {};
    }
    return ParseIds(std::span(parts).subspan(1));
}

} // namespace

std::optional<std::string> GetIABString(std::string_view key) {
    if (HoldsString(key)) {
        return Preferences::GetString(key);
    }
    if (Preferences::HasKey(key)) {
        Log.Error("failed to fetch IAB string (check type?), key: {} exception: {}", key, WrongType);
    }
    return std::nullopt;
}

int GetIABInt(std::string_view key) {
    if (Preferences::HasKey(key) && !HoldsInt(key)) {
        Log.Error("failed to fetch IAB int (check type?), key: {} exception: {}", key, WrongType);
    }
    // A value of another type gives -1 just as an absent key does, and the log line tells them
    // apart.
    return Preferences::GetInt(key, AbsentInt);
}

void SetIABString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

void SetIABInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

std::optional<std::string> GetTCString() {
    return GetIABString(IAB_KEY_TC_STRING);
}

std::optional<std::string> GetACString() {
    return GetIABString(IAB_KEY_AC_STRING);
}

std::vector<int> GetTCStringIDs(std::string_view indexedIntBools) {
    std::vector<int> ids;
    // Ids count from 1, and every character takes a place, whatever it is: "10110" gives 1, 3 and
    // 4.
    for (int id = 1; const char bit : indexedIntBools) {
        if (bit == '1') {
            ids.push_back(id);
        }
        ++id;
    }
    return ids;
}

TransparencyAndConsentData GetTransparencyAndConsentData() {
    // The lists are matched to the fields by position and share one type, so a swapped pair would
    // still compile.
    return {ReadIds(IAB_KEY_VENDOR_CONSENTS),
            ReadIds(IAB_KEY_VENDOR_LEGITIMATE_INTERESTS),
            ReadIds(IAB_KEY_PURPOSE_CONSENTS),
            ReadIds(IAB_KEY_PURPOSE_LEGITIMATE_INTERESTS),
            ReadIds(IAB_KEY_PUBLISHER_CONSENT),
            ReadIds(IAB_KEY_PUBLISHER_LEGITIMATE_INTERESTS),
            ReadIds(IAB_KEY_PUBLISHER_CUSTOM_PURPOSES_CONSENTS),
            ReadIds(IAB_KEY_PUBLISHER_CUSTOM_PURPOSES_LEGITIMATE_INTERESTS)};
}

std::optional<AdditionalConsentData> ParseAdditionalConsentString(std::string_view acString) {
    if (acString.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> pieces = Split(acString, '~');
    // Fills up with empty strings, so that `pieces[1]` and `pieces[2]` exist for a short string,
    // and drops anything after the third piece.
    pieces.resize(3);
    const std::string& consented = pieces[1];
    const std::string& disclosed = pieces[2];
    try {
        // "2~1.35~dv.9.21" gives version 2, consented ids 1 and 35, and disclosed ids 9 and 21. A
        // piece that `ParseInt` rejects with `std::invalid_argument` discards the whole result,
        // the version included.
        AdditionalConsentData data{.Version = ParseInt(pieces[0])};
        if (!consented.empty()) {
            data.UserConsentedIds = ParseIds(Split(consented, '.'));
            if (!disclosed.empty()) {
                data.DisclosedIds = ParseDisclosedIds(disclosed, acString);
            }
        }
        return data;
    } catch (const std::invalid_argument& error) {
        Log.Error("caught exception parsing ac string: {} - {}", acString, error.what());
        return std::nullopt;
    }
}

std::optional<AdditionalConsentData> GetAdditionalConsentData() {
    // An absent key and an empty string both end as no data.
    return ParseAdditionalConsentString(GetACString().value_or(""));
}

} // namespace glimmer::IABUtils
