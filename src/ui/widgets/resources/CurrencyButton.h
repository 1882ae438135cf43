#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class EntityTemplate;
class Requirement;
} // namespace game

namespace glimmer {

/// A button that shows a price.
class CurrencyButton final : public Behaviour {
public:
    /// Only a requirement for a resource is a price.
    void SetCurrency(const game::Requirement& requirement);
    void SetCurrency(const game::EntityTemplate& currency, int required);

    int AmountRequired() const { return _amountRequired; }
    int CurrencyEtid() const { return _currencyEtid; }

private:
    Element<TextLabel> CurrencyLabel{this, "currencyLabel"};
    Element<> IconContainer{this, "iconContainer"};
    int _amountRequired = 0;
    int _currencyEtid = 0;
};

} // namespace glimmer
