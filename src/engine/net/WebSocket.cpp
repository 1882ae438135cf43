/*
 * Runs one client connection at a time over QWebSocket and turns its signals into events and
 * tasks. A connection object goes from Connecting through Open and Closing to Closed, or straight
 * to Closed when it fails, and is then replaced by the next `Connect`. A timer bounds each
 * handshake, and every ending passes through `Cut`, which silences the socket before anything is
 * raised. On the stepped clock a ping follows each send, and pending work is held until the pong.
 */
#include "engine/net/WebSocket.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/net/Url.h"

#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <deque>
#include <optional>
#include <set>

namespace glimmer {
namespace {

constexpr std::chrono::seconds HandshakeTimeout{15};

} // namespace

/// One life of the socket, from the opening handshake to the closing one.
class WebSocket::Connection : public QObject {
public:
    explicit Connection(WebSocket& owner) : _owner(&owner) {
        _timeout.setSingleShot(true);
        connect(&_timeout, &QTimer::timeout, this, [this] { Fail("The handshake timed out"); });
        connect(&_socket, &QWebSocket::connected, this, [this] { OnConnected(); });
        // Qt may emit `disconnected` after an error. `Fail` drops this object's signals first, so
        // one break is reported once.
        connect(&_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this] { Fail(_socket.errorString().toStdString()); });
        connect(&_socket, &QWebSocket::disconnected, this, [this] { OnDisconnected(); });
        connect(&_socket, &QWebSocket::pong, this, [this] { OnSendConfirmed(); });
        connect(&_socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { Raise(&WebSocket::MessageReceived, text.toStdString()); });
        connect(&_socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& bytes) { Raise(&WebSocket::MessageReceived, bytes.toStdString()); });
    }

    ~Connection() override { OpenConnections().erase(this); }

    WebSocketState State() const { return _state; }

    Task<> Open(const std::string& url) {
        BeginHandshake(WebSocketState::Connecting);
        _socket.open(QUrl(QString::fromStdString(url)));
        return _opened.GetTask();
    }

    void Send(std::string_view text) {
        _socket.sendTextMessage(QString::fromUtf8(text.data(), std::ssize(text)));
        Confirm();
    }

    /// The peer answers a ping after all that came before it, both ways. Until then no time-out may run ahead of it.
    void Confirm() {
        if (Clock::IsStepped()) {
            _unconfirmedSends.emplace_back();
            _socket.ping();
        }
        _socket.flush();
    }

    // While connecting there is no closing handshake to wait for, so it ends at once, with
    // `Closed` but no `ErrorReceived`. A repeated call while closing starts nothing new and
    // returns the task of the first.
    Task<> Close() {
        if (_state == WebSocketState::Connecting) {
            End(AbnormalClose);
        } else if (_state == WebSocketState::Open) {
            BeginHandshake(WebSocketState::Closing);
            _socket.close();
        }
        return _closed.GetTask();
    }

    /// Cuts the connection in silence. The object itself must outlive the signal that may have led here.
    void Abandon() {
        Cut();
        // From here on `Raise` stays silent, even when a handler called from `Fail` has led here.
        _owner = nullptr;
        deleteLater();
    }

private:
    // Starting the timer again restarts it, so the closing handshake gets its own full 15 seconds.
    void BeginHandshake(WebSocketState state) {
        _state = state;
        _handshake.emplace();
        _timeout.start(HandshakeTimeout);
    }

    void EndHandshake(WebSocketState state) {
        _state = state;
        _handshake.reset();
        _timeout.stop();
        if (state == WebSocketState::Open) {
            OpenConnections().insert(this);
        } else {
            OpenConnections().erase(this);
        }
    }

    void Cut() {
        EndHandshake(WebSocketState::Closed);
        // No pong comes after the cut, and entries left here would go on holding the clock.
        _unconfirmedSends.clear();
        // Goes before `abort`, whose own `disconnected` would otherwise lead back into `End`.
        _socket.disconnect(this);
        _socket.abort();
    }

    void OnConnected() {
        // The state changes first: a handler of `Opened` may send at once, which `SendText`
        // refuses in any other state.
        EndHandshake(WebSocketState::Open);
        Raise(&WebSocket::Opened);
        _opened.TrySetResult();
    }

    void OnSendConfirmed() {
        // A pong that no ping is waiting for is ignored. Otherwise each releases one entry: after
        // two sends, the first pong leaves one.
        if (!_unconfirmedSends.empty()) {
            _unconfirmedSends.pop_front();
        }
    }

    void OnDisconnected() {
        if (_state == WebSocketState::Connecting) {
            Fail("The connection could not be opened");
        } else {
            End(_socket.closeCode());
        }
    }

    // The state is already Closed when the error is raised, so a handler may call `Connect` again.
    // That abandons this connection, and the `Closed` that `End` raises next no longer reaches the
    // owner.
    void Fail(const std::string& error) {
        Cut();
        Raise(&WebSocket::ErrorReceived, error);
        End(AbnormalClose);
    }

    void End(int closeCode) {
        Cut();
        Raise(&WebSocket::Closed, closeCode);
        // Both tasks finish however the connection ends, so a failed `Connect` leaves nobody
        // waiting.
        _opened.TrySetResult();
        _closed.TrySetResult();
    }

    template <class... Args>
    void Raise(Event<Args...> WebSocket::* event, const std::type_identity_t<Args>&... args) {
        if (_owner) {
            RunGuarded([&] { (_owner->*event).Raise(args...); });
        }
    }

    WebSocket* _owner;
    WebSocketState _state = WebSocketState::Closed;
    QWebSocket _socket;
    QTimer _timeout;
    std::optional<PendingIo> _handshake;
    std::deque<PendingIo> _unconfirmedSends;
    Promise<> _opened;
    Promise<> _closed;
};

std::set<WebSocket::Connection*>& WebSocket::OpenConnections() {
    static std::set<Connection*> open;
    return open;
}

void WebSocket::ConfirmAllReceived() {
    for (Connection* connection : OpenConnections()) {
        connection->Confirm();
    }
}

std::string_view ToString(WebSocketState state) {
    // Indexed by the enumerator's value, so the order must match the enum: Closing is 2.
    constexpr std::string_view Names[] = {"Connecting", "Open", "Closing", "Closed"};
    return Names[static_cast<size_t>(state)];
}

WebSocket::WebSocket(std::string url) : _url(std::move(url)) {}

WebSocket::~WebSocket() = default;

WebSocketState WebSocket::State() const {
    return _connection ? _connection->State() : WebSocketState::Closed;
}

Task<> WebSocket::Connect() {
    Url::RequireSecureOrLoopback(_url);
    if (State() != WebSocketState::Closed) {
        throw std::logic_error("The socket is already in use");
    }
    _connection.reset(new Connection(*this), [](Connection* connection) { connection->Abandon(); });
    return _connection->Open(_url);
}

Task<> WebSocket::SendText(std::string_view text) {
    if (State() != WebSocketState::Open) {
        throw std::runtime_error("The socket is not open");
    }
    _connection->Send(text);
    return CompletedTask();
}

Task<> WebSocket::Close() {
    return _connection ? _connection->Close() : CompletedTask();
}

} // namespace glimmer
