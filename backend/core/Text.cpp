#include "backend/core/Text.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace glimmer::backend {
namespace {

QString Decoded(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text));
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
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)))
        .match(Decoded(text))
        .hasMatch();
}

std::string Censored(std::string_view text, const std::vector<std::string>& words) {
    const QString original = Decoded(text);
    QString censored = original;
    for (const QRegularExpressionMatch& word : QRegularExpression(QStringLiteral(R"(\p{L}+)")).globalMatch(original)) {
        if (std::ranges::count(words, word.captured().toCaseFolded().toStdString()) > 0) {
            censored.replace(word.capturedStart(), word.capturedLength(), QString(word.capturedLength(), u'*'));
        }
    }
    return censored.toStdString();
}

} // namespace glimmer::backend
