/*
 * Keeps pictures in a list ordered by last use, with a hash from each key to its place in the
 * list. Forget is the one way out of both, so the list, the hash and the byte total stay in step.
 */
#include "engine/internal/FittedPictures.h"

namespace glimmer {

std::optional<QImage> FittedPictures::Find(const QString& key) {
    const auto found = _byKey.constFind(key);
    if (found == _byKey.cend()) {
        return std::nullopt;
    }
    const auto entry = found.value();
    entry->Asked = _switches;
    // Splicing relinks the entry without copying it, so the iterator held in `_byKey` stays valid.
    _entries.splice(_entries.begin(), _entries, entry);
    return entry->Image;
}

void FittedPictures::Insert(const QString& key, QImage image) {
    if (const auto found = _byKey.constFind(key); found != _byKey.cend()) {
        Forget(found.value());
    }
    const std::int64_t bytes = image.sizeInBytes();
    // Without this, a picture over the whole budget would empty the list below and then step
    // before its beginning.
    if (bytes > _mostBytes) {
        return;
    }
    while (_bytes + bytes > _mostBytes) {
        Forget(std::prev(_entries.end()));
    }
    _entries.push_front({key, std::move(image), bytes, _switches});
    _byKey.insert(key, _entries.begin());
    _bytes += bytes;
}

void FittedPictures::SwitchScreens() {
    ++_switches;
    // The least recently asked for come last, so those not asked for since are the tail.
    while (!_entries.empty() && _entries.back().Asked < _switches - _keptSwitches) {
        // With two kept switches, a picture last asked for at switch 3 survives switch 5 (3 < 3
        // fails) and goes at switch 6.
        Forget(std::prev(_entries.end()));
    }
}

void FittedPictures::Forget(std::list<Entry>::iterator entry) {
    _bytes -= entry->Bytes;
    // The key lives in the entry, so the entry is erased last.
    _byKey.remove(entry->Key);
    _entries.erase(entry);
}

} // namespace glimmer
