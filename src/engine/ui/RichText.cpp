/*
 * Turns the tags of a rich label into HTML that Qt can show. ToHtml goes through the text once,
 * passing what lies between tags to Literal and opening tags to OpeningTag. Escape is meant for
 * text that goes into a label before that, and keeps its brackets from matching as tags.
 */
#include "engine/ui/RichText.h"

#include "engine/internal/Convert.h"

#include <QRegularExpression>

namespace glimmer::RichText {
namespace {

// Takes no room, and no tag begins with it.
constexpr std::string_view WordJoiner = "\u2060";

QString Literal(const QString& text) {
    // Escapes first, since the other order would turn the inserted line breaks into visible text.
    return text.toHtmlEscaped().replace('\n', "<br>");
}

QString ColorStyle(const QString& value) {
    // Ours is #RRGGBBAA, Qt's #AARRGGBB.
    const bool hasAlpha = value.startsWith('#') && value.size() == 9;
    // For example, #11223380 becomes #80112233. Other forms, colour names among them, go to QColor
    // as they are.
    const QColor color(hasAlpha ? '#' + value.right(2) + value.mid(1, 6) : value);
    // A colour that QColor cannot read gives an empty style; the span still opens, so its closing
    // tag has a partner.
    return color.isValid() ? "color:" + color.name(QColor::HexArgb) : "";
}

QString OpeningTag(const QString& name, const QString& value) {
    if (name == "link") {
        // The label underlines its links itself (see `LabelText`).
        return QString(R"(<a href="%1" style="text-decoration:none">)").arg(value.toHtmlEscaped());
    }
    // The value is not copied into the style as written: a colour is printed again by QColor, and
    // a size goes through toInt.
    const QString style = name == "b"       ? "font-weight:900"
                          : name == "i"     ? "font-style:italic"
                          : name == "color" ? ColorStyle(value)
                                            : QString("font-size:%1px").arg(value.toInt());
    return QString(R"(<span style="%1">)").arg(style);
}

} // namespace

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        escaped += character;
        if (character == '<') {
            // The tag pattern wants a slash or a name right after the bracket, so the joiner in
            // between stops the match.
            escaped += WordJoiner;
        }
    }
    return escaped;
}

std::string ToHtml(std::string_view richText) {
    // The groups are the slash, the name and the value, whose quotes are optional. A name must be
    // followed by an equals sign or the closing bracket, so a longer word that starts with b is no
    // tag.
    static const QRegularExpression tags(R"re(<(/?)(b|i|color|size|link|br)(?:="?([^<>"]*)"?)?>)re");
    const QString text = ToQt(richText);
    QString html;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& tag : tags.globalMatch(text)) {
        html += Literal(text.mid(done, tag.capturedStart() - done));
        done = tag.capturedEnd();
        if (const QString name = tag.captured(2); name == "br") {
            html += "<br>";
        } else if (tag.capturedLength(1) > 0) {
            html += name == "link" ? "</a>" : "</span>";
        } else {
            html += OpeningTag(name, tag.captured(3));
        }
    }
    // The text after the last tag, or all of it when there is no tag.
    return (html + Literal(text.mid(done))).toStdString();
}

} // namespace glimmer::RichText
