#pragma once

#include <QtQuick/private/qquicktext_p.h>

#include <array>
#include <vector>

namespace glimmer {

/// `Text` as the kit's labels are made of. Qt's own lays a text out again on its first polish whenever its layout has
/// set `fontSizeMode`, as every label does, because a mode changed later takes effect only then. Set while the layout
/// is made, the mode has already been used by the layout made on completion, so this one leaves that second layout out:
/// it was a tenth of the work of opening the shop. It still lays out then where the first layout may not hold: if
/// a height set from outside changes before that polish, which Qt's own checks do not always follow, and for rich
/// text. A height that follows the text's own does not count: it changes when a text given after completion is laid
/// out, with the mode in force, and laying that text out again on the polish was another twentieth of the shop's
/// opening. A mode changed later still takes effect on the next polish.
///
/// It also holds the label's `size` and `rich`: the size sets the font's pixel size, its boldness and the smallest size
/// that the text may shrink to, and `rich` the text's format. As bindings of the layout they were four bindings and
/// writes of every label (three of them through the font's parts), each evaluated as a script.
///
/// Its `text` keeps a word with a hyphen in it whole, "Zorbick-Bonus", as Qt would break the line after the hyphen: the
/// text laid out holds a word joiner there, which draws nothing, and `text` reads as it was written. So it keeps an
/// address whole after its "https://", a figure on the line of the word after it ("1 partida"), the words of a name in
/// colour together ("Touche <color=…>Nouvelle partie</color>"), and a short last word of a paragraph on the line of the
/// word before it ("le mot."), with a no-break space there. A figure's or a name's space gives way where what it joins
/// is wider than a line at the label's own size, which would shrink the text or break a word that fits a line alone
/// ("3 / Meisterschaftstrophäen"). Once the paragraph is laid out at its width, the space before its last word stays
/// only where it leaves no word alone on the line before that did not stand alone without it ("eine / goldene Truhe"):
/// else the two words before go onto a line together as well ("Tag eine / goldene Truhe"), where they fit, or the last
/// word stands alone as it did.
///
/// What it draws is clipped to its place and a line's height around it, so that a letter with a tower of combining
/// marks does not draw up through the rows above; its children are not.
///
/// And it underlines the links of a rich text itself. Qt draws the line under an underlined run of glyphs twice under
/// the software renderer: once where it belongs, and once more as the painter draws the glyphs, shifted by the text's
/// own place in the window, which shows as a stray stroke through some later line of the text wherever it falls inside
/// what those glyphs cover. So `RichText` gives links no underline of their own, and the label adds one under each line
/// of a link where Qt's would have been.
class LabelText : public QQuickText {
    Q_OBJECT
    Q_PROPERTY(int size READ Size WRITE SetSize NOTIFY sizeChanged)
    Q_PROPERTY(bool rich READ Rich WRITE SetRich NOTIFY richChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY writtenTextChanged)

public:
    explicit LabelText(QQuickItem* parent = nullptr);

    int Size() const { return _size; }
    /// The font's pixel size, bold; the text shrinks to half of it at the least.
    void SetSize(int size);
    bool Rich() const { return _rich; }
    /// Rich text or plain.
    void SetRich(bool rich);
    /// The text as it was written.
    QString Text() const { return _written; }
    void SetText(const QString& text);

    /// Whether a plain text, wrapped to its width, has a line that begins in the middle of a word, or after the hyphen
    /// of one: one too long for the width is broken anywhere.
    bool BreaksAWord() const;
    /// The text of each line as it is laid out, its spaces plain, for a plain text and a rich one.
    QStringList Lines() const;

    /// Places in the text laid out, its markup for a rich text.
    struct Run {
        qsizetype Start = 0;
        qsizetype End = 0;
    };
    /// A no-break space that keeps two words on one line, a figure and the word after it or the words of a name in
    /// colour, and the unit that it makes of them.
    struct Bond {
        qsizetype Space = 0;
        qsizetype Start = 0;
        qsizetype End = 0;
    };
    /// Which of a paragraph's last spaces are no-break spaces: none, the last, or the last and the last but two.
    enum class Joins { None, LastTwo, TwoPairs };
    /// The last words of a paragraph: the runs of spaces before the last four, the last first, where its first word
    /// begins and its last ends.
    struct Tail {
        std::array<Run, 4> Runs{};
        int RunCount = 0;
        qsizetype First = -1;
        qsizetype End = 0;
        Joins Joined = Joins::LastTwo;
    };

Q_SIGNALS:
    void sizeChanged();
    void richChanged();
    /// Qt's own `textChanged` carries the text, which moc does not take for a property of a derived class.
    void writtenTextChanged();

protected:
    void classBegin() override;
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    /// Where what it draws may show: its place, and a line's height around it.
    QRectF DrawnRect() const;
    /// Lets a figure's or a name's join give way where what it joins is wider than a line at the label's own size, as
    /// it would cost the label a shrink or a broken word, where the words alone may fit: "3 / Meisterschaftstrophäen".
    /// True where `text` changed.
    bool FitBonds(QString& text);
    /// The same for the text laid out now, laid out again where it changes.
    void RefitBonds();
    /// Sets the joins of each paragraph's last words that suit the lines that it is laid out in, once for each text,
    /// width and size, as Qt's fitting of a text to its height may choose another size for other joins.
    void FitTails();

    /// The layout of the first polish was left out, and is still to come if the height changes before that polish.
    bool _polishLayoutSpared = false;
    int _size = 0;
    bool _rich = false;
    QString _written;
    std::vector<Tail> _tails;
    std::vector<Bond> _bonds;
    /// What the joins were last chosen for: the width of the lines, the size and the text.
    struct {
        qreal Width = -1;
        int Size = 0;
        quint64 Text = 0;
    } _fittedFor;
    quint64 _textCount = 0;
};

} // namespace glimmer
