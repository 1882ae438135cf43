/*
 * Checks screen names and passwords locally and turns refusals into localized messages.
 * ScreenNameProblem reuses the service's error codes, so a name that is too short reads the same
 * whether it is refused here or by the service. The functions keep no state, and nullopt means
 * that no problem was found.
 */
#include "ui/account/AccountRules.h"

#include "base/localization/Loc.h"
#include "common/Text.h"

namespace glimmer::AccountRules {
namespace {

constexpr int ShortestScreenName = 3;
constexpr int LongestScreenName = 30;
constexpr int ShortestPassword = 6;

// The values run on from 9001, so TooLong is 9005. ScreenNameRefusal compares them with codes from
// the service, so a new entry in the middle would shift the later ones and pick wrong messages.
enum ScreenNameError { TooShort = 9001, Profane, Taken, TooFrequent, TooLong };

} // namespace

std::optional<std::string> ScreenNameProblem(std::string_view name) {
    const int length = Utf16Length(name);
    if (length < ShortestScreenName) {
        return ScreenNameRefusal(TooShort);
    }
    if (length > LongestScreenName) {
        return ScreenNameRefusal(TooLong);
    }
    return std::nullopt;
}

// The first problem found wins: "abc" with a different confirmation is reported as too short, not
// as a mismatch. The forbidden word counts anywhere in the text, so "mypassword1" is refused.
std::optional<std::string> NewPasswordProblem(std::string_view password, std::string_view confirmation) {
    if (password.empty()) {
        return Loc::alize("password_set_missing");
    }
    if (Utf16Length(password) < ShortestPassword) {
        return Loc::alize("password_set_length_too_short");
    }
    if (password.find("password") != std::string_view::npos) {
        return Loc::alize("password_set_invalid_word");
    }
    if (confirmation != password) {
        return Loc::alize("password_set_confirm_mismatch");
    }
    return std::nullopt;
}

std::string ScreenNameRefusal(int errorCode) {
    switch (errorCode) {
    case TooShort:
        return Loc::alize("screen_name_too_short");
    case Profane:
        return Loc::alize("screen_name_profane");
    case Taken:
        return Loc::alize("screen_name_taken");
    case TooFrequent:
        return Loc::alize("screen_name_too_frequent");
    case TooLong:
        return Loc::alize("screen_name_too_long");
    default:
        return Loc::alize("screen_name_unknown_error");
    }
}

std::string ScreenNameFromFullName(std::string_view fullName) {
    const std::vector<std::string> pieces = Split(Trim(fullName), ' ');
    // Works on code points, because cutting the UTF-8 text after one byte could split an accented
    // initial. For "Ada king Lovelace" the second piece is "king", its first code point "k"
    // becomes "K", and "Lovelace" is ignored. A single name comes back without an initial.
    const std::u32string second = pieces.size() > 1 ? ToCodePoints(Trim(pieces[1])) : U"";
    return second.empty() ? pieces.front() : pieces.front() + " " + ToUpper(ToUtf8(second.substr(0, 1)));
}

} // namespace glimmer::AccountRules
