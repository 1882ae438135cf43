#include "engine/internal/qml/LabelText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQuick/private/qquicktext_p_p.h>
#include <QtQuick/private/qquicktextdocument_p.h>
#include <QtQuick/private/qquicktextnode_p.h>

#include <cmath>
#include <vector>

namespace glimmer {
namespace {

QQuickTextPrivate& Private(QQuickText& text) {
    return *static_cast<QQuickTextPrivate*>(QQuickItemPrivate::get(&text));
}

/// Where `room` puts `length` by an alignment, as Qt's texts align their lines.
qreal Aligned(qreal length, qreal room, bool toEnd, bool toMiddle) {
    return toEnd ? room - length : toMiddle ? (room - length) / 2 : 0;
}

/// Where the text draws its document in the item, as Qt's own drawing of a rich text works it out.
QPointF DocumentPosition(QQuickText& text) {
    QQuickTextPrivate& d = Private(text);
    const QQuickText::HAlignment across = text.effectiveHAlign();
    return {Aligned(d.layedOutTextRect.width(), d.availableWidth(), across == QQuickText::AlignRight,
                    across == QQuickText::AlignHCenter) +
                text.leftPadding(),
            Aligned(d.layedOutTextRect.height() + d.lineHeightOffset(), d.availableHeight(),
                    d.vAlign == QQuickText::AlignBottom, d.vAlign == QQuickText::AlignVCenter) +
                text.topPadding()};
}

/// A line under each line of each link, where Qt puts an underline: at the font's underline position below the line's
/// baseline, as thick as the font's lines, in the link's colour.
void UnderlineLinks(QQuickTextNode& node, const QTextDocument& document, QPointF at, const QColor& linkColor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout& lines = *block.layout();
        const QPointF blockAt = at + document.documentLayout()->blockBoundingRect(block).topLeft();
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || !format.isAnchor()) {
                continue;
            }
            const QFontMetricsF metrics(format.font().resolve(document.defaultFont()));
            const QColor color = format.foreground().style() != Qt::NoBrush ? format.foreground().color() : linkColor;
            const int start = fragment.position() - block.position();
            const int end = start + fragment.length();
            for (int index = 0; index < lines.lineCount(); ++index) {
                const QTextLine line = lines.lineAt(index);
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                if (from >= to) {
                    continue;
                }
                const qreal left = line.cursorToX(from);
                const qreal right = line.cursorToX(to);
                const qreal baseline = line.y() + line.ascent() + (line.leadingIncluded() ? line.leading() : 0);
                node.addRectangleNode(QRectF(blockAt.x() + std::min(left, right),
                                             std::round(blockAt.y() + baseline + metrics.underlinePos()),
                                             std::abs(right - left), metrics.lineWidth()),
                                      color);
            }
        }
    }
}

/// Draws nothing, and no line breaks beside it.
constexpr QChar WordJoiner(0x2060);

constexpr QChar NoBreakSpace(0x00A0);

/// The most characters of a paragraph's last word, its marks among them, that the word before it keeps company on its
/// line: "spielt." never stands alone, and a long word does not drag another along.
constexpr int ShortWord = 8;

/// Whether the tag that begins at `index` ends a paragraph, as "<br>" does.
bool IsBreakTag(const QString& text, qsizetype index) {
    return text.mid(index, 3).compare(u"<br", Qt::CaseInsensitive) == 0 ||
           text.mid(index, 2).compare(u"<p", Qt::CaseInsensitive) == 0;
}

