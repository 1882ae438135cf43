#include "common/Slot.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmer {
namespace {

struct Filling {
    SlotBase* slot;
    std::shared_ptr<void> instance;
};

/// The owners of what the slots point at, in the order of filling. Never destroyed: by the time that static objects
/// die, the engine that the managers' destructors need is gone.
std::vector<Filling>& Fillings() {
    static auto* const fillings = new std::vector<Filling>;
    return *fillings;
}

} // namespace

void SlotBase::EmptyAll() {
    while (!Fillings().empty()) {
        Fillings().back().slot->Store(nullptr);
    }
}

void SlotBase::Store(std::shared_ptr<void> instance) {
    // The previous object dies only once the slot is in order again, as its destructor may look at it.
    const std::shared_ptr<void> previous = Owner();
    std::erase_if(Fillings(), [this](const Filling& filling) { return filling.slot == this; });
    _instance = instance.get();
    if (instance) {
        Fillings().push_back({this, std::move(instance)});
    }
}

std::shared_ptr<void> SlotBase::Owner() const {
    const auto filling = std::ranges::find(Fillings(), this, &Filling::slot);
    return filling == Fillings().end() ? nullptr : filling->instance;
}

void* SlotBase::RequireInstance() const {
    if (!_instance) {
        throw std::logic_error(std::string("The slot ") + _name + " is empty");
    }
    return _instance;
}

} // namespace glimmer
