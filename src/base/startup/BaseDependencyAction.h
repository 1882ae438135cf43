#pragma once

#include "base/PanicSolution.h"
#include "common/DateTime.h"
#include "engine/core/Task.h"

#include <limits>
#include <typeindex>
#include <vector>

namespace glimmer {

class IDependencyExecutor;

using ActionTypes = std::vector<std::type_index>;

/// One step of a start-up. It reports its outcome through `OnComplete` or `OnFailed`, not through its task.
class BaseDependencyAction : public Object {
public:
    static constexpr char DefaultErrorHeaderKey[] = "load step failed";
    static constexpr char DefaultErrorBodyKey[] = "An error occurred while loading, please try again";
    static constexpr int DefaultTimeOutSeconds = 30;
    static constexpr int NoTimeOut = std::numeric_limits<int>::max();

    virtual Task<> Execute() { return CompletedTask(); }
    /// What the loading screen says meanwhile.
    virtual std::string GetDescription() const { return Name() + "_name"; }
    /// The classes of the actions that must have completed first.
    virtual ActionTypes GetDependencies() const { return {}; }
    virtual int TimeOutSeconds() const { return DefaultTimeOutSeconds; }

    // A report is dropped when a restart has taken the executor away.
    void OnComplete();
    void OnFailed(std::string message, PanicSolution solution = PanicSolution::Restart);
    void OnFailed(const PanicReason& reason);

    std::type_index Type() const { return typeid(*this); }
    /// The name of its class, without and with the namespace.
    std::string Name() const;
    std::string FullName() const;

    // Set by the executor
    Ref<IDependencyExecutor> Executor;
    DateTime StartTime;
    DateTime CompleteTime;
};

} // namespace glimmer
