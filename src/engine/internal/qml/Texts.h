#pragma once

#include <QObject>

namespace glimmer {

/// `Texts` in a layout: the way from a localisation key to the game's text.
class Texts : public QObject {
    Q_OBJECT
    /// Changes with the language. A binding that reads it is evaluated again then.
    Q_PROPERTY(int revision MEMBER _revision NOTIFY changed)

public:
    static Texts& Instance();

    Q_INVOKABLE QString find(const QString& key) const;
    Q_INVOKABLE QString markup(const QString& richText) const;

    void Invalidate();

Q_SIGNALS:
    void changed();

private:
    int _revision = 1;
};

} // namespace glimmer
