/*
 * Runs the HTTP clients against a real server on the loopback address and examines both the
 * request that arrived and the response that the caller gets. A test first tells the server how to
 * answer, by a standing handler or a queue of single replies, then awaits the call, and only then
 * looks at the recorded requests. HttpRequestManager is tested for its query, method, retries and
 * log lines. HTTP2Helper is tested for its different idea of success and its single attempt.
 */
#include "common/http/HTTP2Helper.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Clock.h"
#include "support/LoopbackServer.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

using test::Await;

class HttpTest : public test::GameTest {
protected:
    // Needs at least one recorded request, so await a call first.
    const test::LoopbackServer::Request& LastRequest() const { return _server.Requests().back(); }

    void AnswerAlways(test::LoopbackServer::Reply reply) {
        // The reply is captured by value because the handler runs after this function has
        // returned.
        _server.Handle([reply](const auto&) { return reply; });
    }

    /// "METHOD content-type body" of the request as it arrived.
    std::string Sent(const Task<HttpResponse>& request) {
        // Must come first: LastRequest is the wanted one only once the call has finished.
        Await(request);
        return fmt::format("{} {} {}", LastRequest().Method,
                           FindHeader(LastRequest().Headers, "Content-Type").value_or("-"), LastRequest().Body);
    }

    // Declared before _url, whose initializer asks the server for its address; members are
    // initialized in the order of declaration.
    test::LoopbackServer _server;
    const std::string _url = _server.Url("/x");
    const std::shared_ptr<HttpRequestManager> _http = std::make_shared<HttpRequestManager>();
};

TEST_F(HttpTest, BuildsTheQueryAndANewCacheBusterForEachCall) {
    // Makes the cache busters predictable. They count ticks of 100 ns since the year 1: 738,885
    // days of 864,000,000,000 ticks give 638396640000000000, and the next two calls each read one
    // tick more.
    Clock::UseStepped(std::chrono::sys_days(std::chrono::year(2024) / 1 / 1));
    AnswerAlways({});
    const auto target = [this](std::string suffix, HttpOptions options) {
        Await(_http->Get(_url + suffix, std::move(options)));
        return LastRequest().Target;
    };
    EXPECT_EQ(target("", {.Query = {{"k", "v"}}}), "/x?k=v&__cb=638396640000000000");
    EXPECT_EQ(target("", {}), "/x?__cb=638396640000000001");
    // The address already has its question mark, so the cache buster is joined with "&".
    EXPECT_EQ(target("?a=1", {.HasBakedQueryString = true}), "/x?a=1&__cb=638396640000000002");
    EXPECT_EQ(target("", {.CacheBust = false}), "/x");
    // Parameters keep the order given. A space becomes "+", a real plus becomes %2b, escapes use
    // small hex digits of the UTF-8 bytes, and an empty value keeps its "=".
    EXPECT_EQ(target("", {.Query = {{"z", "a b&c"}, {"é", ""}, {"a", "~*(+)"}, {"v", "é"}}, .CacheBust = false}),
              "/x?z=a+b%26c&%c3%a9=&a=~*(%2b)&v=%c3%a9");
}

TEST_F(HttpTest, ChoosesMethodAndContentTypeByTheBody) {
    AnswerAlways({});
    // An empty text body turns Post into a GET without content type, whereas PostBytes below stays
    // a POST even when empty.
    EXPECT_EQ(Sent(_http->Post(_url, "")), "GET - ");
    EXPECT_EQ(Sent(_http->Post(_url, "{}")), "POST application/json {}");
    EXPECT_EQ(Sent(_http->PostBytes(_url, "")), "POST application/binary ");
    EXPECT_EQ(Sent(_http->Put(_url, "png", {.Headers = {{"content-type", "image/png"}}})), "PUT image/png png");
    // The caller's "content-type" replaces the default instead of joining it. This count compares
    // names exactly, while FindHeader found the small-letter name regardless of case.
    EXPECT_EQ(std::ranges::count(LastRequest().Headers, "Content-Type", &HttpPairs::value_type::first), 0);
}

