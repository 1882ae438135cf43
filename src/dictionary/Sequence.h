#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

namespace Lexiweft {

/// One pass over a `Sequence`: the return type of a coroutine that `co_yield`s the elements.
template <typename T>
class Walk {
public:
    struct promise_type {
        const T* Current = nullptr;
        std::exception_ptr Error;

        Walk get_return_object() { return Walk(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const T& value) noexcept {
            Current = std::addressof(value);
            return {};
        }
        void return_void() noexcept {}
        // Not rethrown from here: clang would then destroy the last yielded value again along with the frame.
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };

    Walk(Walk&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Walk& operator=(Walk&& other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    ~Walk() {
        if (_handle) {
            _handle.destroy();
        }
    }

    void Advance() {
        _handle.resume();
        if (const std::exception_ptr& error = _handle.promise().Error) {
            std::rethrow_exception(error);
        }
    }

    bool IsDone() const { return _handle.done(); }
    const T& Current() const { return *_handle.promise().Current; }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Walk(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// A lazy range. Nothing is computed until it is iterated, the caller may stop early, and every iteration starts
/// afresh. It must not outlive the dictionary that it came from; an element is valid until the iterator advances.
template <typename T>
class Sequence {
    using Start = std::function<Walk<T>()>;

public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(std::shared_ptr<const Start> start) : _start(std::move(start)), _walk((*_start)()) {
            _walk.Advance();
        }

        const T& operator*() const { return _walk.Current(); }
        const T* operator->() const { return std::addressof(_walk.Current()); }
        Iterator& operator++() {
            _walk.Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _walk.IsDone(); }

    private:
        // A coroutine lambda's captures stay in the closure, so the closure has to live as long as the walk.
        std::shared_ptr<const Start> _start;
        Walk<T> _walk;
    };

    explicit Sequence(Start start) : _start(std::make_shared<const Start>(std::move(start))) {}

    Iterator begin() const { return Iterator(_start); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<const Start> _start;
};

} // namespace Lexiweft
