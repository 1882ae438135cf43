/*
 * Reports a layout's script object to the engine as it is created, passes on its events, and
 * resolves the names that its behaviour asks for.
 */
#include "engine/internal/qml/ScriptItem.h"

#include "engine/internal/Lifecycle.h"

namespace glimmer {

void ScriptItem::classBegin() {
    Lifecycle::NoteScript(*this);
}

void ScriptItem::raise(const QString& event) {
    Lifecycle::QueueLayoutEvent(*this, event.toStdString());
}

QQuickItem* ScriptItem::Host() const {
    if (!_hostKnown) {
        auto* const redirected = parent() ? parent()->property("scriptHost").value<QQuickItem*>() : nullptr;
        _host = redirected ? redirected : qobject_cast<QQuickItem*>(parent());
        _hostKnown = true;
    }
    return _host;
}

QObject* ScriptItem::Find(const char* name) const {
    // A declared property ends the search even when it holds null, so an unset one hides an id of
    // that name.
    if (const QVariant declared = property(name); declared.isValid()) {
        return declared.value<QObject*>();
    }
    QObject* const named = qmlContext(this)->objectForName(QString::fromUtf8(name));
    return named ? named : Host()->property(name).value<QObject*>();
}

} // namespace glimmer