TEST_F(HttpTest, TriesFourTimesAndLogsNoQueryValuesNorTheAnswer) {
    // Status 201 counts as a failure here, which is what sets off the retries.
    AnswerAlways({.Status = 201, .Body = "made for Maya"});
    const HttpResponse response = Await(_http->Post(_url, "{}", {.Query = {{"sig", "secret"}}}));

    EXPECT_FALSE(response.Success);
    EXPECT_EQ(response.RawText, "made for Maya") << "the caller still reads the answer";
    EXPECT_EQ(response.ErrorDetails(),
              "Status - 201,Downloaded Bytes - 13,Headers: Content-Length: 13,Connection: close,");
    // One first try and three retries; the "3 attempts" in the error text are the retries.
    ASSERT_EQ(_server.Requests().size(), 4);
    // The cache buster is made once for a call, so a retry repeats the same address.
    EXPECT_EQ(LastRequest().Target, _server.Requests().front().Target);
    EXPECT_NEAR(Clock::Realtime(), 0.6, 0.001);
    // Logged addresses keep the parameter names and drop their values, and the answer is given
    // only by its size.
    EXPECT_TRUE(Logged("Retrying " + _url + "?sig=&__cb= - 2 201 (13 bytes)"));
    EXPECT_TRUE(TookError("Failed to load " + _url + "?sig=&__cb= after 3 attempts: 201 (13 bytes)"));
    EXPECT_FALSE(Logged("secret"));
    EXPECT_FALSE(Logged("Maya"));
}

TEST_F(HttpTest, StopsAtTheFirstSuccess) {
    // A dropped connection and a 403 are both retried, and the third reply ends the call.
    _server.Enqueue({.Fault = test::LoopbackServer::Fault::Drop});
    _server.Enqueue({.Status = 403});
    _server.Enqueue({.Body = "bytes"});
    const HttpResponse response = Await(_http->Get(_url, {.BinaryResponse = true}));
    EXPECT_TRUE(response.Success);
    EXPECT_EQ(response.Bytes, "bytes");
    // With BinaryResponse the body goes to Bytes and RawText stays empty.
    EXPECT_EQ(response.RawText, "");
    EXPECT_EQ(_server.Requests().size(), 3);
}

TEST_F(HttpTest, MakesOneSilentAttemptForATolerated403OrWithoutRetry) {
    AnswerAlways({.Status = 403});
    EXPECT_TRUE(Await(_http->Get(_url, {.FourOhThreeIsFine = true})).Success);
    EXPECT_FALSE(Await(_http->Get(_url, {.Retry = false})).Success);
    // Two calls, two requests: neither the tolerated 403 nor the failure without retry is tried
    // again.
    EXPECT_EQ(_server.Requests().size(), 2);
    // An unusable address throws, unlike a failed request, which comes back as a response.
    EXPECT_THROW(Await(_http->Get("not an address")), std::invalid_argument);
}

TEST_F(HttpTest, ExecutesASignedAddressUnchangedWithItsHeaders) {
    AnswerAlways({});
    StorageUrl url{.Action = SignedUrlAction::Post, .FullUrl = _url + "?sig=%7e%2f", .MetaData = {{"x-owner", "7"}}};
    // The Post action travels as a PUT.
    EXPECT_EQ(Sent(_http->Execute(url, "state")), "PUT application/binary state");
    // The signature covers the address as written, so %7e must not be decoded and no cache buster
    // may be added.
    EXPECT_EQ(LastRequest().Target, "/x?sig=%7e%2f");
    EXPECT_EQ(FindHeader(LastRequest().Headers, "x-owner"), "7");

    url.Action = SignedUrlAction::Get;
    EXPECT_EQ(Sent(_http->Execute(url)), "GET - ");
    // A value for which Execute has no case; it must throw instead of sending something.
    url.Action = static_cast<SignedUrlAction>(2);
    EXPECT_THROW(Await(_http->Execute(url)), std::invalid_argument);
}

TEST_F(HttpTest, MatchStateReadsAreTriedOnceAndAcceptMoreStatuses) {
    // No action is named, so the calls below rely on the default being a read.
    const StorageUrl url{.FullUrl = _url, .MetaData = {{"x-owner", "7"}}};
    for (const auto& [status, success] : {std::pair(204, true), {304, true}, {404, false}}) {
        _server.Enqueue({.Status = status});
        EXPECT_EQ(Await(HTTP2Helper::Execute(url)).value().Success, success) << status;
    }
    EXPECT_EQ(_server.Requests().size(), 3);
    EXPECT_EQ(FindHeader(LastRequest().Headers, "x-owner"), "7");

    // Without any status there is no response to return, so a lost connection throws. An
    // unsupported action instead logs an error and yields an empty optional.
    _server.Enqueue({.Fault = test::LoopbackServer::Fault::Drop});
    EXPECT_THROW(Await(HTTP2Helper::Execute(url)), std::runtime_error);
    EXPECT_FALSE(Await(HTTP2Helper::Execute({.Action = SignedUrlAction::Post})));
    EXPECT_TRUE(TookError("Unsupported HTTP2 Action Post"));
}

} // namespace
} // namespace glimmer
