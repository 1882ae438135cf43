#pragma once

#include "engine/core/Object.h"
#include "schema/tutorial_content.pb.h"

#include <functional>

namespace game {
class ViewEvent;
}

namespace glimmer {

/// What a tutorial step waits for.
class IAdvancementCriteria : public Object {
public:
    /// Calls `achieved` once, and stops watching first.
    virtual void BeginWatch(std::function<void()> achieved) = 0;
    virtual void EndWatch() = 0;
};

/// Waits for any of a list of view events.
class ViewEventCriteria final : public IAdvancementCriteria {
public:
    explicit ViewEventCriteria(game::UXScriptViewEventCriteria criteria) : _criteria(std::move(criteria)) {}

    void BeginWatch(std::function<void()> achieved) override;
    void EndWatch() override;

    bool Match(const game::ViewEvent& event) const;

private:
    void OnViewEventRaised(const game::ViewEvent& event);

    game::UXScriptViewEventCriteria _criteria;
    std::function<void()> _achieved;
};

/// Null for a step that waits for nothing.
std::shared_ptr<IAdvancementCriteria> ExtractAdvancementCriteria(const game::UXScriptAction& step);

} // namespace glimmer
