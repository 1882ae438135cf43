#pragma once

#include "app/Registry.h"
#include "ui/featurebar/FeatureBarButtons.h"

#include <algorithm>
#include <vector>

namespace glimmer::test {

/// Lends a test slots of the feature bar: the button that a feature has in a slot is put aside while the test offers
/// its own there, and offered again once the test is over, for the tests after it.
class BorrowedFeatureBarSlots {
public:
    BorrowedFeatureBarSlots() = default;
    BorrowedFeatureBarSlots(const BorrowedFeatureBarSlots&) = delete;
    BorrowedFeatureBarSlots& operator=(const BorrowedFeatureBarSlots&) = delete;

    ~BorrowedFeatureBarSlots() {
        for (const FeatureBarSlot slot : _borrowed) {
            FeatureBarButtons::Withdraw(slot);
        }
        for (FeatureBarButton& button : _putAside) {
            FeatureBarButtons::Offer(std::move(button));
        }
    }

    /// Empties the slot for the test's own button, unless the test has borrowed it already.
    void Borrow(FeatureBarSlot slot) {
        // The features put their buttons on the bar once a process, and must find the test's slot as they left it.
        Registry::InstallFeatures();
        if (std::ranges::find(_borrowed, slot) != _borrowed.end()) {
            return;
        }
        _borrowed.push_back(slot);
        for (const FeatureBarButton& button : FeatureBarButtons::Offered()) {
            if (button.Slot == slot) {
                _putAside.push_back(button);
                FeatureBarButtons::Withdraw(slot);
            }
        }
    }

private:
    std::vector<FeatureBarSlot> _borrowed;
    std::vector<FeatureBarButton> _putAside;
};

} // namespace glimmer::test
