#include "engine/net/WebRequest.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/internal/Phases.h"
#include "engine/net/Url.h"
#include "engine/net/WebSocket.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <ranges>

// libcurl carries the requests because Qt's client rewrites the escapes of every address, which breaks signed ones.

namespace glimmer {
namespace {

constexpr long MaxRedirects = 8;
constexpr long ConnectTimeoutSeconds = 15;

template <class T, auto Free>
using Handle = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

bool SameName(std::string_view left, std::string_view right) {
    return qstrnicmp(left.data(), std::ssize(left), right.data(), std::ssize(right)) == 0;
}

void RequireSendable(const WebRequest& request) {
    Url::RequireSecureOrLoopback(request.Url);
    constexpr std::string_view LineBreaks("\r\n\0", 3);
    for (const auto& [name, value] : request.Headers) {
        if (name.empty() || (name + value).find_first_of(LineBreaks) != std::string::npos) {
            throw std::invalid_argument("A request header is malformed");
        }
    }
}

// Kept apart from the transport, which each restart of the engine drops.
bool handsOverInOrder = false;

/// One request in flight.
class Transfer {
public:
    explicit Transfer(WebRequest request) : _request(std::move(request)) {
        Set(CURLOPT_URL, _request.Url.c_str());
        Set(CURLOPT_PATH_AS_IS, 1L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        Set(CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(_request.Timeout.count()));
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.MaxAnswerBytes));
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        SetBody();
        SetHeaders();
    }

    CURL* Easy() const { return _easy.get(); }
    const std::string& Url() const { return _request.Url; }

    /// From the moment it goes: the time limit counts on the game's clock too, which a device's sleep moves on.
    void StartTheClock() { _due = Clock::Realtime() + std::chrono::duration<double>(_request.Timeout).count(); }
    bool IsOverdue(double now) const { return now >= _due; }
    Task<WebResponse> Answer() const { return _answer.GetTask(); }

    /// Reads the answer off the finished exchange; it is handed over by `HandOver`.
    void Finish(CURLcode result) {
        if (_isTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            _response = {.Error = fmt::format("The answer was longer than {} bytes", _request.MaxAnswerBytes)};
            return;
        }
        if (result != CURLE_OK) {
            _response = {.Error = curl_easy_strerror(result)};
            return;
        }
        long status = 0;
        curl_easy_getinfo(Easy(), CURLINFO_RESPONSE_CODE, &status);
        _response = {.StatusCode = static_cast<int>(status), .Body = std::move(_received)};
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(Easy(), CURLH_HEADER, -1, header));) {
            _response->Headers.emplace_back(header->name, header->value);
        }
    }

    bool IsFinished() const { return _response.has_value(); }

    void HandOver() { _answer.SetResult(std::move(*_response)); }

private:
    /// An answer whose length was not announced is stopped where it passes the limit: a count short of `size` ends
    /// the exchange.
    static size_t Receive(char* data, size_t, size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (size > transfer._request.MaxAnswerBytes - transfer._received.size()) {
            transfer._isTooLarge = true;
            return 0;
        }
        transfer._received.append(data, size);
        return size;
    }

    void Set(CURLoption option, auto value) { curl_easy_setopt(Easy(), option, value); }

    void SetBody() {
        if (_request.Method != "GET") {
            Set(CURLOPT_CUSTOMREQUEST, _request.Method.c_str());
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.Body.size()));
            Set(CURLOPT_POSTFIELDS, _request.Body.data());
        }
    }

    void SetHeaders() {
        // "Name:" suppresses a header that libcurl would add, and "Name;" sends an empty one.
        AddHeaderLine("Expect:");
        const HttpPairs& headers = _request.Headers;
        for (auto header = headers.begin(); header != headers.end(); ++header) {
            const auto& [name, value] = *header;
            if (std::none_of(header + 1, headers.end(),
                             [&](const auto& later) { return SameName(later.first, name); })) {
                AddHeaderLine(value.empty() ? name + ";" : name + ": " + value);
            }
        }
        Set(CURLOPT_HTTPHEADER, _headerLines.get());
    }

    void AddHeaderLine(const std::string& line) {
        _headerLines.reset(curl_slist_append(_headerLines.release(), line.c_str()));
    }

    WebRequest _request;
    Handle<curl_slist, curl_slist_free_all> _headerLines;
    Handle<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    std::string _received;
    bool _isTooLarge = false;
    double _due = 0;
    std::optional<WebResponse> _response;
    Promise<WebResponse> _answer;
    PendingIo _pending;
};

