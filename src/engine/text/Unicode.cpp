/*
 * Converts between UTF-8, UTF-16 and code points, and sorts characters by Qt's tables. Both
 * decoders share one pass through Qt into a QString. Both encoders end in one hand-written
 * routine, UTF-16 being turned into code points first, so ill-formed input is treated alike.
 */
#include "engine/text/Unicode.h"

#include <QString>
#include <QStringDecoder>

namespace glimmer::Unicode {
namespace {

QString Decode(std::string_view utf8) {
    // Stateless makes a sequence cut off at the end an error now, rather than something kept for a
    // next call. The other flag keeps a leading byte-order mark, which Qt would otherwise swallow.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), std::ssize(utf8)));
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form.
    if (QChar::isSurrogate(codePoint) || codePoint > QChar::LastValidCodePoint) {
        codePoint = QChar::ReplacementCharacter;
    }
    constexpr unsigned char LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each limit reached adds a byte after the lead: U+20AC reaches two of the three, so two
    // follow.
    int trailing = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    // The lead byte takes the highest bits and the loop adds six at a time: U+20AC becomes E2 82
    // AC.
    text += static_cast<char>(LeadMarks[trailing] | codePoint >> (6 * trailing));
    while (trailing-- > 0) {
        text += static_cast<char>(0x80 | (codePoint >> (6 * trailing) & 0x3F));
    }
}

std::u32string CodePointsOf(QStringView text) {
    // A surrogate pair becomes one code point here, so the encoder never meets its halves.
    const QList<uint> codePoints = text.toUcs4();
    return {codePoints.begin(), codePoints.end()};
}

} // namespace

std::u16string DecodeToUtf16(std::string_view utf8) {
    return Decode(utf8).toStdU16String();
}

std::u32string DecodeToCodePoints(std::string_view utf8) {
    return CodePointsOf(Decode(utf8));
}

std::string EncodeUtf8(std::u16string_view utf16) {
    return EncodeUtf8(CodePointsOf(QStringView(utf16.data(), std::ssize(utf16))));
}

// Qt's own encoder would drop a leading byte-order mark and write "?" for a lone surrogate.
std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    // One byte each is the least that the text can take; beyond ASCII it grows.
    text.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) {
        AppendUtf8(text, codePoint);
    }
    return text;
}

char32_t ToUpper(char32_t codePoint) {
    return QChar::toUpper(codePoint);
}

char32_t ToLower(char32_t codePoint) {
    return QChar::toLower(codePoint);
}

bool IsWhiteSpace(char32_t codePoint) {
    return QChar::isSpace(codePoint);
}

Class Classify(char32_t codePoint) {
    if (QChar::isLetter(codePoint)) {
        return Class::Letter;
    }
    if (QChar::isMark(codePoint)) {
        return Class::CombiningMark;
    }
    switch (QChar::category(codePoint)) {
    // Only decimal digits count. Other numbers, such as a Roman numeral sign or a fraction, fall
    // through to Other.
    case QChar::Number_DecimalDigit:
        return Class::Digit;
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return Class::NonGraphic;
    default:
        return Class::Other;
    }
}

} // namespace glimmer::Unicode
