#include "backend/http/Connection.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <sys/socket.h>

#include <algorithm>
#include <charconv>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// A connection whose request held more than this is closed after the answer, which frees what Qt keeps of it.
constexpr std::int64_t KeptRequestBytes = 64 << 10;
/// How long and how much a refused connection reads and drops, so that the client sees the answer, not a reset.
constexpr auto LingerTime = 2s;
constexpr std::int64_t MaxDrainedBytes = 64 << 20;
constexpr qint64 DrainChunkBytes = 64 << 10;
constexpr std::int64_t LargeRequestBytes = 1 << 20;

const char* Reason(Status status) {
    switch (status) {
    case Status::Ok:
        return "OK";
    case Status::RequestTimeout:
        return "Request Timeout";
    case Status::LengthRequired:
        return "Length Required";
    case Status::PayloadTooLarge:
        return "Payload Too Large";
    case Status::HeadersTooLarge:
        return "Request Header Fields Too Large";
    case Status::Unavailable:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

void Write(QTcpSocket& socket, const Response& response, bool isLast) {
    const std::string message =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}\r\n{}",
                    static_cast<int>(response.status), Reason(response.status), response.contentType,
                    response.body.size(), isLast ? "Connection: close\r\n" : "", response.body);
    socket.write(message.data(), std::ssize(message));
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// Where the blank line that ends a head ends, or 0 while there is none.
qsizetype HeadEnd(const QByteArray& head, qsizetype searchFrom) {
    for (qsizetype at = std::max<qsizetype>(searchFrom, 1); at < head.size(); ++at) {
        if (head[at] != '\n') {
            continue;
        }
        if (head[at - 1] == '\n') {
            return at + 1;
        }
        if (at >= 2 && head[at - 1] == '\r' && head[at - 2] == '\n') {
            return at + 1;
        }
    }
    return 0;
}

/// What the head says about the body that follows it.
struct Framing {
    std::optional<Status> fault;
    std::int64_t bodyBytes = 0;
    bool isUpgrade = false;
};

Framing ReadFraming(std::string_view head) {
    Framing framing;
    std::optional<std::int64_t> length;
    std::size_t lineStart = head.find('\n') + 1;
    while (lineStart < head.size()) {
        const std::size_t lineEnd = std::min(head.find('\n', lineStart), head.size());
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (Trimmed(line).empty()) {
            break;
        }
        const std::size_t colon = line.find(':');
        if (line.front() == ' ' || line.front() == '\t' || colon == std::string_view::npos) {
            return {Status::BadRequest};
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Content-Length")) {
            std::int64_t parsed = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size() || parsed < 0 ||
                (length && *length != parsed)) {
                return {Status::BadRequest};
            }
            length = parsed;
        } else if (SameName(name, "Transfer-Encoding")) {
            return {Status::LengthRequired};
        } else if (SameName(name, "Upgrade")) {
            framing.isUpgrade = SameName(value, "websocket");
        }
    }
    framing.bodyBytes = length.value_or(0);
    return framing;
}

} // namespace

bool Gate::Admit(const std::string& address) {
    int& fromAddress = _byAddress[address];
    if (_connections >= limits.MaxConnections || fromAddress >= limits.MaxConnectionsPerAddress) {
        if (fromAddress == 0) {
            _byAddress.erase(address);
        }
        return false;
    }
    ++fromAddress;
    ++_connections;
    return true;
}

void Gate::Sweep() {
    const std::chrono::nanoseconds time = now();
    for (Connection* connection : std::vector(_watched.begin(), _watched.end())) {
        if (_watched.contains(connection)) {
            connection->Sweep(time);
        }
    }
}

void Gate::Leave(const std::string& address) {
    --_connections;
    if (const auto found = _byAddress.find(address); found != _byAddress.end() && --found->second <= 0) {
        _byAddress.erase(found);
    }
}

bool Gate::Reserve(std::int64_t bytes) {
    if (_buffered + bytes > limits.MaxBufferedBytes) {
        return false;
    }
    _buffered += bytes;
    return true;
}

void Gate::Release(std::int64_t bytes) {
    _buffered -= bytes;
}

