#pragma once

#include "engine/net/WebRequest.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::test {

/// A real HTTP server on this machine that answers as a test tells it to, and keeps what it was sent.
/// It runs whenever the test lets the engine run.
class LoopbackServer {
public:
    struct Request {
        std::string Method;
        /// Path and query, exactly as they came over the wire.
        std::string Target;
        HttpPairs Headers;
        std::string Body;

        std::string Path() const { return Target.substr(0, Target.find('?')); }
    };

    enum class Fault {
        None,
        /// Closes the connection without a word.
        Drop,
        /// Closes the connection one byte before the end of the body.
        CutShort,
        /// Never answers.
        Hang,
        /// Does not announce the body's length, which ends where the connection is closed.
        Unmeasured,
    };

    struct Reply {
        int Status = 200;
        std::string Body;
        HttpPairs Headers;
        LoopbackServer::Fault Fault = Fault::None;
    };

    LoopbackServer();
    ~LoopbackServer();

    /// "127.0.0.1:port"
    std::string Host() const;
    std::string Url(std::string_view target = "") const { return "http://" + Host() + std::string(target); }

    /// Each queued reply is used once, in order.
    void Enqueue(Reply reply) { _replies.push_back(std::move(reply)); }

    /// Answers when no reply is queued. Without a handler, that is a 404.
    void Handle(std::function<Reply(const Request&)> handler) { _handler = std::move(handler); }

    const std::vector<Request>& Requests() const { return _requests; }

private:
    class Listener;

    Reply Answer(Request request);

    std::deque<Reply> _replies;
    std::function<Reply(const Request&)> _handler;
    std::vector<Request> _requests;
    std::unique_ptr<Listener> _listener;
};

} // namespace glimmer::test
