#include "backend/http/Router.h"

#include "backend/core/Repeats.h"
#include "backend/core/Throttle.h"
#include "backend/identity/Sessions.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace glimmer::backend {
namespace {

constexpr std::size_t MaxCommandBytes = 1 << 20;
/// A request whose slow work is set aside again and again has inputs that keep changing.
constexpr int MaxDeferrals = 8;
constexpr const char* CacheBusterKey = "__cb";
/// The key that a device keeps with a deed until it has the deed's answer.
constexpr const char* DeedKeyKey = "DeedKey";
/// A GUID, with room to spare.
constexpr std::size_t MaxDeedKeyBytes = 64;

/// Each family names its sub-action under a key of its own: "MatchAction", "SearchAction" and so on.
std::string ActionName(const Request& request) {
    std::string name = request.Query("Action");
    for (const auto& [key, value] : request.query) {
        if (key != "Action" && key.ends_with("Action")) {
            name += "/" + value;
        }
    }
    return name;
}

/// A player's request past their allowance, which is answered without a body.
struct OverAllowance {};

std::string Refused(const Refusal& refusal) {
    return Json{{"Successful", false}, {"ErrorCode", refusal.Code()}, {"Error", refusal.what()}}.dump();
}

} // namespace

Router::Router(World& world)
    : _world(world),
      _requestsByPlayer(world.settings.Web.RequestBurstPerPlayer, world.settings.Web.RequestsPerSecondPerPlayer),
      _slowWork(world.settings.SlowWorkThreads, world.settings.SlowWorkPerNetwork) {
    repeats::CreateTables(world.db);
}

Service& Router::AddService(std::initializer_list<const char*> paths, Access access) {
    Service& service = _services.emplace_back(Service{access, {}});
    for (const char* path : paths) {
        _servicesByPath.emplace(path, &service);
    }
    return service;
}

void Router::AddResource(Method method, std::string path, Resource resource) {
    _routes.push_back({method, std::move(path), resource});
}

void Router::Handle(Request request, Reply reply) {
    Run(std::make_shared<Pending>(Pending{std::move(request), std::move(reply), {}}));
}

void Router::Run(const std::shared_ptr<Pending>& pending) {
    const Request& request = pending->request;
    Response response;
    try {
        response = Dispatch(request, pending->errands);
    } catch (const Deferral& deferral) {
        Defer(pending, deferral);
        return;
    } catch (const Refusal& refusal) {
        response = {Status::Ok, Refused(refusal), JsonContent};
    } catch (const OverAllowance&) {
        _refusals.Note("turned a request over its player's allowance away", request.peerAddress);
        response = {Status::TooManyRequests, "Too many requests"};
    } catch (const std::exception& error) {
        spdlog::error("The backend failed to answer {} {}: {}", request.path, ActionName(request), error.what());
        response = {Status::InternalError, "The backend failed"};
    }
    response.heldUntilWritten = _world.MailOfTheAnswer();
    pending->reply(std::move(response));
}

void Router::Defer(const std::shared_ptr<Pending>& pending, const Deferral& deferral) {
    if (++pending->deferrals > MaxDeferrals) {
        spdlog::error("The backend gave up on {} {}: its slow work kept changing", pending->request.path,
                      ActionName(pending->request));
        pending->reply({Status::InternalError, "The backend failed"});
        return;
    }
    const std::string& peer = pending->request.peerAddress;
    const bool isStarted =
        _slowWork.Start(NetworkOf(peer), deferral.work,
                        [this, pending, key = deferral.key](std::string result, std::exception_ptr error) {
                            pending->errands.Keep(key, std::move(result), std::move(error));
                            Run(pending);
                        });
    if (!isStarted) {
        _refusals.Note("turned a request away over its network's share of the slow work", peer);
        pending->reply({Status::Unavailable, "The server is busy"});
    }
}

