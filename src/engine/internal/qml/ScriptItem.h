#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace glimmer {

/// `Script { name: "Class" }` in a layout. It is an object of its own, and not a property of its item, because that
/// gives it the id scope of the file in which it is written.
class ScriptItem : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name MEMBER Name)
    Q_PROPERTY(QQmlListProperty<QObject> parts READ PartsProperty)
    Q_CLASSINFO("DefaultProperty", "parts")

public:
    /// Has `Behaviour::OnLayoutEvent` called, later in the frame, when the layout is no longer running.
    Q_INVOKABLE void raise(const QString& event);

    /// The item that it is declared in. A kit item that redirects its children names itself in a `scriptHost` there.
    /// Asked for first once its layout is made, and kept: every element that its behaviour binds asks again.
    QQuickItem* Host() const;

    /// A property of the script, an id of its file, or a property of its item.
    QObject* Find(const char* name) const;

    QString Name;
    QList<QObject*> Parts;

private:
    QQmlListProperty<QObject> PartsProperty() { return {this, &Parts}; }
    void classBegin() override;
    void componentComplete() override {}

    mutable QPointer<QQuickItem> _host;
    mutable bool _hostKnown = false;
};

} // namespace glimmer
