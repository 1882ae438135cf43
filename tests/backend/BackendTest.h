#pragma once

#include "backend/LocalBackend.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <deque>

class QNetworkAccessManager;
class QTemporaryDir;
class QWebSocket;

namespace glimmer::test {

using Json = nlohmann::json;

struct Reply {
    /// 0 when no answer came.
    int status = 0;
    std::string body;
};

/// What a client keeps after signing in.
struct Guest {
    std::int64_t id = 0;
    std::string userToken;
    std::string gameToken;
    std::string deviceKey;

    static Guest From(const Json& identityAnswer);
};

/// A chat socket, with the frames it has received and not yet taken.
class ChatSocket {
public:
    ChatSocket(const std::string& chatUrl, const std::string& token);
    ~ChatSocket();

    void SendRaw(const std::string& frame);
    /// Returns the command's request id.
    std::string Send(const std::string& commandType, const Json& payload);
    /// Sends a command and returns the payload of the frame that answers it.
    Json Ask(const std::string& commandType, const Json& payload);
    /// The payloads of that type that the backend has sent so far.
    std::vector<Json> Take(const std::string& messageType);
    /// Waits for the next payload of that type.
    Json Next(const std::string& messageType);
    bool WaitUntilClosed();

private:
    std::optional<Json> TakeFirst(const char* key, const std::string& value);
    Json Await(const char* key, const std::string& value);

    std::deque<Json> _frames;
    std::unique_ptr<QWebSocket> _socket;
    int _requests = 0;
};

/// A backend with stopped clocks, the world's and the connections', and the wire formats written out afresh, so that no
/// code is shared with it.
class BackendTest : public testing::Test {
protected:
    static constexpr std::int64_t AppId = 98;
    static constexpr std::int64_t StartTime = 1'773'230'400;

    BackendTest();
    ~BackendTest() override;

    /// Replaces the backend with one on the same data.
    void Reconfigure(const Json& settings, bool dev = false);
    /// Adds a promotion code through the admin action of a development backend, and then starts the backend as it
    /// was, with its clock at the start time again.
    void AddPromoCode(const Json& code);
    std::filesystem::path Folder() const;
    /// Sends the requests of the helpers below to the backend on that port from now on, such as one in a process of
    /// its own.
    void AimAt(std::uint16_t port);

    Reply Http(const std::string& method, const std::string& url, const std::string& body = {},
               const std::string& signature = {});
    /// A new address for the action; "Match/PassTurn" names a sub-action.
    std::string CommandUrl(const std::string& path, const std::string& action);
    static std::string Sign(const std::string& body);
    static std::string BodyOf(const Guest& guest, const Json& keys);

    /// Posts a signed command, which must be answered with status 200.
    Json Post(const Guest& guest, const std::string& path, const std::string& action, const Json& keys = {});
    Json Identity(const std::string& action, Json keys);
    Json Social(const Guest& guest, const std::string& action, const Json& keys = {});
    Json Init(const Guest& guest);

    /// Founds an open team, which must succeed; the answer's "ChatRoom" is the founder's membership of its room.
    Json FoundTeam(const Guest& founder, const std::string& name);
    /// A new account that has been through the social start-up.
    Guest NewGuest();
    Json AttachEmail(const Guest& guest, const std::string& address, const std::string& password);
    Json LoginByEmail(const std::string& address, const std::string& password);
    /// Asks for a reset and returns the keys with which the mailed link would set this password.
    Json FollowResetMail(const std::string& address, const std::string& password);
    Json RequestUrl(const Guest& guest, const std::string& action, const std::string& blobName,
                    const std::string& blobId, std::int64_t owner = 0);
    std::string BlobUrl(const Guest& guest, const std::string& action, const std::string& blobName = "GameSave",
                        const std::string& blobId = "PlayerState-11", std::int64_t owner = 0);

    /// Sends a match action that must succeed, and returns the match.
    Json Act(const Guest& guest, const std::string& action, const Json& match, Json keys = {});
    Json Start(const Guest& guest, const Json& match);
    Json Pass(const Guest& guest, const Json& match, const std::string& state, Json keys = {});
    /// A match between the two, in which `creator` has made the first move.
    Json Challenge(const Guest& creator, const Guest& opponent);
    Json MatchState(const Guest& guest);
    /// The match as the guest's list has it now; null when it is not there.
    Json Listed(const Guest& guest, const Json& match);

    /// A socket that the backend has accepted.
    std::unique_ptr<ChatSocket> Connect(const Guest& guest);
    static Json JoinRequest(const Json& match);

private:
    std::unique_ptr<QTemporaryDir> _folder;
    std::unique_ptr<QNetworkAccessManager> _network;
    int _commands = 0;
    /// Where the requests go, when not to `Backend`.
    std::string _url;
    Json _settings;
    bool _dev = false;

protected:
    std::unique_ptr<backend::LocalBackend> Backend;
};

/// The answer's error code, which is 0 exactly when it reports success.
int Code(const Json& answer);
/// Passes on an answer that reports success, and throws on any other.
Json Ok(Json answer);
/// The requests that one address and one player may send, raised past anything that a test sends from its one address
/// as fast as it can.
Json UnboundedRequests();
bool WaitUntil(const std::function<bool()>& condition);
std::string ReadFile(const std::filesystem::path& file);

} // namespace glimmer::test
