#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <utility>

namespace glimmer {

template <class T>
class Ref;

/// The base of every manager, view and scene object. It is held by `shared_ptr`, so that a member coroutine can keep
/// it in memory, and it has a lifetime of its own, which may end earlier: from then on every `Ref` to it reads as
/// missing and no subscription calls it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsDestroyed() const { return !*_alive; }

protected:
    void EndLifetime() { *_alive = false; }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A strong pointer to an object that is already held by one.
template <std::derived_from<Object> T>
std::shared_ptr<T> Share(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

class MissingObjectError : public std::logic_error {
public:
    MissingObjectError() : std::logic_error("The object is missing or has been destroyed") {}
};

/// A weak handle. It tests false once its object is destroyed, and using it then throws `MissingObjectError`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _alive(object ? static_cast<const Object*>(object)->_alive : nullptr) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Get()), _alive(other._alive) {}

    explicit operator bool() const { return _alive && *_alive; }

    /// Null when missing. Do not keep the pointer across a wait.
    T* Get() const { return *this ? _object : nullptr; }

    T& operator*() const {
        if (!*this) {
            throw MissingObjectError();
        }
        return *_object;
    }

    T* operator->() const { return &**this; }

    /// All missing handles are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    template <class U>
    friend class Ref;

    T* _object = nullptr;
    std::shared_ptr<const bool> _alive;
};

} // namespace glimmer
