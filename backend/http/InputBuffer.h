#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// What a connection has read from its socket and not yet taken, up to a bound that its owner sets: the socket
/// appends to its end, its readers take from its front.
class InputBuffer {
public:
    explicit InputBuffer(std::int64_t bound = 0) : _bound(bound) {}

    std::string_view View() const { return std::string_view(_bytes).substr(_front); }
    std::int64_t Size() const { return std::int64_t(_bytes.size() - _front); }
    bool IsEmpty() const { return Size() == 0; }
    /// What may still be appended: nothing once it holds its bound, or more.
    std::int64_t Room() const { return std::max<std::int64_t>(_bound - Size(), 0); }
    std::int64_t Bound() const { return _bound; }
    void SetBound(std::int64_t bound) { _bound = bound; }

    /// Moves up to `most` bytes from its front into `into`, and says how many.
    std::int64_t Read(char* into, std::int64_t most) {
        const std::int64_t taken = std::min(std::max<std::int64_t>(most, 0), Size());
        if (taken > 0) {
            std::memcpy(into, _bytes.data() + _front, std::size_t(taken));
        }
        return Skip(taken);
    }
    /// Drops up to `most` bytes from its front, and says how many.
    std::int64_t Skip(std::int64_t most) {
        const std::int64_t taken = std::min(std::max<std::int64_t>(most, 0), Size());
        _front += std::size_t(taken);
        if (_front == _bytes.size()) {
            // An idle connection keeps no more than a little of what a large read took.
            if (_bytes.capacity() > KeptCapacity) {
                _bytes = {};
            } else {
                _bytes.clear();
            }
            _front = 0;
        }
        return taken;
    }
    void Append(std::string_view bytes) {
        Compact();
        _bytes.append(bytes);
    }
    /// Room for `bytes` more at its end, which `Commit` then says how much of was filled.
    char* Extend(std::int64_t bytes) {
        Compact();
        _filled = _bytes.size();
        _bytes.resize(_filled + std::size_t(bytes));
        return _bytes.data() + _filled;
    }
    void Commit(std::int64_t filled) { _bytes.resize(_filled + std::size_t(std::max<std::int64_t>(filled, 0))); }
    /// Drops all that it holds, and the memory that held it.
    void Clear() {
        _bytes = {};
        _front = 0;
    }

private:
    static constexpr std::size_t KeptCapacity = 4 << 10;

    /// What was taken from the front is given back once it is as much as what is left, so that each byte moves once
    /// on average.
    void Compact() {
        if (_front > 0 && _front >= _bytes.size() - _front) {
            _bytes.erase(0, _front);
            _front = 0;
        }
    }

    std::string _bytes;
    std::size_t _front = 0;
    std::size_t _filled = 0;
    std::int64_t _bound;
};

} // namespace glimmer::backend