Response Router::Dispatch(const Request& request, Errands& errands) {
    const auto service = _servicesByPath.find(request.path);
    if (service != _servicesByPath.end() && request.method == Method::Post) {
        return {Status::Ok, AnswerOnce(*service->second, request, errands), JsonContent};
    }

    const auto route = std::ranges::find_if(_routes, [&](const Route& candidate) {
        return candidate.method == request.method &&
               (candidate.path.ends_with('/') ? request.path.starts_with(candidate.path)
                                              : request.path == candidate.path);
    });
    Response response{Status::NotFound, "Not found"};
    if (route != _routes.end()) {
        _world.Transact([&] { response = route->resource(_world, request, errands); });
    }
    return response;
}

/// A client that misses an answer sends the very same address and body again, whereas each new command has a new
/// cache-buster. A repeat of a command that changed something, a line of a journal included, which is kept in the store
/// until it is written, therefore gets the first answer and changes nothing, also when the backend was stopped between
/// the two; or, where the action recomputes its answer, the answer of a run that decides as the first did.
std::string Router::AnswerOnce(const Service& service, const Request& request, Errands& errands) {
    const repeats::Place place = repeats::PlaceOf(request.target + "\n" + request.signature + "\n" + request.body);
    std::optional<Json> decided;
    if (auto earlier = repeats::Find(_world.db, place)) {
        decided = repeats::DecisionsIn(*earlier);
        if (!decided) {
            return *std::move(earlier);
        }
    }
    std::string answer;
    _world.Transact([&] { answer = Execute(service, request, errands, place, decided.value_or(Json::object())); });
    return answer;
}

std::string Router::Execute(const Service& service, const Request& request, Errands& errands,
                            const repeats::Place& place, Json decided) {
    const auto action = service.actions.find(ActionName(request));
    Require(action != service.actions.end(), ErrorCode::BadRequest, "Unknown action");
    Require(request.body.size() <= MaxCommandBytes, ErrorCode::BadRequest, "The body is too large");
    if (service.access == Access::SignedPlayer) {
        Require(SecretsMatch(request.signature, BodySignature(request.body, _world.settings.RequestSigningKey)),
                ErrorCode::BadSignature, "The body's signature is wrong");
    }

    const Json body = ParseRequestObject(request.body);
    Call call{_world, _world.db, Fields(body), request.host, _world.Now(), 0, request.peerAddress, &errands};
    call.decided = &decided;
    if (service.access != Access::Anyone) {
        const sessions::Caller proved = sessions::Authenticate(call);
        call.player = proved.player;
        call.session = proved.session;
        // Once, however often slow work sets the request aside.
        if (errands.Pass("player's allowance") && !_requestsByPlayer.Take(call.player)) {
            throw OverAllowance();
        }
        if (service.access == Access::SignedPlayer && _noteSignedCaller) {
            _noteSignedCaller(call);
        }
    }

    // A deed that was done already is answered as it was then, whatever its request now looks like.
    std::optional<repeats::Place> deed;
    if (call.player != 0 && call.body.Has(DeedKeyKey)) {
        deed = repeats::DeedPlaceOf(request.path, ActionName(request), call.player,
                                    call.body.RequiredText(DeedKeyKey, MaxDeedKeyBytes));
        if (std::optional<std::string> kept = repeats::FindDeed(call, *deed)) {
            return *std::move(kept);
        }
    }

    // The action may act for others too, as the deletion of an account does for each of its players.
    const PlayerId caller = call.player;
    const std::int64_t changesBefore = _world.db.ChangeCount();
    Json answer = action->second(call);
    // An action that answers a refusal itself, with a payload, says so; what it changed before is kept.
    if (!answer.contains("Successful")) {
        answer["Successful"] = true;
        answer["ErrorCode"] = ErrorCode::Ok;
    }
    std::string text = answer.dump();
    if (_world.db.ChangeCount() == changesBefore) {
        return text;
    }
    if (request.query.contains(CacheBusterKey)) {
        repeats::Keep(call, caller, place, decided.empty() ? text : repeats::KeptDecisions(decided));
    }
    if (deed) {
        repeats::KeepDeed(call, caller, *deed, text);
    }
    return text;
}

} // namespace glimmer::backend