/// Drives all transfers from Qt's event loop, and keeps their connections for the next ones.
class Transport : QObject {
public:
    Transport() {
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { Advance(CURL_SOCKET_TIMEOUT, 0); });
        curl_multi_setopt(_multi.get(), CURLMOPT_SOCKETFUNCTION, &Transport::OnSocketWanted);
        curl_multi_setopt(_multi.get(), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(_multi.get(), CURLMOPT_TIMERFUNCTION, &Transport::OnTimerWanted);
        curl_multi_setopt(_multi.get(), CURLMOPT_TIMERDATA, this);
    }

    ~Transport() override {
        for (CURL* easy : std::views::keys(_pendingRequests)) {
            curl_multi_remove_handle(_multi.get(), easy);
        }
    }

    Task<WebResponse> Start(WebRequest request) {
        auto transfer = std::make_unique<Transfer>(std::move(request));
        const Task<WebResponse> answer = transfer->Answer();
        if (!handsOverInOrder || (_pendingRequests.empty() && _unsent.empty())) {
            Send(std::move(transfer));
        } else {
            _unsent.push_back(std::move(transfer));
        }
        return answer;
    }

    /// In order, a request goes only once the one before it has been answered: the peer then takes them in the order
    /// in which they were asked, and draws what it draws for them in that order, whatever the machine's speed.
    void SendUnsent() {
        while (!_unsent.empty() && (!handsOverInOrder || _pendingRequests.empty())) {
            std::unique_ptr<Transfer> transfer = std::move(_unsent.front());
            _unsent.pop_front();
            try {
                Send(std::move(transfer));
            } catch (...) {
                ReportUncaught(std::current_exception());
            }
        }
    }

    /// The answers that may go: all that have come, or in order only those that no earlier request still holds up.
    /// One that is held keeps its pending work, so that a stepped clock waits for it.
    void Send(std::unique_ptr<Transfer> transfer) {
        CURL* const easy = transfer->Easy();
        if (const CURLMcode error = curl_multi_add_handle(_multi.get(), easy); error != CURLM_OK) {
            throw std::runtime_error(curl_multi_strerror(error));
        }
        transfer->StartTheClock();
        _sent.push_back(transfer.get());
        _pendingRequests[easy] = std::move(transfer);
    }

    /// Ends as timed out the exchanges whose limit the game's clock has passed, as libcurl does in real time.
    void EndOverdue() {
        const double now = Clock::Realtime();
        const std::size_t finished = _finished.size();
        // All of them, before an answer handed over sends anything new.
        for (auto entry = _pendingRequests.begin(); entry != _pendingRequests.end();) {
            if (!entry->second->IsOverdue(now)) {
                ++entry;
                continue;
            }
            curl_multi_remove_handle(_multi.get(), entry->first);
            entry->second->Finish(CURLE_OPERATION_TIMEDOUT);
            _finished.push_back(std::move(entry->second));
            entry = _pendingRequests.erase(entry);
        }
        if (_finished.size() == finished) {
            return;
        }
        SendUnsent();
        HandOverFinished();
    }

    void HandOverFinished() {
        for (;;) {
            auto next = _finished.end();
            if (!handsOverInOrder) {
                next = _finished.begin();
            } else if (!_sent.empty()) {
                next = std::ranges::find(_finished, _sent.front(), &std::unique_ptr<Transfer>::get);
            }
            if (next == _finished.end()) {
                return;
            }
            const std::unique_ptr<Transfer> transfer = std::move(*next);
            _finished.erase(next);
            std::erase(_sent, transfer.get());
            if (handsOverInOrder) {
                // The peer may have sent word over a socket as it answered.
                WebSocket::ConfirmAllReceived();
            }
            // The answer may send the next request.
            transfer->HandOver();
        }
    }

