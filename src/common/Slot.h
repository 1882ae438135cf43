#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace glimmer {

/// The part of Slot that does not depend on what it holds.
class SlotBase {
public:
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    /// Empties every slot of the process, the one filled last first, so that each object can still reach those that
    /// were there when it was made.
    static void EmptyAll();

    explicit operator bool() const { return _instance != nullptr; }
    const char* Name() const { return _name; }

protected:
    constexpr explicit SlotBase(const char* name) : _name(name) {}
    ~SlotBase() = default;

    void Store(std::shared_ptr<void> instance);
    std::shared_ptr<void> Owner() const;
    void* Instance() const { return _instance; }
    void* RequireInstance() const;

private:
    const char* _name;
    void* _instance = nullptr;
};

/// A process-wide place for one shared object, whose class need only be declared. Using an empty slot throws
/// std::logic_error. A slot needs no construction at run time, so it is safe in any order of initialisation.
template <class T>
class Slot final : public SlotBase {
public:
    constexpr explicit Slot(const char* name) : SlotBase(name) {}

    Slot& operator=(std::shared_ptr<T> instance) {
        Store(std::move(instance));
        return *this;
    }

    /// Fills the slot with a new `Made`, which is T unless T is an interface.
    template <class Made = T, class... Args>
    Made& Emplace(Args&&... args) {
        const auto instance = std::make_shared<Made>(std::forward<Args>(args)...);
        *this = instance;
        return *instance;
    }

    T* operator->() const { return static_cast<T*>(RequireInstance()); }
    T& operator*() const { return *operator->(); }

    // Null for an empty slot.
    T* Get() const { return static_cast<T*>(Instance()); }
    std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(Owner()); }
};

} // namespace glimmer
