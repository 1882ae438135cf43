#pragma once

#include "backend/core/Call.h"
#include "backend/http/Http.h"

#include <deque>
#include <map>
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
/// Answers a request that is not a JSON command.
using Resource = Response (*)(World&, const Request&);

/// The commands that are posted to one path.
struct Service {
    Access access = Access::SignedPlayer;
    std::map<std::string, Action> actions;

    /// The name is the query's "Action", followed in a family by "/" and the sub-action: "Match/PassTurn".
    void Add(const std::string& name, Action action) { actions.emplace(name, action); }
};

/// Takes each request to its handler, inside one transaction.
class Router {
public:
    explicit Router(World& world) : _world(world) {}

    Service& AddService(std::initializer_list<const char*> paths, Access access);
    /// A path that ends in "/" stands for everything below it.
    void AddResource(Method method, std::string path, Resource resource);

    /// Never throws: a fault of the backend itself is logged and answered with status 500.
    Response Handle(const Request& request);

private:
    struct Route {
        Method method;
        std::string path;
        Resource resource;
    };
    struct Remembered {
        std::string fingerprint;
        std::string answer;
    };

    Response Dispatch(const Request& request);
    std::string AnswerOnce(const Service& service, const Request& request);
    Json Execute(const Service& service, const Request& request);

    World& _world;
    std::deque<Service> _services;
    std::map<std::string, const Service*> _servicesByPath;
    std::vector<Route> _routes;
    std::deque<Remembered> _recentAnswers;
};

} // namespace glimmer::backend
