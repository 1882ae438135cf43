#pragma once

#include "backend/core/Budgets.h"
#include "backend/core/Call.h"
#include "backend/core/Repeats.h"
#include "backend/core/SlowWork.h"
#include "backend/http/Http.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::backend {

/// What a command must prove before its action runs.
enum class Access {
    Anyone,
    /// Valid session tokens.
    Player,
    /// Valid session tokens, and a body signed in the "Session-Id" header.
    SignedPlayer,
};

/// Does the work of a command and returns the keys of its answer, to which the router adds the success flag.
using Action = Json (*)(Call&);
/// Answers a request that is not a JSON command, with what was done for it away from the backend's thread
/// (`OffThread`).
using Resource = Response (*)(World&, const Request&, Errands&);
/// Takes the answer to a request, on the backend's thread.
using Reply = std::function<void(Response)>;
/// Learns of a caller whose signature and session have been proved.
using CallerNote = void (*)(const Call&);

/// The commands that are posted to one path.
struct Service {
    Access access = Access::SignedPlayer;
    std::map<std::string, Action> actions;

    /// The name is the query's "Action", followed in a family by "/" and the sub-action: "Match/PassTurn".
    void Add(const std::string& name, Action action) { actions.emplace(name, action); }
};

/// Takes each request to its handler, inside one transaction. A command that needs slow work done (`OffThread`) is
/// set aside meanwhile, and the other requests go on. A player's commands count against their allowance, from
/// whichever address they come, and those past it are answered 429.
class Router {
public:
    explicit Router(World& world);

    Service& AddService(std::initializer_list<const char*> paths, Access access);
    /// A path that ends in "/" stands for everything below it.
    void AddResource(Method method, std::string path, Resource resource);
    /// Runs for the proved caller of every signed command, before its action, and without counting as a change of the
    /// action's.
    void NoteSignedCallers(CallerNote note) { _noteSignedCaller = note; }

    /// Replies at once, or later once the slow work that the command waits for is done. Never throws: a fault of the
    /// backend itself is logged and answered with status 500.
    void Handle(Request request, Reply reply);

    /// What each player may still ask.
    Allowances<PlayerId>& PlayerAllowances() { return _requestsByPlayer; }

private:
    struct Route {
        Method method;
        std::string path;
        Resource resource;
    };
    /// A request between its runs.
    struct Pending {
        Request request;
        Reply reply;
        Errands errands;
        int deferrals = 0;
    };

    void Run(const std::shared_ptr<Pending>& pending);
    void Defer(const std::shared_ptr<Pending>& pending, const Deferral& deferral);
    Response Dispatch(const Request& request, Errands& errands);
    std::string AnswerOnce(const Service& service, const Request& request, Errands& errands);
    /// Runs the action, and keeps its answer when it changed something.
    /// Runs the action with what a first run of the request decided, if it decided anything.
    std::string Execute(const Service& service, const Request& request, Errands& errands, const repeats::Place& place,
                        Json decided);

    World& _world;
    std::deque<Service> _services;
    std::map<std::string, const Service*> _servicesByPath;
    std::vector<Route> _routes;
    Allowances<PlayerId> _requestsByPlayer;
    CallerNote _noteSignedCaller = nullptr;
    RefusalLog _refusals;
    /// Last, so that no slow work outlives what its request needs.
    SlowWork _slowWork;
};

} // namespace glimmer::backend
