#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <optional>

namespace glimmer {

/// Pictures drawn at the size that they are shown at, by their look, so that a view shown again finds its own: at
/// most `mostBytes` of them, the least recently asked for let go first. One that no view asked for through the last
/// `keptSwitches` switches of screens belongs to a screen that is gone or hidden and not coming back soon, and goes at
/// the next switch, while the screens that come and go often, the lobby and the match, ask for theirs every time.
class FittedPictures {
public:
    FittedPictures(std::int64_t mostBytes, int keptSwitches) : _mostBytes(mostBytes), _keptSwitches(keptSwitches) {}

    std::optional<QImage> Find(const QString& key);
    void Insert(const QString& key, QImage image);
    void SwitchScreens();

    std::int64_t Bytes() const { return _bytes; }
    int Count() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        QString Key;
        QImage Image;
        std::int64_t Bytes = 0;
        /// The switch that came last when a view last asked for it.
        std::int64_t Asked = 0;
    };

    void Forget(std::list<Entry>::iterator entry);

    std::int64_t _mostBytes;
    int _keptSwitches;
    std::int64_t _bytes = 0;
    std::int64_t _switches = 0;
    /// The most recently asked for first.
    std::list<Entry> _entries;
    QHash<QString, std::list<Entry>::iterator> _byKey;
};

} // namespace glimmer
