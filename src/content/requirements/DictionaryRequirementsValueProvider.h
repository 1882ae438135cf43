#pragma once

#include "content/requirements/IGetRequirementsValue.h"

#include <map>
#include <string>

namespace glimmer {

/// Answers `DictionaryCheckRequirement` from named values, such as those of a reported game action.
class DictionaryRequirementsValueProvider final : public IGetRequirementsValue {
public:
    using Dictionary = std::map<std::string, int>;

    /// The dictionary is not copied, and must outlive this.
    explicit DictionaryRequirementsValueProvider(const Dictionary& dictionary) : _dictionary(dictionary) {}
    explicit DictionaryRequirementsValueProvider(Dictionary&&) = delete;

    int GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime) const override;

private:
    const Dictionary& _dictionary;
};

} // namespace glimmer
