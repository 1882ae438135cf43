#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>

#include <optional>
#include <vector>

class QQuickText;

namespace glimmer {

/// The figures of `Figures` side by side: each digit centred in a cell one digit's advance wide, every other character
/// as wide as it is. Each character is a `Text` of its own, made here rather than by a `Repeater`, which would give
/// each one a context, bindings and a script object to collect.
class FigureRow : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(QFont font READ Font WRITE SetFont NOTIFY fontChanged)

public:
    explicit FigureRow(QQuickItem* parent = nullptr);

    QString Text() const { return _text; }
    void SetText(const QString& text);
    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    QFont Font() const { return _font; }
    void SetFont(const QFont& font);

protected:
    void componentComplete() override;

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void fontChanged();

private:
    /// Makes or drops characters to match the text, and sets each one. A layout sets its properties one by one, so
    /// they are put together once, when it is complete.
    void Fill();
    /// Puts the characters side by side, and takes the size of them all.
    void Place();

    QString _text;
    QColor _color{Qt::black};
    QFont _font;
    /// The advance of "0" in the font: null until it is needed.
    std::optional<qreal> _digitWidth;
    std::vector<QQuickText*> _characters;
    bool _placing = false;
};

} // namespace glimmer
