/*
 * Reads and discards what arrives on a descriptor until the peer closes, reading fails, a byte
 * limit is passed or a one-shot timer fires. All of these lead to `End`, and the destructor then
 * closes the descriptor before giving the gate its place back.
 */
#include "backend/http/Lingerer.h"

#include "backend/http/Gate.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace glimmer::backend {

Lingerer::Lingerer(int descriptor, std::shared_ptr<Gate> gate, QObject* parent)
    : QObject(parent), _descriptor(descriptor), _gate(std::move(gate)), _notifier(descriptor, QSocketNotifier::Read) {
    connect(&_notifier, &QSocketNotifier::activated, this, &Lingerer::Drop);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &Lingerer::End);
    _timer.start(lingering::Time);
}

Lingerer::~Lingerer() {
    _notifier.setEnabled(false);
    ::close(_descriptor);
    _gate->EndLinger();
}

void Lingerer::Drop() {
    // Shared by the thread's lingerers, as nothing looks at its bytes.
    thread_local std::array<char, lingering::PieceBytes> dropped;
    const ssize_t received = ::recv(_descriptor, dropped.data(), dropped.size(), MSG_DONTWAIT);
    if (received > 0 && (_dropped += received) <= lingering::MaxDroppedBytes) {
        return;
    }
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return;
    }
    End(); // The client has closed, the connection has failed, or the client sends more than is worth reading.
}

// Deletion waits for the event loop because this can run inside a signal of `_notifier` or
// `_timer`, which are members.
void Lingerer::End() {
    _notifier.setEnabled(false);
    _timer.stop();
    deleteLater();
}

} // namespace glimmer::backend
