#include "backend/core/Throttle.h"

#include <algorithm>

namespace glimmer::backend {
namespace {

constexpr int MaxDoublings = 30;

} // namespace

bool Throttle::IsClosed(const Record& record, std::int64_t now) const {
    const std::int64_t opened = _rate.BackOffSeconds > 0 ? record.last : record.first;
    return now - opened >= _rate.WindowSeconds;
}

std::int64_t Throttle::WaitSeconds(const std::string& key, std::int64_t now) const {
    const auto found = _keys.find(key);
    if (found == _keys.end() || IsClosed(found->second, now) || found->second.count < _rate.Free) {
        return 0;
    }
    const Record& record = found->second;
    if (_rate.BackOffSeconds <= 0) {
        return record.first + _rate.WindowSeconds - now;
    }
    const int doublings = std::min(record.count - _rate.Free, MaxDoublings);
    const std::int64_t longest = _rate.MaxWaitSeconds > 0 ? _rate.MaxWaitSeconds : _rate.WindowSeconds;
    const std::int64_t wait = std::min(_rate.BackOffSeconds << doublings, longest);
    return std::max<std::int64_t>(record.last + wait - now, 0);
}

void Throttle::Take(const std::string& key, std::int64_t now, ErrorCode code, const char* reason) {
    Require(WaitSeconds(key, now) == 0, code, reason);
    auto found = _keys.find(key);
    if (found == _keys.end()) {
        MakeRoom();
        found = _keys.emplace(key, Record{0, now, now}).first;
    }
    Record& record = found->second;
    if (IsClosed(record, now)) {
        record = {0, now, now};
    }
    ++record.count;
    record.last = now;
}

void Throttle::MakeRoom() {
    if (_keys.size() < MaxKeys) {
        return;
    }
    const auto quietest = std::ranges::min_element(_keys, {}, [](const auto& entry) { return entry.second.last; });
    _keys.erase(quietest);
}

} // namespace glimmer::backend
