#include "engine/internal/qml/LabelText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQuick/private/qquicktext_p_p.h>
#include <QtQuick/private/qquicktextdocument_p.h>
#include <QtQuick/private/qquicktextnode_p.h>
#include <QtQuick/qsgnode.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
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

/// Sets the spaces of a run to no-break spaces, or back.
void Join(QString& text, const LabelText::Run& run, bool joined) {
    for (qsizetype index = run.Start; index < run.End; ++index) {
        text[index] = joined ? NoBreakSpace : QChar(u' ');
    }
}

/// Whether the tag that begins at `index` colours what follows it, as a rich text names a thing of the game: "Touche
/// <color=…>Nouvelle partie</color>".
bool IsColourTag(const QString& text, qsizetype index) {
    return text.mid(index, 19).compare(u"<span style=\"color:", Qt::CaseInsensitive) == 0;
}

bool IsSpanEnd(const QString& text, qsizetype index) {
    return text.mid(index, 7).compare(u"</span>", Qt::CaseInsensitive) == 0;
}

/// Whether a unit of a join ends before `unit`: at a plain space, a line's end or a tag.
bool EndsUnit(QChar unit) {
    return unit == u' ' || unit == u'\n' || unit == u'<' || unit == u'>' || unit == QChar::LineSeparator;
}

/// Where each join's unit begins and ends in `laidOut`: the words on both sides of its space, and whatever else joins
/// them.
void Bound(const QString& laidOut, std::vector<LabelText::Bond>& bonds) {
    for (LabelText::Bond& bond : bonds) {
        bond.Start = bond.Space;
        while (bond.Start > 0 && !EndsUnit(laidOut[bond.Start - 1])) {
            --bond.Start;
        }
        bond.End = bond.Space + 1;
        while (bond.End < laidOut.size() && !EndsUnit(laidOut[bond.End])) {
            ++bond.End;
        }
    }
}

