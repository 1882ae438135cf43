#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace glimmer::backend {

class Gate;

namespace lingering {
/// How long and how much a refused connection reads and drops, so that the client sees the answer, not a reset, and
/// how much it reads at once, as much as a socket would, so that a client that sends fast keeps the event loop no
/// longer.
inline constexpr std::chrono::seconds Time{2};
inline constexpr std::int64_t MaxDroppedBytes = 64 << 20;
inline constexpr std::int64_t PieceBytes = 64 << 10;
} // namespace lingering

/// A refused connection's own descriptor, once the connection and its buffers are gone: it reads and drops what the
/// client still sends, for a while, so that the client reads the answer rather than a reset, and then closes. It holds
/// one of the gate's lingering places until then, and deletes itself.
class Lingerer final : public QObject {
public:
    Lingerer(int descriptor, std::shared_ptr<Gate> gate, QObject* parent);
    ~Lingerer() override;

private:
    void Drop();
    void End();

    const int _descriptor;
    const std::shared_ptr<Gate> _gate;
    QSocketNotifier _notifier;
    QTimer _timer;
    std::int64_t _dropped = 0;
};

} // namespace glimmer::backend
