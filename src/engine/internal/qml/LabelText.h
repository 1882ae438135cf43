#pragma once

#include <QtQuick/private/qquicktext_p.h>

namespace glimmer {

/// `Text` as the kit's labels are made of. Qt's own lays a text out again on its first polish whenever its layout has
/// set `fontSizeMode`, as every label does, because a mode changed later takes effect only then. Set while the layout
/// is made, the mode has already been used by the layout made on completion, so this one leaves that second layout out:
/// it was a tenth of the work of opening the shop. It still lays out then where the first layout may not hold: if
/// a height set from outside changes before that polish, which Qt's own checks do not always follow, and for rich
/// text. A height that follows the text's own does not count: it changes when a text given after completion is laid
/// out, with the mode in force, and laying that text out again on the polish was another twentieth of the shop's
/// opening. A mode changed later still takes effect on the next polish.
class LabelText : public QQuickText {
    Q_OBJECT

public:
    explicit LabelText(QQuickItem* parent = nullptr);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    /// The layout of the first polish was left out, and is still to come if the height changes before that polish.
    bool _polishLayoutSpared = false;
};

} // namespace glimmer