    int WaitingOn(std::string_view urlPart) const {
        const auto onTheirWay = std::ranges::count_if(_pendingRequests, [urlPart](const auto& entry) {
            return entry.second->Url().find(urlPart) != std::string::npos;
        });
        // Those not yet sent wait for the one on its way.
        const std::size_t behind = onTheirWay > 0 ? _unsent.size() : 0;
        return static_cast<int>(_finished.size() + onTheirWay + behind);
    }

private:
    /// A notifier is often dropped from within its own signal.
    using Notifier = std::unique_ptr<QSocketNotifier, decltype([](QSocketNotifier* notifier) {
                                         notifier->setEnabled(false);
                                         notifier->deleteLater();
                                     })>;

    static int OnSocketWanted(CURL*, curl_socket_t socket, int what, void* self, void*) {
        auto& transport = *static_cast<Transport*>(self);
        transport._notifiers.erase(socket);
        if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) {
            transport.Watch(socket, QSocketNotifier::Read, CURL_CSELECT_IN);
        }
        if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) {
            transport.Watch(socket, QSocketNotifier::Write, CURL_CSELECT_OUT);
        }
        return 0;
    }

    static int OnTimerWanted(CURLM*, long milliseconds, void* self) {
        QTimer& timer = static_cast<Transport*>(self)->_timer;
        milliseconds < 0 ? timer.stop() : timer.start(std::chrono::milliseconds(milliseconds));
        return 0;
    }

    void Watch(curl_socket_t socket, QSocketNotifier::Type type, int readiness) {
        auto* const notifier = new QSocketNotifier(socket, type, this);
        connect(notifier, &QSocketNotifier::activated, this, [=, this] { Advance(socket, readiness); });
        _notifiers.emplace(socket, notifier);
    }

    void Advance(curl_socket_t socket, int readiness) {
        int count = 0;
        curl_multi_socket_action(_multi.get(), socket, readiness, &count);
        while (const CURLMsg* finished = curl_multi_info_read(_multi.get(), &count)) {
            OnRequestFinished(finished->easy_handle, finished->data.result);
        }
    }

    void OnRequestFinished(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(_multi.get(), easy);
        if (auto entry = _pendingRequests.extract(easy)) {
            entry.mapped()->Finish(result);
            _finished.push_back(std::move(entry.mapped()));
        }
        SendUnsent();
        HandOverFinished();
    }

    // libcurl calls back while it cleans up, so its handle goes first.
    QTimer _timer;
    std::multimap<curl_socket_t, Notifier> _notifiers;
    std::map<CURL*, std::unique_ptr<Transfer>> _pendingRequests;
    /// Finished, with their answers not yet handed over.
    std::vector<std::unique_ptr<Transfer>> _finished;
    /// Those not yet handed over, in the order in which they were sent.
    std::deque<const Transfer*> _sent;
    /// Held back in order until the one on its way has been answered.
    std::deque<std::unique_ptr<Transfer>> _unsent;
    Handle<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
};

std::unique_ptr<Transport> transport;

} // namespace

std::optional<std::string> FindHeader(const HttpPairs& headers, std::string_view name) {
    const auto found = std::find_if(headers.rbegin(), headers.rend(),
                                    [name](const auto& header) { return SameName(header.first, name); });
    return found == headers.rend() ? std::nullopt : std::optional(found->second);
}

std::string WebResponse::Text() const {
    static const QRegularExpression charsetParameter(R"(charset="?([\w-]+))",
                                                     QRegularExpression::CaseInsensitiveOption);
    const QString contentType = QString::fromStdString(FindHeader(Headers, "Content-Type").value_or(""));
    const QByteArray charset = charsetParameter.match(contentType).captured(1).toLatin1();

    constexpr auto Whole = QStringDecoder::Flag::Stateless;
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData(), Whole);
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8, Whole);
    }
    return QString(decoder.decode(QByteArrayView(Body.data(), std::ssize(Body)))).toStdString();
}

Task<WebResponse> SendWebRequest(WebRequest request) {
    RequireSendable(request);
    if (!transport) {
        transport = std::make_unique<Transport>();
    }
    return transport->Start(std::move(request));
}

void HandOverAnswersInOrder(bool inOrder) {
    handsOverInOrder = inOrder;
    if (transport) {
        transport->SendUnsent();
        transport->HandOverFinished();
    }
}

int WebRequestsWaitingOn(std::string_view urlPart) {
    return transport ? transport->WaitingOn(urlPart) : 0;
}

void phases::EndOverdueWebRequests() {
    if (transport) {
        transport->EndOverdue();
    }
}

void phases::DropWebRequests() {
    transport.reset();
}

} // namespace glimmer
