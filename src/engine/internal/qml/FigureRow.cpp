/*
 * Lays out a string as a row of one text item per character, so that changing digits do not shift
 * their neighbours. The setters for text and font lead to `Fill`, which matches the items to the
 * string and then has `Place` set their positions and the row's implicit size. Later changes in a
 * character's implicit size come back to `Place` directly.
 */
#include "engine/internal/qml/FigureRow.h"

#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QtQuick/private/qquicktext_p.h>

#include <algorithm>

namespace glimmer {
namespace {

bool IsDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

} // namespace

FigureRow::FigureRow(QQuickItem* parent) : QQuickItem(parent) {}

void FigureRow::SetText(const QString& text) {
    if (text != _text) {
        _text = text;
        Fill();
        Q_EMIT textChanged();
    }
}

void FigureRow::SetColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        // Colour changes no width, so nothing is placed again; characters made later take `_color`
        // in `Fill`.
        for (QQuickText* character : _characters) {
            character->setColor(_color);
        }
        Q_EMIT colorChanged();
    }
}

void FigureRow::SetFont(const QFont& font) {
    if (font != _font) {
        _font = font;
        // Measured in the old font, so `Fill` must measure it again.
        _digitWidth.reset();
        Fill();
        Q_EMIT fontChanged();
    }
}

void FigureRow::componentComplete() {
    QQuickItem::componentComplete();
    Fill();
}

void FigureRow::Fill() {
    if (!isComponentComplete()) {
        return;
    }
    // Dropped from the back, so that index still matches index: "120" to "99" deletes one item and
    // reuses two.
    while (_characters.size() > static_cast<size_t>(_text.size())) {
        delete _characters.back();
        _characters.pop_back();
    }
    if (!_digitWidth && !_text.isEmpty()) {
        _digitWidth = QFontMetricsF(_font).horizontalAdvance(QStringLiteral("0"));
    }
    {
        // Setting a reused character can signal `Place` while `_characters` is still shorter than
        // `_text`, which it would index past.
        const QScopedValueRollback placing(_placing, true);
        for (qsizetype index = 0; index < _text.size(); ++index) {
            // A new character is set up between `classBegin` and `componentComplete`, as a layout sets up its items:
            // so it is laid out once, complete, rather than once for each property that it is given.
            const bool isNew = static_cast<size_t>(index) == _characters.size();
            if (isNew) {
                auto* const character = new QQuickText(this);
                static_cast<QQmlParserStatus*>(character)->classBegin();
                character->setParentItem(this);
                character->setHAlign(QQuickText::AlignHCenter);
                character->setColor(_color);
                _characters.push_back(character);
            }
            QQuickText& character = *_characters[index];
            character.setFont(_font);
            character.setText(_text.at(index));
            if (isNew) {
                static_cast<QQmlParserStatus&>(character).componentComplete();
                // The size of a character other than a digit follows its text, as a row of texts would follow it.
                connect(&character, &QQuickItem::implicitWidthChanged, this, &FigureRow::Place);
                connect(&character, &QQuickItem::implicitHeightChanged, this, &FigureRow::Place);
            }
            // A digit in the text means that the text is not empty, so `_digitWidth` is set by
            // now.
            character.setWidth(IsDigit(_text.at(index)) ? *_digitWidth : character.implicitWidth());
        }
    }
    Place();
}

void FigureRow::Place() {
    if (_placing) {
        return;
    }
    qreal x = 0;
    qreal height = 0;
    for (qsizetype index = 0; index < _text.size(); ++index) {
        QQuickText& character = *_characters[index];
        // With digits 10 wide and a colon 4, "1:1" goes to 0, 10 and 14, 24 in all.
        if (!IsDigit(_text.at(index))) {
            character.setWidth(character.implicitWidth());
        }
        character.setX(x);
        x += character.width();
        height = std::max(height, character.height());
    }
    setImplicitSize(x, height);
}

} // namespace glimmer
