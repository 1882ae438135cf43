/*
 * Rewrites a hexadecimal colour into the form that Qt parses, and leaves names and validity to Qt.
 */
#include "engine/ui/HtmlColor.h"

#include <QColor>
#include <QString>

namespace glimmer {

std::optional<Color> TryParseHtmlColor(std::string_view text) {
    QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (name.startsWith('#')) {
        // Qt wants the alpha first, and in two digits.
        QString digits = name.mid(1);
        // Doubles each digit, from the last to the first so that the positions still to come do
        // not shift: "F80C" becomes "FF8800CC".
        if (digits.size() == 4) {
            for (qsizetype i = digits.size() - 1; i >= 0; --i) {
                digits.insert(i, digits.at(i));
            }
        }
        // "FF8800CC" becomes "#CCFF8800"; three or six digits pass unchanged.
        name = '#' + (digits.size() == 8 ? digits.right(2) + digits.left(6) : digits);
    }
    const QColor color = QColor::fromString(name);
    return color.isValid() ? std::optional(Color{color.redF(), color.greenF(), color.blueF(), color.alphaF()})
                           : std::nullopt;
}

} // namespace glimmer