/// `text` as it is laid out, so that no line begins or ends with what belongs to its neighbour, outside the tags of a
/// rich text: a word joiner after each hyphen between two letters ("Zorbick-Bonus") and after the "//" of an address
/// ("https://…"), a no-break space between a figure and the word after it ("1 partida", "16 T") and between the words
/// of a name in colour ("Nouvelle partie"), which go into `bonds`, and one before a short last word of a paragraph of
/// three words or more ("le mot."). Such a paragraph's last words go into `tails`.
QString LaidOut(const QString& text, std::vector<LabelText::Tail>& tails, std::vector<LabelText::Bond>& bonds) {
    QString laidOut;
    laidOut.reserve(text.size() + 8);
    tails.clear();
    bonds.clear();
    bool inTag = false;
    bool inName = false;
    // The paragraph so far: its last runs of plain spaces after a word, and the characters since the last, which make
    // a word where a letter is among them: a mark alone is left to its own space.
    LabelText::Tail tail;
    int since = 0;
    bool sinceIsWord = false;
    const auto endParagraph = [&] {
        if (tail.RunCount >= 2 && sinceIsWord && since <= ShortWord) {
            Join(laidOut, tail.Runs[0], true);
            tails.push_back(tail);
        }
        tail = {};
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
            inName = IsColourTag(text, index) || (inName && !IsSpanEnd(text, index));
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
        } else if (unit == u' ' && ((before.isDigit() && after.isLetter()) ||
                                    (inName && before.isLetterOrNumber() && after.isLetterOrNumber()))) {
            bonds.push_back({.Space = laidOut.size()});
            laidOut += NoBreakSpace;
            ++since;
            continue;
        } else if (unit == u' ') {
            if (tail.RunCount > 0 && tail.Runs[0].End == laidOut.size()) {
                ++tail.Runs[0].End;
            } else if (tail.First >= 0) {
                std::move_backward(tail.Runs.begin(), tail.Runs.end() - 1, tail.Runs.end());
                tail.Runs[0] = {laidOut.size(), laidOut.size() + 1};
                tail.RunCount = std::min<int>(tail.RunCount + 1, tail.Runs.size());
            }
            since = 0;
            sinceIsWord = false;
        } else {
            if (tail.First < 0) {
                tail.First = laidOut.size();
            }
            tail.End = laidOut.size() + 1;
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
    Bound(laidOut, bonds);
    return laidOut;
}

/// A tail's places in a layout's text.
struct Spots {
    qsizetype First = 0;
    qsizetype End = 0;
    std::array<LabelText::Run, 4> Runs{};
    int RunCount = 0;
};

/// A paragraph's last words as its layout placed them: how wide a line is, how wide each of the last four words (or
/// three, the last first) and the spaces before them are, and where the word before them ends on its line, if the
/// paragraph has one, and whether it stands first there.
struct Placed {
    qreal Width = 0;
    int Words = 0;
    std::array<qreal, 4> Word{};
    std::array<qreal, 4> Space{};
    bool Anchored = false;
    qreal AnchorX = 0;
    bool AnchorFirst = false;
};

/// Where `spots` lie in the lines of `layout`, whose text is `text`; nothing where they all stand on one line, or
/// where one of the words is broken across two lines, which the caller tells by `broken`.
std::optional<Placed> Place(const QTextLayout& layout, const QString& text, const Spots& spots, bool& broken) {
    if (spots.End > text.size() || spots.First < 0) {
        return std::nullopt;
    }
    const auto lineOf = [&](qsizetype at) { return layout.lineForTextPosition(static_cast<int>(at)); };
    Placed placed;
    placed.Words = std::min(spots.RunCount + 1, 4);
    const QTextLine last = lineOf(spots.End - 1);
    const QTextLine first = lineOf(spots.RunCount >= 4 ? spots.Runs[3].Start - 1 : spots.First);
    if (!last.isValid() || !first.isValid() || first.lineNumber() == last.lineNumber()) {
        return std::nullopt;
    }
    placed.Width = last.width();
    for (int word = 0; word < placed.Words; ++word) {
        const qsizetype start = word < spots.RunCount ? spots.Runs[word].End : spots.First;
        const qsizetype end = word == 0 ? spots.End : spots.Runs[word - 1].Start;
        const QTextLine line = lineOf(start);
        if (end <= start || lineOf(end - 1).lineNumber() != line.lineNumber()) {
            broken = true;
            return std::nullopt;
        }
        placed.Word[word] = std::abs(line.cursorToX(static_cast<int>(end)) - line.cursorToX(static_cast<int>(start)));
    }
    // A space at the end of a line is not measured there: it takes the width of one between words of a line, or the
    // font's.
    std::optional<qreal> spaceWidth;
    std::array<std::optional<qreal>, 4> spaces;
    for (int run = 0; run < std::min(spots.RunCount, 4); ++run) {
        const LabelText::Run& spaced = spots.Runs[run];
        const QTextLine line = lineOf(spaced.Start - 1);
        if (line.lineNumber() == lineOf(spaced.End).lineNumber()) {
            spaces[run] =
                std::abs(line.cursorToX(static_cast<int>(spaced.End)) - line.cursorToX(static_cast<int>(spaced.Start)));
            spaceWidth = *spaces[run] / static_cast<qreal>(spaced.End - spaced.Start);
        }
    }
    if (!spaceWidth) {
        spaceWidth = QFontMetricsF(layout.font()).horizontalAdvance(u' ');
    }
    for (int run = 0; run < std::min(spots.RunCount, 4); ++run) {
        placed.Space[run] =
            spaces[run].value_or(*spaceWidth * static_cast<qreal>(spots.Runs[run].End - spots.Runs[run].Start));
    }
    if (spots.RunCount >= 4) {
        const qsizetype anchorEnd = spots.Runs[3].Start;
        const QTextLine line = lineOf(anchorEnd - 1);
        placed.Anchored = true;
        placed.AnchorX = std::abs(line.cursorToX(static_cast<int>(anchorEnd)) - line.cursorToX(line.textStart()));
        placed.AnchorFirst = !text.mid(line.textStart(), anchorEnd - line.textStart()).trimmed().contains(u' ');
    }
    return placed;
}

/// The last words of a paragraph that stand alone on a line, laid out line by line with these joins, as bits, the last
/// word's first and the one before them fifth; nothing where what is joined is wider than a line.
std::optional<unsigned> Alone(const Placed& placed, LabelText::Joins joins) {
    const bool pairs = joins == LabelText::Joins::TwoPairs;
    if (pairs && placed.Words < 4) {
        return std::nullopt;
    }
    qreal x = placed.AnchorX;
    int onLine = placed.Anchored ? (placed.AnchorFirst ? 1 : 2) : 0;
    unsigned lineWord = placed.Anchored && placed.AnchorFirst ? 1U << 4 : 0;
    unsigned alone = 0;
    for (int word = placed.Words - 1; word >= 0;) {
        // A unit of one word, or two where they are joined.
        const bool joined = (word == 1 && joins != LabelText::Joins::None) || (pairs && word == 3);
        const int units = joined ? 2 : 1;
        const qreal width =
            joined ? placed.Word[word] + placed.Space[word - 1] + placed.Word[word - 1] : placed.Word[word];
        if (onLine > 0 && x + placed.Space[word] + width <= placed.Width) {
            x += placed.Space[word] + width;
            onLine += units;
        } else {
            if (joined && width > placed.Width) {
                return std::nullopt;
            }
            alone |= onLine == 1 ? lineWord : 0;
            x = width;
            onLine = units;
            lineWord = 1U << word;
        }
        word -= units;
    }
    return alone | (onLine == 1 ? lineWord : 0);
}

/// The joins that leave the fewest of a paragraph's last words alone on a line, none that did not stand alone without
/// them: the last two words together where that does, else the two before them together as well.
LabelText::Joins BestJoins(const Placed& placed) {
    const unsigned plain = *Alone(placed, LabelText::Joins::None);
    LabelText::Joins best = LabelText::Joins::None;
    int fewest = std::popcount(plain) + 1;
    for (const LabelText::Joins joins :
         {LabelText::Joins::LastTwo, LabelText::Joins::TwoPairs, LabelText::Joins::None}) {
        const std::optional<unsigned> alone = Alone(placed, joins);
        if (alone && (*alone & ~plain) == 0 && std::popcount(*alone) < fewest) {
            best = joins;
            fewest = std::popcount(*alone);
        }
    }
    return best;
}

/// Where the places of a rich text's markup went in its document, as Qt read it: each character outside the tags
/// stands for one of the document's, an entity for one, and a space for one unless Qt let it go, as it does with more
/// than one in a row. `places` ascend; each goes where the character at it went. False where the two part.
bool PlacesInDocument(const QString& markup, const QString& document, std::vector<qsizetype>& places) {
    auto place = places.begin();
    qsizetype at = 0;
    bool inTag = false;
    for (qsizetype index = 0; index < markup.size() && place != places.end(); ++index) {
        const QChar unit = markup[index];
        if (inTag || unit == u'<') {
            inTag = unit != u'>';
            continue;
        }
        // Paragraphs and lines that tags began.
        while (at < document.size() &&
               (document[at] == QChar::LineSeparator || document[at] == QChar::ParagraphSeparator) &&
               unit != document[at]) {
            ++at;
        }
        const bool isSpace = unit == u' ' || unit == u'\n' || unit == u'\t';
        if (isSpace && (at >= document.size() || document[at] != u' ')) {
            if (*place == index) {
                return false;
            }
            continue;
        }
        if (at >= document.size()) {
            return false;
        }
        const qsizetype from = index;
        if (unit == u'&') {
            index = markup.indexOf(u';', index);
            if (index < 0) {
                return false;
            }
        } else if (unit != document[at] && !(isSpace && document[at] == u' ')) {
            return false;
        }
        for (; place != places.end() && *place <= index; ++place) {
            *place = *place == from ? at : -1;
        }
        ++at;
    }
    return place == places.end() && std::ranges::none_of(places, [](qsizetype value) { return value < 0; });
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
    RefitBonds();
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
    ++_textCount;
    QString laidOut = LaidOut(text, _tails, _bonds);
    FitBonds(laidOut);
    setText(laidOut);
    FitTails();
    Q_EMIT writtenTextChanged();
}

bool LabelText::FitBonds(QString& text) {
    if (_bonds.empty()) {
        return false;
    }
    // Measured where the lines have a width of their own to wrap in; else each join holds.
    const qreal room = isComponentComplete() && wrapMode() != NoWrap && widthValid() && _size > 0
                           ? Private(*this).availableWidth()
                           : 0;
    // A single line, the most of the labels, is measured for nothing.
    std::optional<QFontMetricsF> metrics;
    if (room > 0) {
        QFont full = font();
        full.setPixelSize(_size);
        metrics.emplace(full);
    }
    bool changed = false;
    for (const Bond& bond : _bonds) {
        if (bond.End > text.size()) {
            continue;
        }
        bool holds = true;
        if (metrics) {
            QString unit = text.mid(bond.Start, bond.End - bond.Start);
            unit.replace(NoBreakSpace, u' ').remove(WordJoiner);
            holds = metrics->horizontalAdvance(unit) <= room;
        }
        const QChar space = holds ? NoBreakSpace : QChar(u' ');
        if (text[bond.Space] != space) {
            text[bond.Space] = space;
            changed = true;
        }
    }
    return changed;
}

void LabelText::RefitBonds() {
    if (QString laidOut = QQuickText::text(); FitBonds(laidOut)) {
        setText(laidOut);
    }
}

void LabelText::FitTails() {
    QQuickTextPrivate& d = Private(*this);
    if (_tails.empty() || !isComponentComplete() || wrapMode() == NoWrap || d.updateOnComponentComplete) {
        return;
    }
    // Chosen once for each text, width and size.
    if (_fittedFor.Width == d.lineWidth && _fittedFor.Size == _size && _fittedFor.Text == _textCount) {
        return;
    }
    QTextDocument* const document = d.richText && d.extra.isAllocated() ? d.extra->doc : nullptr;
    if (d.richText && !document) {
        return;
    }
    // Each tail's places, in the text of the layout that holds them.
    std::vector<qsizetype> places;
    if (document) {
        for (const Tail& tail : _tails) {
            places.push_back(tail.First);
            for (int run = std::min(tail.RunCount, 4) - 1; run >= 0; --run) {
                places.push_back(tail.Runs[run].Start);
                places.push_back(tail.Runs[run].End);
            }
            places.push_back(tail.End - 1);
        }
        if (!PlacesInDocument(d.text, document->toRawText(), places)) {
            return;
        }
    } else if (d.layout.text().size() != d.text.size()) {
        return;
    }
    qreal width = -1;
    bool anyBroken = false;
    std::vector<Joins> best;
    best.reserve(_tails.size());
    std::size_t next = 0;
    for (const Tail& tail : _tails) {
        Spots spots{.First = tail.First, .End = tail.End, .Runs = tail.Runs, .RunCount = std::min(tail.RunCount, 4)};
        const QTextLayout* layout = &d.layout;
        QString text;
        if (document) {
            const QTextBlock block = document->findBlock(static_cast<int>(places[next]));
            const qsizetype offset = block.position();
            spots.First = places[next++] - offset;
            for (int run = spots.RunCount - 1; run >= 0; --run) {
                spots.Runs[run] = {places[next] - offset, places[next + 1] - offset};
                next += 2;
            }
            spots.End = places[next++] + 1 - offset;
            layout = block.layout();
            text = block.text();
            if (!block.contains(static_cast<int>(spots.End - 1 + offset))) {
                best.push_back(tail.Joined);
                continue;
            }
        }
        if (!document) {
            text = d.layout.text();
        }
        bool broken = false;
        const std::optional<Placed> placed = layout ? Place(*layout, text, spots, broken) : std::nullopt;
        // A word broken across lines may be one that a join made too long for a line: without the joins its words are
        // measured on the next layout.
        best.push_back(placed ? BestJoins(*placed) : broken ? Joins::None : tail.Joined);
        if (placed) {
            width = placed->Width;
        }
        anyBroken = anyBroken || (broken && tail.Joined != Joins::None);
    }
    if (width < 0 && !anyBroken) {
        return;
    }
    if (!anyBroken) {
        _fittedFor = {d.lineWidth, _size, _textCount};
    }
    QString laidOut = d.text;
    bool changed = false;
    for (std::size_t index = 0; index < _tails.size(); ++index) {
        Tail& tail = _tails[index];
        if (best[index] == tail.Joined) {
            continue;
        }
        changed = true;
        tail.Joined = best[index];
        Join(laidOut, tail.Runs[0], tail.Joined != Joins::None);
        if (tail.RunCount >= 3) {
            Join(laidOut, tail.Runs[2], tail.Joined == Joins::TwoPairs);
        }
    }
    if (changed) {
        setText(laidOut);
    }
}

QStringList LabelText::Lines() const {
    const QQuickTextPrivate& d = *static_cast<const QQuickTextPrivate*>(QQuickItemPrivate::get(this));
    QStringList lines;
    const auto add = [&](const QTextLayout& layout, const QString& text) {
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            lines.push_back(text.mid(line.textStart(), line.textLength())
                                .remove(WordJoiner)
                                .replace(NoBreakSpace, u' ')
                                .replace(QChar::LineSeparator, u' ')
                                .trimmed());
        }
    };
    if (!d.richText) {
        add(d.layout, d.layout.text());
    } else if (d.extra.isAllocated() && d.extra->doc) {
        for (QTextBlock block = d.extra->doc->begin(); block.isValid(); block = block.next()) {
            add(*block.layout(), block.text());
        }
    }
    return lines;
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
    RefitBonds();
    FitTails();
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
    if (newGeometry.width() != oldGeometry.width()) {
        RefitBonds();
        FitTails();
    }
}

