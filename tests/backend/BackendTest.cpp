/*
 * Drives a LocalBackend over real HTTP and web sockets, with the command bodies, signatures and
 * chat frames put together here by hand. A command passes through layers: a helper such as Act or
 * Identity adds its keys, Post builds and signs the body, Http sends it, and Ok turns a refusal
 * into an exception. Waiting means running Qt's event loop in WaitUntil, so replies and chat
 * frames come in while a helper waits. Chat frames gather in a queue, from which they are taken by
 * request id or message type. Reconfigure builds the backend anew on the same folder, so accounts
 * and matches outlast it.
 */
#include "BackendTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>

#include <fstream>
#include <regex>
#include <sstream>

namespace glimmer::test {

using namespace std::chrono_literals;

// Looks at the condition before running any events, so one that already holds returns at once. The
// condition may have side effects, as in ChatSocket::Await, since it is not called again after it
// has returned true.
bool WaitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(20s);
    QTimer wakeUp;
    // WaitForMoreEvents sleeps until an event comes. Without this timer, a quiet connection would
    // keep the loop from looking at the condition or the deadline again.
    wakeUp.start(10ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// A mismatch between the two fields fails the test but does not stop it; an answer that lacks
// either field throws.
int Code(const Json& answer) {
    const int code = answer.at("ErrorCode");
    EXPECT_EQ(answer.at("Successful"), code == 0) << answer;
    return code;
}

Json UnboundedRequests() {
    constexpr int Unbounded = 1'000'000;
    return {{"RequestBurstPerAddress", Unbounded},
            {"RequestsPerSecondPerAddress", Unbounded},
            {"RequestBurstPerPlayer", Unbounded},
            {"RequestsPerSecondPerPlayer", Unbounded}};
}

// Throwing ends the test at the refused step, and the message carries the whole answer.
Json Ok(Json answer) {
    if (Code(answer) != 0) {
        throw std::runtime_error("Refused: " + answer.dump());
    }
    return answer;
}

Guest Guest::From(const Json& identityAnswer) {
    // Copied, because Ok returns a temporary and a reference into it would dangle; `game` below
    // then points into this copy.
    const Json account = Ok(identityAnswer).at("Account");
    const Json& game = account.at("gameAccounts").at(0);
    // The account and its game account both have a "sessionToken": the account's becomes
    // userToken, the game account's gameToken.
    return {game.at("GameAccountId"), account.at("sessionToken"), game.at("sessionToken"),
            account.at("credentials").at(0).at("credentialKey")};
}

ChatSocket::ChatSocket(const std::string& chatUrl, const std::string& token) : _socket(std::make_unique<QWebSocket>()) {
    // Connected before the socket opens, so that no early frame is missed. The handler keeps
    // `this`, so the object must not move; _frames is declared before _socket and therefore
    // outlives it.
    QObject::connect(_socket.get(), &QWebSocket::textMessageReceived,
                     [this](const QString& frame) { _frames.push_back(Json::parse(frame.toStdString())); });
    _socket->setProxy(QNetworkProxy::NoProxy);
    _socket->open(QUrl(QString::fromStdString(chatUrl + "ws?token=" + token)));
    // A refused connection ends the wait too and throws nothing, so a test of a bad token still
    // gets an object to call WaitUntilClosed on. Construction alone does not show that the backend
    // accepted the socket; Connect checks that with a ping.
    WaitUntil([this] { return _socket->isValid() || _socket->state() == QAbstractSocket::UnconnectedState; });
    WaitUntil([this] { return _socket->state() != QAbstractSocket::ConnectingState; });
}

// Defined here, where QWebSocket is a complete type; the header only declares it, and unique_ptr
// needs the whole type to delete it.
ChatSocket::~ChatSocket() = default;

void ChatSocket::SendRaw(const std::string& frame) {
    _socket->sendTextMessage(QString::fromStdString(frame));
}

std::string ChatSocket::Send(const std::string& commandType, const Json& payload) {
    const std::string id = "request-" + std::to_string(++_requests);
    // The payload travels as a string of JSON inside the JSON frame: an empty object is sent as
    // the text "{}". TakeFirst undoes the same nesting on what arrives.
    SendRaw(Json{{"RequestId", id}, {"CommandType", commandType}, {"Payload", payload.dump()}}.dump());
    return id;
}

std::optional<Json> ChatSocket::TakeFirst(const char* key, const std::string& value) {
    // Searches in order of arrival and leaves the frames it passes over in the queue. A queued
    // frame without the key makes `at` throw.
    const auto frame = std::ranges::find_if(_frames, [&](const Json& candidate) { return candidate.at(key) == value; });
    if (frame == _frames.end()) {
        return std::nullopt;
    }
    // Parsed before the erase, which destroys the frame that the iterator points to.
    auto payload = std::make_optional(Json::parse(frame->at("Payload").get<std::string>()));
    _frames.erase(frame);
    return payload;
}

Json ChatSocket::Await(const char* key, const std::string& value) {
    std::optional<Json> payload;
    // The condition itself removes the frame from the queue, so a frame is handed out once.
    if (!WaitUntil([&] { return (payload = TakeFirst(key, value)).has_value(); })) {
        throw std::runtime_error("No frame came for " + value);
    }
    return *payload;
}

Json ChatSocket::Ask(const std::string& commandType, const Json& payload) {
    return Await("RequestId", Send(commandType, payload));
}

Json ChatSocket::Next(const std::string& messageType) {
    return Await("MessageType", messageType);
}

// The ping is a frame like any other and spends one of the player's allowance, which matters in
// tests that set a small FrameBurst.
std::vector<Json> ChatSocket::Take(const std::string& messageType) {
    Ask("Ping", Json::object()); // Whatever was sent earlier arrives before the pong.
    std::vector<Json> payloads;
    while (const auto payload = TakeFirst("MessageType", messageType)) {
        payloads.push_back(*payload);
    }
    return payloads;
}

bool ChatSocket::WaitUntilClosed() {
    return WaitUntil([this] { return _socket->state() == QAbstractSocket::UnconnectedState; });
}

BackendTest::BackendTest()
    : _folder(std::make_unique<QTemporaryDir>()), _network(std::make_unique<QNetworkAccessManager>()) {
    _network->setProxy(QNetworkProxy::NoProxy);
    // The backend runs before the members of a derived fixture are initialised, so those can
    // already call NewGuest.
    Reconfigure(Json::object());
}

// Backend is declared last and so is destroyed first, before the folder that holds its data is
// deleted.
BackendTest::~BackendTest() = default;

std::filesystem::path BackendTest::Folder() const {
    return _folder->path().toStdString();
}

// The settings replace those of the call before and are not added to them.
void BackendTest::Reconfigure(const Json& settings, bool dev) {
    _settings = settings;
    _dev = dev;
    // Every test's requests come from one address, as fast as it can send them: a test of a budget sets its own.
    Json patch{{"PasswordIterations", 2},
               {"Web", UnboundedRequests()},
               {"NewAccountsPerAddress", {{"Free", 1'000'000}, {"WindowSeconds", 1}}},
               {"NewAccountsInAll", {{"Free", 1'000'000}, {"WindowSeconds", 1}}},
               {"ResetMailsPerAddress", {{"Count", 1'000'000}, {"Seconds", 1}}},
               {"ResetMailsPerRecipient", {{"Count", 1'000'000}, {"Seconds", 1}}},
               {"ResetMailsPerNetwork", {{"Count", 1'000'000}, {"Seconds", 1}}}};
    // Merges objects key by key: a patch of {"Web": {"RequestBurstPerPlayer": 5}} changes that one
    // limit and keeps the other three unbounded. A null value removes its key.
    patch.merge_patch(settings);
    // The old backend must be gone first: make_unique runs before the assignment, so two backends
    // would otherwise share the data folder for a while.
    Backend.reset();
    Backend = std::make_unique<backend::LocalBackend>(backend::BackendOptions{.dataFolder = Folder() / "data",
                                                                              .contentFolder = Folder() / "content",
                                                                              .dev = dev,
                                                                              .settingsPatch = patch.dump()});
    // Whatever time a test had let pass is lost here, as the world's clock goes back to StartTime.
    Backend->SetTime(std::chrono::sys_seconds(std::chrono::seconds(StartTime)));
    Backend->SetWireTime(std::chrono::steady_clock::now());
}

void BackendTest::AimAt(std::uint16_t port) {
    _url = "http://127.0.0.1:" + std::to_string(port);
}

void BackendTest::AddPromoCode(const Json& code) {
    // Kept aside, because the next call overwrites _dev.
    const bool dev = _dev;
    Reconfigure(_settings, /*dev=*/true);
    Ok(Post(NewGuest(), "/PromoCodes", "AdminAddPromoCode", code));
    Reconfigure(_settings, dev);
}

Reply BackendTest::Http(const std::string& method, const std::string& url, const std::string& body,
                        const std::string& signature) {
    const std::string base = _url.empty() ? Backend->Url() : _url;
    // A path goes to the current backend; a complete address, such as a signed blob URL, is used
    // as it is.
    QNetworkRequest request(QUrl(QString::fromStdString(url.starts_with('/') ? base + url : url)));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Session-Id", QByteArray::fromStdString(signature));
    const std::unique_ptr<QNetworkReply> reply(
        _network->sendCustomRequest(request, QByteArray::fromStdString(method), QByteArray::fromStdString(body)));
    EXPECT_TRUE(WaitUntil([&] { return reply->isFinished(); })) << url;
    // Without an answer the status attribute is an invalid variant, which toInt turns into 0. An
    // HTTP error status is returned and fails nothing here.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->isOpen() ? reply->readAll().toStdString() : ""};
}

// As the first command, "Match/PassTurn" on "/SocialCompressed" gives
// "/SocialCompressed?Action=Match&MatchAction=PassTurn&__cb=1". The counter makes every address
// different, and "PlayerReporting" shortens its sub-action's key to "ReportAction".
std::string BackendTest::CommandUrl(const std::string& path, const std::string& action) {
    const std::size_t slash = action.find('/');
    const std::string family = action.substr(0, slash);
    std::string url = path + "?Action=" + family;
    if (slash != std::string::npos) {
        url += "&" + (family == "PlayerReporting" ? "Report" : family) + "Action=" + action.substr(slash + 1);
    }
    return url + "&__cb=" + std::to_string(++_commands);
}

// The signature covers the exact bytes of the body, so the string signed must be the one sent, not
// a second dump. The key is read once per process.
std::string BackendTest::Sign(const std::string& body) {
    static const std::string key =
        Json::parse(ReadFile(backend::BackendOptions::DefaultConfigFolder() / "development.json")).at("pass_phrase");
    return QCryptographicHash::hash(QByteArray::fromStdString(body + ":" + key), QCryptographicHash::Md5)
        .toHex()
        .toUpper()
        .toStdString();
}

std::string BackendTest::BodyOf(const Guest& guest, const Json& keys) {
    Json body{{"DeviceId", "desk"},     {"Platform", "Android"},
              {"AppId", AppId},         {"GameSessionToken", guest.gameToken},
              {"Language", "en-US"},    {"UserSessionToken", guest.userToken},
              {"AppVersion", "1.0.000"}};
    // Keys left out arrive as null, on which `update` would throw. Given keys replace the defaults
    // of the same name, nested objects as a whole.
    if (keys.is_object()) {
        body.update(keys);
    }
    return body.dump();
}

Json BackendTest::Post(const Guest& guest, const std::string& path, const std::string& action, const Json& keys) {
    const std::string body = BodyOf(guest, keys);
    // Checks the transport alone; an error code inside the answer is left to the caller, through
    // Code or Ok.
    const Reply reply = Http("POST", CommandUrl(path, action), body, Sign(body));
    EXPECT_EQ(reply.status, 200) << action;
    return Json::parse(reply.body);
}

Json BackendTest::Identity(const std::string& action, Json keys) {
    keys["appId"] = AppId;
    // Sent with an empty guest, so both tokens in the common part of the body are empty; an action
    // that needs a session gets its token among the keys.
    return Post({}, "/Identity", action, keys);
}

Json BackendTest::Social(const Guest& guest, const std::string& action, const Json& keys) {
    return Post(guest, "/SocialCompressed", action, keys);
}

Json BackendTest::Init(const Guest& guest) {
    return Ok(Social(guest, "Init", {{"Level", 1}, {"DefaultMatchmakingScores", {{"DefaultMatchmaking", 1200}}}}));
}

Json BackendTest::FoundTeam(const Guest& founder, const std::string& name) {
    return Ok(Social(founder, "Team/Create",
                     {{"TeamName", name},
                      {"MinLevel", 0},
                      {"Emblem", "Leaf"},
                      {"ProgressionScore", 0},
                      {"MyLevel", 1},
                      {"JoinPolicy", 0}}));
}

Guest BackendTest::NewGuest() {
    // A random key makes every call a new account, even on data that already holds others.
    const Json device{{"credentialType", 1},
                      {"credentialKey", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}};
    const Guest guest = Guest::From(Identity("CreateAccount", {{"credentials", Json::array({device})}}));
    Init(guest);
    return guest;
}

static Json EmailCredential(const std::string& address, const std::string& password) {
    return {{"credentialType", 2}, {"credentialKey", address}, {"credentialValue", password}};
}

Json BackendTest::AttachEmail(const Guest& guest, const std::string& address, const std::string& password) {
    return Identity("AttachCredentials",
                    {{"sessionToken", guest.userToken}, {"credentials", EmailCredential(address, password)}});
}

Json BackendTest::LoginByEmail(const std::string& address, const std::string& password) {
    return Identity("Login", {{"credentials", EmailCredential(address, password)}});
}

Json BackendTest::FollowResetMail(const std::string& address, const std::string& password) {
    // Clears earlier mails, so that the first file found below is the one this request wrote.
    std::filesystem::remove_all(Backend->OutboxFolder());
    const Json answer = Ok(Identity("ResetPassword", {{"email", address}}));
    EXPECT_EQ(answer["Token"], "");
    EXPECT_EQ(answer["Hash"], "");

    const std::string mail = ReadFile(*std::filesystem::directory_iterator(Backend->OutboxFolder()));
    EXPECT_THAT(mail, testing::HasSubstr("To: " + address));
    // The matches point into `mail`, which must therefore stay alive until they are copied out.
    std::smatch link;
    EXPECT_TRUE(std::regex_search(mail, link, std::regex(R"(AppAction=ConfirmResetPassword&token=(\S+)&hash=(\S+))")));
    return {{"token", link.str(1)}, {"hash", link.str(2)}, {"password", password}};
}

Json BackendTest::RequestUrl(const Guest& guest, const std::string& action, const std::string& blobName,
                             const std::string& blobId, std::int64_t owner) {
    const Json wanted{
        {"BlobName", blobName}, {"BlobId", blobId}, {"Action", action}, {"UrlRequestId", "r"}, {"PlayerId", owner}};
    return Post(guest, "/Storage", "GenerateSignedUrl", {{"RequestedUrls", Json::array({wanted})}});
}

std::string BackendTest::BlobUrl(const Guest& guest, const std::string& action, const std::string& blobName,
                                 const std::string& blobId, std::int64_t owner) {
    // "r" is the UrlRequestId that RequestUrl sends, under which the answer lists the URL. If it
    // is missing, the lookup gives null and the conversion to a string throws.
    return Ok(RequestUrl(guest, action, blobName, blobId, owner))["Urls"]["r"]["FullUrl"];
}

Json BackendTest::Act(const Guest& guest, const std::string& action, const Json& match, Json keys) {
    // Of the match only the id is used, so an older copy serves as well. Null keys become an
    // object at this assignment.
    keys["MatchId"] = match.at("UniqueId");
    return Ok(Social(guest, "Match/" + action, keys)).at("NewMatch");
}

Json BackendTest::Start(const Guest& guest, const Json& match) {
    return Act(guest, "StartMatch", match,
               {{"StoreGameStateOnMatch", true}, {"SerializedGameState", "fresh"}, {"Locale", "en-US"}});
}

Json BackendTest::Pass(const Guest& guest, const Json& match, const std::string& state, Json keys) {
    // Set after the caller's keys, so these two win over any of the same name.
    keys["SerializedGameState"] = state;
    keys["NotYourTurnIsSuccess"] = true;
    return Act(guest, "PassTurn", match, keys);
}

Json BackendTest::Challenge(const Guest& creator, const Guest& opponent) {
    const Json match = Ok(Social(creator, "Match/CreateCustomMatch", {{"OpponentPlayerId", opponent.id}}))["NewMatch"];
    return Pass(creator, Start(creator, match), "first move");
}

Json BackendTest::MatchState(const Guest& guest) {
    return Ok(Social(guest, "Match/RefreshMatches")).at("MatchState");
}

Json BackendTest::Listed(const Guest& guest, const Json& match) {
    // On this non-const temporary, operator[] adds a null for an unknown id, where `at` would
    // throw.
    return MatchState(guest)["MatchData"][match.at("UniqueId").get<std::string>()];
}

std::unique_ptr<ChatSocket> BackendTest::Connect(const Guest& guest) {
    auto socket = std::make_unique<ChatSocket>(Init(guest)["Chat"]["ChatUrl"], guest.gameToken);
    // A refused socket gets no pong, so this throws once the wait runs out. It costs the guest one
    // frame of allowance.
    socket->Ask("Ping", Json::object());
    return socket;
}

Json BackendTest::JoinRequest(const Json& match) {
    return match.at("ChatRoomConfiguration");
}

} // namespace glimmer::test