/// `text` as it is laid out, so that no line begins or ends with what belongs to its neighbour, outside the tags of a
/// rich text: a word joiner after each hyphen between two letters ("Zorbick-Bonus") and after the "//" of an address
/// ("https://…"), a no-break space between a figure and the word after it ("1 partida", "16 T"), and one before a
/// short last word of a paragraph of three words or more ("le mot.").
QString LaidOut(const QString& text) {
    QString laidOut;
    laidOut.reserve(text.size() + 8);
    bool inTag = false;
    // The places in `laidOut` of the plain spaces of the paragraph so far, and the characters since the last, which
    // make a word where a letter is among them: a mark alone is left to its own space.
    std::vector<qsizetype> spaces;
    int since = 0;
    bool sinceIsWord = false;
    const auto endParagraph = [&] {
        if (spaces.size() >= 2 && sinceIsWord && since <= ShortWord) {
            laidOut[spaces.back()] = NoBreakSpace;
        }
        spaces.clear();
        since = 0;
        sinceIsWord = false;
    };
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text[index];
        if (unit == u'<') {
            inTag = true;
            if (IsBreakTag(text, index)) {
                endParagraph();
            }
        }
        if (inTag) {
            laidOut += unit;
            inTag = unit != u'>';
            continue;
        }
        const QChar before = index > 0 ? text[index - 1] : QChar();
        const QChar after = index + 1 < text.size() ? text[index + 1] : QChar();
        if (unit == u'\n') {
            endParagraph();
        } else if (unit == u' ' && before.isDigit() && after.isLetter()) {
            laidOut += NoBreakSpace;
            ++since;
            continue;
        } else if (unit == u' ') {
            spaces.push_back(laidOut.size());
            since = 0;
            sinceIsWord = false;
        } else {
            ++since;
            sinceIsWord = sinceIsWord || unit.isLetterOrNumber();
        }
        laidOut += unit;
        const bool inWord = unit == u'-' && before.isLetter() && after.isLetter();
        const bool inAddress = unit == u'/' && before == u'/' && index > 1 && text[index - 2] == u':';
        if (inWord || inAddress) {
            laidOut += WordJoiner;
        }
    }
    endParagraph();
    return laidOut;
}

} // namespace

LabelText::LabelText(QQuickItem* parent) : QQuickText(parent) {}

void LabelText::classBegin() {
    QQuickText::classBegin();
    // Set here rather than when it is made, as an item counts as complete until its layout begins it, and each of these
    // would lay the empty text out at once.
    setTextFormat(PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void LabelText::SetSize(int size) {
    if (size == _size) {
        return;
    }
    _size = size;
    setMinimumPixelSize(size / 2);
    // A font has no size of nothing: such a size leaves the font as it was, as a layout's `font.pixelSize` does.
    if (size > 0) {
        QFont sized = font();
        sized.setPixelSize(size);
        setFont(sized);
    }
    Q_EMIT sizeChanged();
}

void LabelText::SetRich(bool rich) {
    if (rich == _rich) {
        return;
    }
    _rich = rich;
    setTextFormat(rich ? RichText : PlainText);
    Q_EMIT richChanged();
}

void LabelText::SetText(const QString& text) {
    if (text == _written) {
        return;
    }
    _written = text;
    setText(LaidOut(text));
    Q_EMIT writtenTextChanged();
}

bool LabelText::BreaksAWord() const {
    const QQuickTextPrivate& d = *static_cast<const QQuickTextPrivate*>(QQuickItemPrivate::get(this));
    if (d.richText || wrapMode() == NoWrap) {
        return false;
    }
    const QString text = d.layout.text();
    for (int index = 1; index < d.layout.lineCount(); ++index) {
        const int start = d.layout.lineAt(index).textStart();
        if (start <= 0 || start >= text.size() || !text[start].isLetterOrNumber()) {
            continue;
        }
        const QChar before = text[start - 1];
        if (before.isLetterOrNumber() || (before == u'-' && start > 1 && text[start - 2].isLetter())) {
            return true;
        }
    }
    return false;
}

void LabelText::componentComplete() {
    QQuickTextPrivate& d = Private(*this);
    // Completion lays the text out only where a property set before it asked for a layout.
    const bool laysOut = d.updateOnComponentComplete;
    QQuickText::componentComplete();
    if (laysOut && d.polishSize && !d.richText) {
        d.polishSize = false;
        _polishLayoutSpared = true;
    }
}

void LabelText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickText::geometryChange(newGeometry, oldGeometry);
    // A height that follows the text's own was taken from a layout made with the mode in force, as when a text given
    // after completion is laid out: only a height set from outside can leave that layout behind.
    if (_polishLayoutSpared && newGeometry.height() != oldGeometry.height() && heightValid()) {
        _polishLayoutSpared = false;
        Private(*this).polishSize = true;
        polish();
    }
}

void LabelText::updatePolish() {
    _polishLayoutSpared = false;
    QQuickText::updatePolish();
}

QSGNode* LabelText::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    QQuickTextPrivate& d = Private(*this);
    // Qt draws the text anew when it has changed, and keeps the nodes that it drew last, the lines among them, when
    // not.
    const bool drawsAnew = !old || d.updateType == QQuickTextPrivate::UpdatePaintNode;
    QSGNode* const node = QQuickText::updatePaintNode(old, data);
    if (node && drawsAnew && d.richText && d.extra.isAllocated() && d.extra->doc) {
        UnderlineLinks(*static_cast<QQuickTextNode*>(node), *d.extra->doc, DocumentPosition(*this),
                       QColor::fromRgba(d.linkColor));
    }
    return node;
}

} // namespace glimmer
