#pragma once

#include "backend/http/InputBuffer.h"

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// A non-blocking TCP descriptor and nothing more: it holds none of what it reads, which goes into its owner's
/// buffer, and only what the system has not yet taken of what it was given to write. It reads only while its owner has
/// reading on, so that the peer's closing its side is heard only then; it hands what it is given to the system as the
/// system takes it, and says how much was taken. It closes once, whether its owner closed it, its peer did or it
/// failed, and says so (`onClosed`), but not when its descriptor was handed on (`HandOver`).
class Socket final : public QObject {
public:
    /// Takes the descriptor, which it makes non-blocking, and closes when it goes.
    explicit Socket(int descriptor, QObject* parent = nullptr);
    ~Socket() override;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// -1 once closed or handed on.
    int Descriptor() const { return _descriptor; }
    /// Open, and not closing once what it holds is sent.
    bool IsConnected() const { return _descriptor >= 0 && !_isClosing; }
    QHostAddress PeerAddress() const;
    QHostAddress LocalAddress() const;
    std::uint16_t LocalPort() const;
    void SetOption(int level, int name, int value);

    /// While it is off, nothing is read and `onReadable` is not called. Off once it is closing.
    void SetReading(bool isOn);
    bool IsReading() const { return _reader && _reader->isEnabled(); }
    /// Appends to `into` what the system holds, no more than what `into` has room for. Nothing when the peer has
    /// closed its side or the connection failed: the socket then closes, once what it holds is sent for the one, at
    /// once for the other.
    std::optional<std::int64_t> Receive(InputBuffer& into);

    /// Keeps the bytes to be handed to the system in the event loop's next pass, or by `SendPending`.
    void Write(std::string_view bytes);
    /// Hands the system now what it takes of what the socket holds, and keeps the rest until it takes more.
    void SendPending();
    /// What the system has not taken yet of what the socket was given.
    std::int64_t Pending() const { return std::int64_t(_pending.size() - _sent); }
    /// What the system holds of what it took that the peer's system has yet to acknowledge.
    std::int64_t Unacknowledged() const;
    /// Tells the peer that nothing more comes; reading goes on.
    void ShutdownWrite();
    /// Reads nothing more, and closes once what it holds has been taken by the system.
    void CloseWhenSent();
    /// Closes at once, dropping what it holds; with `isReset`, the system drops what it holds too, and resets the
    /// connection.
    void Abort(bool isReset = false);
    /// Hands the descriptor on, open, and is closed without saying so.
    int HandOver();

    std::function<void()> onReadable;
    /// The system has taken this many bytes more of what the socket was given.
    std::function<void(std::int64_t bytes)> onSent;
    std::function<void()> onClosed;

private:
    void Close();
    void UpdateWriting();

    int _descriptor;
    std::optional<QSocketNotifier> _reader;
    std::optional<QSocketNotifier> _writer;
    std::string _pending;
    std::size_t _sent = 0;
    bool _isClosing = false;
    /// What was taken while `onSent` was being called, which it hears of once it returns.
    bool _isReportingSent = false;
    std::int64_t _unreported = 0;
};

} // namespace glimmer::backend
