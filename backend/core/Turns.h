#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace glimmer::backend {

/// Items that wait by share, such as the network that they came from, and are taken one of each share's in turn, each
/// share's in the order in which they came: so a share that has many waiting waits behind its own and not in front of
/// another's.
template <typename Item>
class Turns {
public:
    void Add(const std::string& share, Item item) {
        std::deque<Item>& queue = _waiting[share];
        if (queue.empty()) {
            _turns.push_back(share);
        }
        queue.push_back(std::move(item));
    }

    /// The first item of the share whose turn it is; none when nothing waits.
    std::optional<Item> Next() {
        if (_turns.empty()) {
            return std::nullopt;
        }
        std::string share = std::move(_turns.front());
        _turns.pop_front();
        const auto queue = _waiting.find(share);
        Item item = std::move(queue->second.front());
        queue->second.pop_front();
        if (queue->second.empty()) {
            _waiting.erase(queue);
        } else {
            _turns.push_back(std::move(share));
        }
        return item;
    }

    /// Drops the share's items that the test picks.
    void Remove(const std::string& share, const std::function<bool(const Item&)>& isDropped) {
        const auto queue = _waiting.find(share);
        if (queue == _waiting.end()) {
            return;
        }
        std::erase_if(queue->second, isDropped);
        if (queue->second.empty()) {
            _waiting.erase(queue);
            std::erase(_turns, share);
        }
    }

    void Clear() {
        _waiting.clear();
        _turns.clear();
    }

    bool IsEmpty() const { return _turns.empty(); }

private:
    std::map<std::string, std::deque<Item>, std::less<>> _waiting;
    /// The shares that have some waiting, in the order of their turns.
    std::deque<std::string> _turns;
};

} // namespace glimmer::backend