Connection::Connection(std::shared_ptr<Gate> gate, QObject* parent) : QTcpSocket(parent), _gate(std::move(gate)) {
    // Before Qt's own parser, which is connected later.
    connect(this, &QIODevice::readyRead, this, &Connection::OnReadyRead);
    _linger.setSingleShot(true);
    connect(&_linger, &QTimer::timeout, this, &QAbstractSocket::abort);
}

Connection::~Connection() {
    std::int64_t held = _reserved;
    for (const std::int64_t bytes : _parsed) {
        held += bytes;
    }
    for (const auto& [ticket, slot] : _answers) {
        held += slot.reserved;
    }
    _gate->Release(held);
    if (_isAdmitted) {
        _gate->Leave(_address);
        _gate->Forget(*this);
    }
    if (_largest >= LargeRequestBytes && _gate->onLargeRequestFreed) {
        _gate->onLargeRequestFreed();
    }
}

bool Connection::Open() {
    const QHostAddress peer = peerAddress();
    bool isIpv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
    _address = (isIpv4 ? QHostAddress(ipv4) : peer).toString().toStdString();
    _isAdmitted = _gate->Admit(_address);
    if (!_isAdmitted) {
        spdlog::warn("The backend turned a connection from {} away: it has {} open", _address, _gate->Connections());
        Refuse(Status::Unavailable, "Too many connections");
        connect(this, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
        return false;
    }
    _gate->Watch(*this);
    setReadBufferSize(_gate->limits.MaxHeadBytes + 1);
    // A new connection must begin its request as promptly as a request must end.
    WaitFor(_gate->limits.RequestSeconds);
    return true;
}

void Connection::OnReadyRead() {
    if (_phase == Phase::Upgraded || _phase == Phase::Closing) {
        return;
    }
    // Qt's parser reads everything each time, so what is available now is what has just arrived.
    const qint64 arrived = bytesAvailable();
    if (_phase == Phase::Body && arrived < _bodyLeft) {
        _bodyLeft -= arrived; // Only the count matters, so a large body is not copied.
        return;
    }
    Follow(peek(arrived));
}

void Connection::Follow(QByteArrayView bytes) {
    const WebLimits& limits = _gate->limits;
    while (!bytes.empty()) {
        switch (_phase) {
        case Phase::Idle:
            // A client may send a line break or two between requests.
            while (!bytes.empty() && (bytes.front() == '\r' || bytes.front() == '\n')) {
                bytes = bytes.sliced(1);
            }
            if (!bytes.empty()) {
                BeginRequest();
            }
            break;
        case Phase::Head: {
            const qsizetype before = _head.size();
            const qsizetype taken = std::min<qsizetype>(bytes.size(), limits.MaxHeadBytes + 1 - before);
            _head.append(bytes.first(taken));
            const qsizetype end = HeadEnd(_head, before - 2);
            if (end > 0) {
                bytes = bytes.sliced(end - before);
                _head.truncate(end);
                OnHead();
            } else if (_head.size() > limits.MaxHeadBytes) {
                Refuse(Status::HeadersTooLarge, "The request's head is too large");
                return;
            } else {
                bytes = {};
            }
            break;
        }
        case Phase::Body: {
            const qsizetype taken = std::min<qsizetype>(bytes.size(), _bodyLeft);
            _bodyLeft -= taken;
            bytes = bytes.sliced(taken);
            if (_bodyLeft == 0) {
                EndRequest();
            }
            break;
        }
        case Phase::Upgraded:
        case Phase::Closing:
            return;
        }
    }
    if (_phase == Phase::Body && _bodyLeft == 0) {
        EndRequest();
    }
}

void Connection::BeginRequest() {
    _phase = Phase::Head;
    _head.clear();
    WaitFor(_gate->limits.RequestSeconds);
}

void Connection::OnHead() {
    const WebLimits& limits = _gate->limits;
    const Framing framing = ReadFraming(std::string_view(_head.constData(), _head.size()));
    if (framing.fault) {
        Refuse(*framing.fault, "The request's length cannot be read");
        return;
    }
    if (framing.isUpgrade) {
        // From here on the socket carries WebSocket frames. The web server bounds their rate and what the peer leaves
        // unread, and its pings take the place of a deadline.
        _phase = Phase::Upgraded;
        _deadline.reset();
        setReadBufferSize(0);
        return;
    }
    if (framing.bodyBytes > limits.MaxBodyBytes) {
        Refuse(Status::PayloadTooLarge, "The request is too large");
        return;
    }
    const std::int64_t bytes = _head.size() + framing.bodyBytes;
    if (!_gate->Reserve(bytes)) {
        spdlog::warn("The backend turned a request of {} bytes away: it holds {} bytes of requests", bytes,
                     _gate->BufferedBytes());
        Refuse(Status::Unavailable, "The server is busy");
        return;
    }
    _reserved = bytes;
    _largest = std::max(_largest, bytes);
    _phase = Phase::Body;
    _bodyLeft = framing.bodyBytes;
    // Qt keeps the whole request until it is parsed, and reads no further than this meanwhile.
    setReadBufferSize(bytes + limits.MaxHeadBytes);
}

void Connection::EndRequest() {
    _parsed.push_back(std::exchange(_reserved, 0));
    _phase = Phase::Idle;
    _deadline.reset();
    setReadBufferSize(_gate->limits.MaxHeadBytes + 1);
}

Connection::Ticket Connection::AwaitAnswer() {
    Slot slot;
    if (!_parsed.empty()) {
        slot.reserved = _parsed.front();
        _parsed.pop_front();
    }
    _answers.emplace(++_lastTicket, std::move(slot));
    if (_phase == Phase::Idle) {
        _deadline.reset(); // A connection that waits for its answer is not idle, but the next request has its time.
    }
    return _lastTicket;
}

void Connection::Answer(Ticket ticket, const Response& response) {
    const auto found = _answers.find(ticket);
    if (found == _answers.end()) {
        return;
    }
    found->second.response = response;
    Flush();
}

void Connection::Flush() {
    while (!_answers.empty() && _answers.begin()->second.response && _phase != Phase::Closing) {
        const auto first = _answers.begin();
        const bool isLast = first->second.reserved > KeptRequestBytes;
        Write(*this, *first->second.response, isLast);
        _gate->Release(first->second.reserved);
        _answers.erase(first);
        if (isLast) {
            _phase = Phase::Closing;
            disconnectFromHost();
        }
    }
    WaitIdle();
}

void Connection::WaitIdle() {
    if (_phase == Phase::Idle && _answers.empty()) {
        WaitFor(_gate->limits.IdleSeconds);
    }
}

void Connection::WaitFor(std::int64_t seconds) {
    _deadline = _gate->now() + std::chrono::seconds(seconds);
}

void Connection::Sweep(std::chrono::nanoseconds now) {
    if (_deadline && now >= *_deadline) {
        _deadline.reset();
        OnTimeout();
    }
}

void Connection::OnTimeout() {
    switch (_phase) {
    case Phase::Head:
    case Phase::Body:
        Refuse(Status::RequestTimeout, "The request took too long");
        break;
    case Phase::Idle:
        if (_answers.empty()) {
            _phase = Phase::Closing;
            disconnectFromHost();
        }
        break;
    case Phase::Closing:
    case Phase::Upgraded:
        break;
    }
}

void Connection::Refuse(Status status, std::string_view reason) {
    if (_phase == Phase::Closing || _phase == Phase::Upgraded) {
        return;
    }
    _phase = Phase::Closing;
    _deadline.reset();
    _gate->Release(std::exchange(_reserved, 0));
    // Qt's parser hears no more of this connection, and what it kept goes.
    disconnect(this, &QIODevice::readyRead, nullptr, nullptr);
    if (isTransactionStarted()) {
        commitTransaction();
    }
    setReadBufferSize(DrainChunkBytes);
    connect(this, &QIODevice::readyRead, this, &Connection::Drain);
    Write(*this, {status, std::string(reason)}, /*isLast=*/true);
    // Once the answer is out, the client hears that nothing more comes, and what it still sends is read and dropped,
    // so that it reads the answer rather than a reset.
    connect(this, &QIODevice::bytesWritten, this, [this] {
        if (bytesToWrite() == 0) {
            ::shutdown(static_cast<int>(socketDescriptor()), SHUT_WR);
        }
    });
    flush();
    _linger.start(LingerTime);
    Drain();
}

void Connection::Drain() {
    const qint64 available = bytesAvailable();
    _drained += skip(available);
    if (_drained > MaxDrainedBytes) {
        abort();
    }
}

} // namespace glimmer::backend