void LabelText::updatePolish() {
    _polishLayoutSpared = false;
    QQuickText::updatePolish();
    FitTails();
}

QSGNode* LabelText::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    QQuickTextPrivate& d = Private(*this);
    // The text's nodes hang under a clip of the label's own, so that what it draws stays near its place: a letter
    // that carries a tower of marks would draw up through the lines above. The label's children are not clipped.
    auto* clip = static_cast<QSGClipNode*>(old);
    QSGNode* const oldText = clip ? clip->firstChild() : nullptr;
    // Qt draws the text anew when it has changed, and keeps the nodes that it drew last, the lines among them, when
    // not.
    const bool drawsAnew = !oldText || d.updateType == QQuickTextPrivate::UpdatePaintNode;
    QSGNode* const node = QQuickText::updatePaintNode(oldText, data);
    if (!node) {
        delete clip;
        return nullptr;
    }
    if (!clip) {
        clip = new QSGClipNode();
        clip->setIsRectangular(true);
        // A renderer that cannot cut a turned rectangle with a scissor draws its shape instead.
        auto* shape = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
        shape->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        clip->setGeometry(shape);
        clip->setFlag(QSGNode::OwnsGeometry);
    }
    if (node != oldText) {
        clip->appendChildNode(node);
    }
    if (const QRectF drawn = DrawnRect(); drawn != clip->clipRect()) {
        clip->setClipRect(drawn);
        QSGGeometry::updateRectGeometry(clip->geometry(), drawn);
        clip->markDirty(QSGNode::DirtyGeometry);
    }
    if (drawsAnew && d.richText && d.extra.isAllocated() && d.extra->doc) {
        UnderlineLinks(*static_cast<QQuickTextNode*>(node), *d.extra->doc, DocumentPosition(*this),
                       QColor::fromRgba(d.linkColor));
    }
    return clip;
}

QRectF LabelText::DrawnRect() const {
    // Room for what a line's glyphs may draw past its box: accents on capitals, and a mark or two above them.
    const qreal room = QFontMetricsF(font()).height();
    return QRectF(0, 0, width(), height()).united(boundingRect()).adjusted(-room, -room, room, room);
}

} // namespace glimmer
