#include "engine/ui/TextLabel.h"

#include "engine/internal/ItemNode.h"
#include "engine/internal/Stage.h"
#include "engine/internal/qml/LabelText.h"
#include "engine/ui/RichText.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QQuickItem>

namespace glimmer {

void TextLabel::Awake() {
    // Qt has a text watch where it stands on the screen, so as to draw only the lines in sight of a very long text, and
    // decides whether it must when the text is set. A text that starts empty is never set, and so watches until it is:
    // it would be laid out and drawn again on every frame that anything above it moves.
    QQuickItem& item = Node().Item();
    if (item.flags().testFlag(QQuickItem::ItemObservesViewport) && Get<std::string>("text").empty()) {
        item.setFlag(QQuickItem::ItemObservesViewport, false);
    }
}

std::string TextLabel::Text() const {
    return _richText ? *_richText : Get<std::string>("text");
}

void TextLabel::SetText(const std::string& text) {
    // Countdowns set their text every frame, and it changes once a second: the same text again is not made again.
    if (!_written || text != _lastText) {
        if (Get<bool>("rich")) {
            _richText = text;
        }
        _lastShown = _richText ? RichText::ToHtml(text) : text;
        _lastText = text;
    }
    // The first write ends the layout's binding; after it, writing the text that is already there would only cost the
    // lookup.
    if (_written && ShownText() == _lastShown) {
        return;
    }
    Set("text", _lastShown);
    _written = true;
}

std::string TextLabel::ShownText() const {
    // Read by name, the property would be looked for through every class that the layout's type derives from, each
    // time; its index is found once.
    if (Node().IsDestroyed()) {
        return Get<std::string>("text");
    }
    const QQuickItem& item = Node().Item();
    if (!_textProperty) {
        _textProperty = item.metaObject()->indexOfProperty("text");
    }
    if (*_textProperty < 0) {
        return Get<std::string>("text");
    }
    return item.metaObject()->property(*_textProperty).read(&item).toString().toStdString();
}

Vector2 TextLabel::PreferredSize() const {
    return {Get<float>("contentWidth"), Get<float>("contentHeight")};
}

std::optional<float> TextLabel::FittedSize() const {
    if (IsDestroyed()) {
        return std::nullopt;
    }
    // Read when asked: as a binding, the script object that a text makes of its font would be made at every layout.
    const QVariant info = Node().Item().property("fontInfo");
    if (!info.isValid()) {
        return std::nullopt;
    }
    return static_cast<float>(info.value<QJSValue>().property(QStringLiteral("pixelSize")).toNumber());
}

bool TextLabel::BreaksAWord() const {
    const auto* text = IsDestroyed() ? nullptr : qobject_cast<const LabelText*>(&Node().Item());
    return text && text->BreaksAWord();
}

std::vector<std::string> TextLabel::Lines() const {
    const auto* text = IsDestroyed() ? nullptr : qobject_cast<const LabelText*>(&Node().Item());
    std::vector<std::string> lines;
    for (const QString& line : text ? text->Lines() : QStringList()) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

std::optional<std::string> TextLabel::LinkAt(Vector2 position) const {
    QString link;
    if (!IsDestroyed()) {
        const QPointF point = Node().Item().mapFromScene(Stage::ToWindow(position));
        QMetaObject::invokeMethod(&Node().Item(), "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, point.x()),
                                  Q_ARG(qreal, point.y()));
    }
    return link.isEmpty() ? std::nullopt : std::optional(link.toStdString());
}

} // namespace glimmer
