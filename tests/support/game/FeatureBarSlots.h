#pragma once

#include "app/Registry.h"
#include "ui/featurebar/FeatureBarButtons.h"

#include <map>
#include <optional>

namespace glimmer::test {

/// Lends a test the bar's slots: whatever button the game's own features offered there is put aside for the test's
/// own, and offered again when the test ends.
class BorrowedFeatureBarSlots {
public:
    BorrowedFeatureBarSlots() = default;
    BorrowedFeatureBarSlots(const BorrowedFeatureBarSlots&) = delete;
    BorrowedFeatureBarSlots& operator=(const BorrowedFeatureBarSlots&) = delete;

    ~BorrowedFeatureBarSlots() {
        for (auto& [slot, own] : _borrowed) {
            FeatureBarButtons::Withdraw(slot);
            if (own) {
                FeatureBarButtons::Offer(std::move(*own));
            }
        }
    }

    void Offer(FeatureBarButton button) {
        // The features put their buttons on the bar once a process, and must find the test's slot as they left it.
        Registry::InstallFeatures();
        if (!_borrowed.contains(button.Slot)) {
            _borrowed[button.Slot] = FeatureBarButtons::Withdraw(button.Slot);
        }
        FeatureBarButtons::Offer(std::move(button));
    }

private:
    std::map<FeatureBarSlot, std::optional<FeatureBarButton>> _borrowed;
};

} // namespace glimmer::test
