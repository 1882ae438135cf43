#pragma once

#include <QColor>
#include <QQuickItem>

#include <optional>

namespace glimmer {

/// What the kit's `Slab` is made on: its colour, the colour of its lip, and whether its colour is light, which the
/// kit's colours on it follow (`Surfaces`). Unless a layout says them, the lip is the theme's own for the colour or
/// else the colour darkened, and a colour is light when its weighted brightness passes 0.72. As bindings of the layout,
/// those rules were two scripts in every slab, card and button face, which made a script value of each colour that they
/// compared or read the parts of: 3 % of the work of opening the shop.
class SlabItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(QColor lipColor READ LipColor WRITE SetLipColor NOTIFY lipColorChanged)
    Q_PROPERTY(bool light READ Light WRITE SetLight NOTIFY lightChanged)

public:
    explicit SlabItem(QQuickItem* parent = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    QColor LipColor() const;
    void SetLipColor(const QColor& color);
    bool Light() const { return _light.value_or(IsLight(_color)); }
    void SetLight(bool light);

    static bool IsLight(const QColor& color);

Q_SIGNALS:
    void colorChanged();
    void lipColorChanged();
    void lightChanged();

protected:
    void classBegin() override;

private:
    /// Keeps what the layout says of the slab, and tells of a change in what it then shows.
    template <typename Value>
    void Say(std::optional<Value>& said, Value value, Value (SlabItem::*shown)() const, void (SlabItem::*changed)());

    QColor _color;
    /// Set by the layout; none while it follows the colour.
    std::optional<QColor> _lipColor;
    /// Set by the layout; none while it follows the colour.
    std::optional<bool> _light;
};

} // namespace glimmer
