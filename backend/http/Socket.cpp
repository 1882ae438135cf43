/*
 * Drives a non-blocking descriptor through two event-loop notifiers. The reading one calls
 * `onReadable`, whose owner fetches the bytes with `Receive`. `Write` only queues bytes and turns
 * the writing one on, which runs `SendPending` until the queue is empty. Every way of closing ends
 * in `Close`, which takes the descriptor through `HandOver`; from then on it is -1, which the
 * other methods check before they use it.
 */
#include "backend/http/Socket.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace glimmer::backend {
namespace {

bool IsTransient(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

/// The peer's or the socket's own address, as `name` says.
std::optional<sockaddr_storage> AddressOf(int descriptor, int (*name)(int, sockaddr*, socklen_t*)) {
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    if (descriptor < 0 || name(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return std::nullopt;
    }
    return address;
}

/// What was taken of the front of the pending bytes is given back once it is half of them.
constexpr std::size_t CompactedBytes = 64 << 10;

} // namespace

Socket::Socket(int descriptor, QObject* parent) : QObject(parent), _descriptor(descriptor) {
    if (_descriptor < 0) {
        return;
    }
    ::fcntl(_descriptor, F_SETFL, ::fcntl(_descriptor, F_GETFL) | O_NONBLOCK);
    _reader.emplace(_descriptor, QSocketNotifier::Read);
    _reader->setEnabled(false);
    QObject::connect(&*_reader, &QSocketNotifier::activated, this, [this] {
        if (onReadable) {
            onReadable();
        }
    });
    _writer.emplace(_descriptor, QSocketNotifier::Write);
    _writer->setEnabled(false);
    QObject::connect(&*_writer, &QSocketNotifier::activated, this, &Socket::SendPending);
}

// The owner may be partly destroyed by now, so its callbacks are dropped before `Close` could call
// `onClosed`.
Socket::~Socket() {
    onClosed = nullptr;
    onSent = nullptr;
    onReadable = nullptr;
    Close();
}

QHostAddress Socket::PeerAddress() const {
    const std::optional<sockaddr_storage> address = AddressOf(_descriptor, ::getpeername);
    return address ? QHostAddress(reinterpret_cast<const sockaddr*>(&*address)) : QHostAddress();
}

QHostAddress Socket::LocalAddress() const {
    const std::optional<sockaddr_storage> address = AddressOf(_descriptor, ::getsockname);
    return address ? QHostAddress(reinterpret_cast<const sockaddr*>(&*address)) : QHostAddress();
}

std::uint16_t Socket::LocalPort() const {
    const std::optional<sockaddr_storage> address = AddressOf(_descriptor, ::getsockname);
    if (!address) {
        return 0;
    }
    if (address->ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&*address)->sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in*>(&*address)->sin_port);
}

void Socket::SetOption(int level, int name, int value) {
    if (_descriptor >= 0) {
        ::setsockopt(_descriptor, level, name, &value, sizeof(value));
    }
}

void Socket::SetReading(bool isOn) {
    // Closing outweighs the owner's wish: once `_isClosing` is set, turning reading on has no
    // effect.
    if (_reader && _reader->isEnabled() != (isOn && !_isClosing)) {
        _reader->setEnabled(isOn && !_isClosing);
    }
}

std::optional<std::int64_t> Socket::Receive(InputBuffer& into) {
    const std::int64_t room = into.Room();
    if (_descriptor < 0 || _isClosing) {
        return std::nullopt;
    }
    // A full buffer must not reach `recv`: asked for no bytes, it can return 0, which below means
    // that the peer has closed its side.
    if (room == 0) {
        return 0;
    }
    char* at = into.Extend(room);
    const ssize_t received = ::recv(_descriptor, at, std::size_t(room), MSG_DONTWAIT);
    // Saved at once, since resizing the buffer in `Commit` may change `errno`. `Commit` runs after
    // a failure too, to cut off the room that `Extend` added.
    const int error = errno;
    into.Commit(received > 0 ? received : 0);
    if (received > 0) {
        return received;
    }
    if (received < 0 && IsTransient(error)) {
        return 0;
    }
    // The peer has closed its side, and is answered what it is owed; or the connection failed.
    if (received == 0) {
        CloseWhenSent();
    } else {
        Abort();
    }
    return std::nullopt;
}

void Socket::Write(std::string_view bytes) {
    if (_descriptor < 0 || bytes.empty()) {
        return;
    }
    // Erasing moves the unsent rest, so it waits until the sent part is both large and at least
    // half. With 65536 bytes sent, a queue of 131072 is compacted, while one of 200000 is left
    // until 100000 are sent.
    if (_sent >= CompactedBytes && _sent * 2 >= _pending.size()) {
        _pending.erase(0, _sent);
        _sent = 0;
    }
    _pending.append(bytes);
    UpdateWriting();
}

void Socket::SendPending() {
    std::int64_t taken = 0;
    while (_descriptor >= 0 && _sent < _pending.size()) {
        const ssize_t sent =
            ::send(_descriptor, _pending.data() + _sent, _pending.size() - _sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (!IsTransient(errno)) {
                Abort();
                return;
            }
            break;
        }
        _sent += std::size_t(sent);
        taken += sent;
    }
    if (_descriptor < 0) {
        return;
    }
    if (_sent == _pending.size()) {
        _pending = {};
        _sent = 0;
    }
    UpdateWriting();
    if (taken > 0 && onSent) {
        // If `onSent(1000)` writes more and calls `SendPending`, which sends 300, the inner call
        // only adds 300 to `_unreported` and skips the loop. The outer loop then calls
        // `onSent(300)`.
        _unreported += taken;
        // Bytes taken while the owner hears of some are told once it has heard, so that each is told once.
        if (!std::exchange(_isReportingSent, true)) {
            while (_unreported > 0 && onSent) {
                onSent(std::exchange(_unreported, 0));
            }
            _isReportingSent = false;
        }
    }
    // Completes a `CloseWhenSent` that found bytes still queued. It comes after the report, so the
    // owner hears of the last bytes before `onClosed`.
    if (_isClosing && Pending() == 0) {
        Close();
    }
}

void Socket::UpdateWriting() {
    if (_writer) {
        // A socket with room to send counts as writable all the time, so a notifier left on with
        // nothing queued would wake the event loop again and again.
        const bool isOn = Pending() > 0;
        if (_writer->isEnabled() != isOn) {
            _writer->setEnabled(isOn);
        }
    }
}

std::int64_t Socket::Unacknowledged() const {
    int queued = 0;
    return _descriptor >= 0 && ::ioctl(_descriptor, SIOCOUTQ, &queued) == 0 ? queued : 0;
}

void Socket::ShutdownWrite() {
    if (_descriptor >= 0) {
        ::shutdown(_descriptor, SHUT_WR);
    }
}

void Socket::CloseWhenSent() {
    if (_descriptor < 0) {
        return;
    }
    _isClosing = true;
    SetReading(false);
    if (Pending() == 0) {
        Close();
    }
}

void Socket::Abort(bool isReset) {
    if (_descriptor < 0) {
        return;
    }
    if (isReset) {
        // Lingering switched on with a time of zero makes `close` discard unsent data and reset
        // the connection instead of ending it in order.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(_descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    }
    Close();
}

int Socket::HandOver() {
    // Off, not gone: this may be in the middle of one's signal. Off, they watch no descriptor that takes its number.
    if (_reader) {
        _reader->setEnabled(false);
    }
    if (_writer) {
        _writer->setEnabled(false);
    }
    _isClosing = true;
    _pending = {};
    _sent = 0;
    return std::exchange(_descriptor, -1);
}

void Socket::Close() {
    // The descriptor is already -1 when `onClosed` runs, so a call to `Abort` or `CloseWhenSent`
    // from there returns early and the owner is told once.
    const int descriptor = HandOver();
    if (descriptor < 0) {
        return;
    }
    ::close(descriptor);
    if (onClosed) {
        onClosed();
    }
}

} // namespace glimmer::backend
