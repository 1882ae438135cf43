/*
 * Has a second connection copy the log back on its own thread, woken by a hook that sees the log's
 * size after each commit.
 */
#include "backend/core/Checkpoints.h"

namespace glimmer::backend {

Checkpoints::Checkpoints(Database& db) : _db(db), _own(db.File()), _thread([this] { CopyAsTheyFallDue(); }) {
    _db.CheckpointElsewhere([this](int pages) {
        // The log begins again once it has all been copied back; until then, each copy waits for another thousand.
        if (pages < _lastPages) {
            _dueAt = PagesPerCheckpoint;
        }
        _lastPages = pages;
        if (pages < _dueAt) {
            return;
        }
        // A log seen at 1005 pages is next due at 2005.
        _dueAt = pages + PagesPerCheckpoint;
        {
            const std::scoped_lock lock(_mutex);
            _isDue = true;
        }
        _wake.notify_one();
    });
}

Checkpoints::~Checkpoints() {
    // Unhooked first, so that no later commit calls into an object being destroyed.
    _db.CheckpointElsewhere(nullptr);
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void Checkpoints::CopyAsTheyFallDue() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _isDue || _isStopping; });
        // Read before the copy: a stop that arrives during it brings one more round, which covers
        // the last commits.
        const bool isLast = _isStopping;
        _isDue = false;
        lock.unlock();
        _own.Checkpoint();
        lock.lock();
        if (isLast) {
            return;
        }
    }
}

} // namespace glimmer::backend
