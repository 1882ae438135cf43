/*
 * Decodes UTF-8 into UTF-16 strings, works on those with regular expressions and letter tables,
 * and encodes the result again. `Hidden` and `MarksPastTheBound` define what must not show, and
 * the test for such text and its removal share them. `LookAlikeFolded` makes a form for
 * comparison, not for display.
 */
#include "backend/core/Text.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <string_view>

namespace glimmer::backend {
namespace {

QString Decoded(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text));
}

/// Capitals and small letters of Greek, Cyrillic and Armenian that are drawn like Latin ones, above what they pass for.
constexpr std::u16string_view LookAlikes = u"ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ"
                                           u"АВЕКМНОРСТУХЅІЈԚԜҮ"
                                           u"αοιρνυκχγϲϳ"
                                           u"аеорсухѕіјԁһԛԝӏьпгɡɑ"
                                           u"օսոհ";
constexpr std::u16string_view LatinLetters = u"ABEZHIKMNOPTYX"
                                             u"ABEKMHOPCTYXSIJQWY"
                                             u"aoipvukxycj"
                                             u"aeopcyxsijdhqwlbnrga"
                                             u"ounh";
// A letter is replaced by the one at the same index, so additions must go to the same place in
// both tables; this check sees only a difference in total length.
static_assert(LookAlikes.size() == LatinLetters.size());

/// After case folding: what draws as a plain upright stroke or a ring.
QChar Plainer(QChar letter) {
    switch (letter.unicode()) {
    case u'i':
    case u'1':
    case u'|':
    case u'ı':
    case u'ǀ':
        return u'l';
    case u'0':
        return u'o';
    default:
        return letter;
    }
}

/// Control and format characters (zero-width spaces, direction overrides), and fillers that draw as nothing.
const QRegularExpression& Hidden() {
    static const QRegularExpression hidden(
        QStringLiteral(R"([\p{Cc}\p{Cf}\p{Zl}\p{Zp}\x{034F}\x{115F}\x{1160}\x{17B4}\x{17B5}\x{180B}-\x{180F})"
                       R"(\x{2800}\x{3164}\x{FFA0}])"));
    return hidden;
}

/// The marks of one character past the first `MaxMarksOnACharacter`, which the first group captures.
const QRegularExpression& MarksPastTheBound() {
    static const QRegularExpression marks(QStringLiteral(R"((\p{M}{%1})\p{M}+)").arg(MaxMarksOnACharacter));
    return marks;
}

} // namespace

std::string Trimmed(std::string_view text) {
    return Decoded(text).trimmed().toStdString();
}

std::string Folded(std::string_view text) {
    return Decoded(text).toCaseFolded().toStdString();
}

std::size_t Length(std::string_view text) {
    return static_cast<std::size_t>(Decoded(text).size());
}

bool Matches(std::string_view text, const char* pattern) {
    // Anchoring encloses the pattern in a group, so an alternation such as `a|b` is bound at both
    // ends as a whole.
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)))
        .match(Decoded(text))
        .hasMatch();
}

bool IsPlainlyVisible(std::string_view text) {
    static const QRegularExpression shown(QStringLiteral(R"([\p{L}\p{N}\p{S}\p{P}])"));
    const QString decoded = Decoded(text);
    // Empty text and bare spaces fail the last test.
    return !decoded.contains(Hidden()) && !decoded.contains(MarksPastTheBound()) && decoded.contains(shown);
}

std::string WithoutHidden(std::string_view text) {
    // Hidden characters go first: three marks, a zero-width space and three more marks become a
    // run of six, which is then cut to four. In the other order neither run of three would be cut.
    return Decoded(text).remove(Hidden()).replace(MarksPastTheBound(), QStringLiteral("\\1")).toStdString();
}

std::string LookAlikeFolded(std::string_view text) {
    static const QRegularExpression unseen(QStringLiteral(R"([\p{M}\p{Z}\p{P}\p{C}])"));
    QString folded = Decoded(text).normalized(QString::NormalizationForm_KD).remove(unseen);
    for (QChar& letter : folded) {
        if (const std::size_t at = LookAlikes.find(letter.unicode()); at != std::u16string_view::npos) {
            letter = LatinLetters[at];
        }
    }
    // Case is folded only after the table is applied, since a capital and its small letter can
    // pass for different ones: Greek capital nu for N, the small one for v. "Bárn 10" is "Barn10"
    // here, and ends as "bamlo".
    folded = folded.toCaseFolded();
    for (QChar& letter : folded) {
        letter = Plainer(letter);
    }
    return folded.replace(QStringLiteral("rn"), QStringLiteral("m"))
        .replace(QStringLiteral("vv"), QStringLiteral("w"))
        .toStdString();
}

std::string Censored(std::string_view text, const std::vector<std::string>& words) {
    const QString original = Decoded(text);
    QString censored = original;
    for (const QRegularExpressionMatch& word : QRegularExpression(QStringLiteral(R"(\p{L}+)")).globalMatch(original)) {
        // Only the text's word is folded here, so the listed words must be case-folded already.
        if (std::ranges::count(words, word.captured().toCaseFolded().toStdString()) > 0) {
            // As many asterisks as units replaced keep the offsets taken from `original` valid in
            // `censored`.
            censored.replace(word.capturedStart(), word.capturedLength(), QString(word.capturedLength(), u'*'));
        }
    }
    return censored.toStdString();
}

} // namespace glimmer::backend
