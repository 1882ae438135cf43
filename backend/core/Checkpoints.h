#pragma once

#include "backend/core/Database.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace glimmer::backend {

/// Copies what the store's log holds back into the store, on a thread and a connection of its own, every thousand
/// pages, so that the backend's thread never waits for the disk: its commits are not synced, and copying the log back
/// is, which a busy disk can make take a second.
class Checkpoints {
public:
    explicit Checkpoints(Database& db);
    /// Copies what is left once more, and stops; the store copies its log back by itself from here on.
    ~Checkpoints();

    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

private:
    /// As often as a connection copies its log back by itself.
    static constexpr int PagesPerCheckpoint = 1000;

    void CopyAsTheyFallDue();

    Database& _db;
    /// What the log held at the last commit, and what it must hold for the next copy; read on the backend's thread.
    int _lastPages = 0;
    int _dueAt = PagesPerCheckpoint;
    Database _own;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _isDue = false;
    bool _isStopping = false;
    std::thread _thread;
};

} // namespace glimmer::backend
