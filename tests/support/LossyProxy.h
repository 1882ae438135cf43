#pragma once

#include "support/LoopbackServer.h"

#include <limits>
#include <string>

namespace glimmer::test {

/// A proxy in front of a real backend that loses answers as a phone's network does: it hands each request on, and for
/// those whose path and query or body contain a pattern, once the backend has carried one out, it drops the connection
/// in place of the answer. So the service has done the deed and the device hears nothing, for one attempt or for as
/// many as it makes. Point the game's clients at `Url()` with `UseServicesAt`; the chat's sockets, at the address that
/// the backend gives, go to the backend itself. It runs whenever the test lets the engine run, and the backend on a
/// thread of its own.
class LossyProxy {
public:
    static constexpr int Always = std::numeric_limits<int>::max();

    /// In front of the backend at that "http://host:port".
    explicit LossyProxy(std::string backendUrl);

    std::string Url() const { return _server.Url(); }

    /// Loses the answers to the next `times` requests that match, after the backend has answered them: 1 for an
    /// answer that a retry then gets, `Always` for an outage.
    void LoseAnswers(std::string pattern, int times = Always);
    /// Hands every answer back from now on.
    void Heal();

    /// How many requests whose path and query or body contain the pattern the backend was handed, and how many
    /// answers were lost.
    int Forwarded(const std::string& pattern) const;
    int Lost() const { return _lost; }

private:
    LoopbackServer::Reply Forward(const LoopbackServer::Request& request);
    static bool Matches(const LoopbackServer::Request& request, const std::string& pattern);

    std::string _backendHost;
    int _backendPort = 0;
    std::string _pattern;
    int _toLose = 0;
    int _lost = 0;
    LoopbackServer _server;
};

} // namespace glimmer::test
