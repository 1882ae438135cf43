/*
 * Decides whether a UTF-8 text has the form of an e-mail address, without looking anything up.
 * IsValidEmail converts it to UTF-16, splits it at the last '@', and wants a quoted or plain name
 * on the left and a domain on the right.
 */
#include "common/StringUtils.h"

#include "common/Text.h"
#include "engine/text/Unicode.h"

#include <algorithm>

// Checked by hand: std::regex has no look-behind, and overflows the stack on a long pasted text.

namespace glimmer {
namespace {

using Text = std::u16string_view;

bool IsOneOf(char16_t unit, Text units) {
    return units.find(unit) != Text::npos;
}

bool IsAsciiLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool IsAsciiAlphanumeric(char16_t unit) {
    return IsAsciiLetter(unit) || (unit >= u'0' && unit <= u'9');
}

// Between the outer quotes, a backslash must be followed by a quote, a carriage return or another
// backslash, and the first two may not stand without one. The length test keeps a lone quote from
// serving as both ends.
bool IsQuotedName(Text name) {
    if (name.size() < 2 || !name.starts_with(u'"') || !name.ends_with(u'"')) {
        return false;
    }
    bool escaped = false;
    for (const char16_t unit : name.substr(1, name.size() - 2)) {
        if (escaped ? !IsOneOf(unit, u"\"\r\\") : IsOneOf(unit, u"\"\r")) {
            return false;
        }
        escaped = !escaped && unit == u'\\';
    }
    // A backslash still open here would escape the closing quote.
    return !escaped;
}

bool IsPlainName(Text name) {
    const auto isAllowed = [](char16_t unit) {
        return IsAsciiAlphanumeric(unit) || IsOneOf(unit, u".-!#$%&'*+/=?^_`{|}~");
    };
    return !name.empty() && std::ranges::all_of(name, isAllowed) && !name.starts_with(u'.') && !name.ends_with(u'.') &&
           name.find(u"..") == Text::npos;
}

bool IsHostName(Text host) {
    const auto isAllowed = [](char16_t unit) {
        const Unicode::Class kind = Unicode::Classify(unit);
        return (kind != Unicode::Class::Other && kind != Unicode::Class::NonGraphic) || IsOneOf(unit, u"_.-");
    };
    return host.size() >= 2 && IsAsciiAlphanumeric(host.front()) && IsAsciiAlphanumeric(host.back()) &&
           std::ranges::all_of(host, isAllowed);
}

/// A host name, a dot, and an ending of letters and dots, such as "com" or "co.uk".
bool IsDomain(Text domain) {
    if (domain.empty() || !IsAsciiLetter(domain.back())) {
        return false;
    }
    // Works back through letters and dots until a split fits. In "ab.c.d" the ending "d" is too
    // short, so the next dot is tried and gives "ab" and "c.d", which pass; a digit or hyphen
    // stops the search.
    for (size_t at = domain.size() - 1; at > 0 && (IsAsciiLetter(domain[at]) || domain[at] == u'.'); --at) {
        const Text ending = domain.substr(at + 1);
        if (domain[at] == u'.' && ending.size() >= 2 && IsAsciiLetter(ending[0]) && IsHostName(domain.substr(0, at))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsValidEmail(std::string_view email) {
    const std::u16string units = ToUtf16(email);
    // The last one, since a quoted name may itself contain '@'.
    const size_t at = units.rfind(u'@');
    if (at == Text::npos) {
        return false;
    }
    const Text name = Text(units).substr(0, at);
    return (IsQuotedName(name) || IsPlainName(name)) && IsDomain(Text(units).substr(at + 1));
}

} // namespace glimmer
