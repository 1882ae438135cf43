#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace glimmer {

namespace StandIns {

/// Drops every stand-in with all that it has recorded, for the next test.
void Reset();

/// Holds the stand-in until then.
void Keep(std::shared_ptr<void> standIn);

} // namespace StandIns

/// The process's one stand-in of this class, made on first use. Tests steer it and read what it was given:
/// `StandIn<DesktopMailComposer>().Opened.back()`. Main thread only.
template <class T>
T& StandIn() {
    static std::weak_ptr<T> current;
    auto standIn = current.lock();
    if (!standIn) {
        current = standIn = std::make_shared<T>();
        StandIns::Keep(standIn);
    }
    return *standIn;
}

/// The latest things that a stand-in was given, oldest first. However long the game runs, it stays small.
template <class T>
class Recording : public std::deque<T> {
public:
    void Add(T item) {
        if (this->size() == Capacity) {
            this->pop_front();
        }
        this->push_back(std::move(item));
    }

private:
    static constexpr std::size_t Capacity = 1000;
};

} // namespace glimmer
