#pragma once

#include "engine/core/Object.h"
#include "schema/tutorial_content.pb.h"

namespace glimmer {

/// What a tutorial step does. It never ends its own step, but may raise a view event that the step waits for.
class IUXScriptAction : public Object {
public:
    /// Returns at once; whatever it starts goes on even after the step is left.
    virtual void Begin(const game::UXScriptAction& step) = 0;
    virtual void OnActionMarkedComplete() {}
};

/// Null for a step without a kind.
std::shared_ptr<IUXScriptAction> ExtractAction(const game::UXScriptAction& step);

/// Such as "UXScriptActionHold". Empty for a step without a kind.
std::string KindName(const game::UXScriptAction& step);

} // namespace glimmer
