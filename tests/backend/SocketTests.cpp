/*
 * Checks how bytes travel between a server and one client over a real loopback TCP connection,
 * with no mocked system calls. A `Loopback` makes both ends. The server's descriptor goes to a
 * `Socket`, and the test plays the client with plain system calls. The tests need Qt's events to
 * run for queued bytes to go out and for a close to be noticed, so they wait in `WaitUntil` or
 * `RunEventsFor` rather than sleep. `InputBuffer` bounds what is read, and `AnswerWriter` feeds
 * the socket by pieces, told through `onSent` how much the system took.
 */
#include "backend/http/AnswerWriter.h"
#include "backend/http/Socket.h"

#include "tests/backend/BackendTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

/// Both ends of a loopback TCP connection: the server's descriptor, which a `Socket` takes, and the client's, which the
/// test reads and writes in blocking calls with a short timeout.
struct Loopback {
    // Binds to port 0 so that the system picks a free port, which `getsockname` then writes back
    // into `address` for `connect` to use. One thread can do both ends because the kernel
    // completes the handshake from the listen backlog, so `connect` returns before `accept4` is
    // called.
    Loopback() {
        const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof(address);
        EXPECT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(listening, 1), 0);
        EXPECT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
        client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), size), 0);
        server = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        ::close(listening);
        // Without a limit, a `Read` that asks for more than the server sends would hang the test;
        // after 2 seconds `recv` fails and `Read` returns what it has.
        const timeval timeout{.tv_sec = 2, .tv_usec = 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    // Closes the client's end only. The server's descriptor belongs to the `Socket` that was given
    // it, or to whoever took it over, and closing it here could hit a number that has been reused.
    ~Loopback() { ::close(client); }
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;

    void Send(std::string_view bytes) const {
        EXPECT_EQ(::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    /// What the client reads of `bytes` at most, waiting a while for them.
    std::string Read(std::size_t bytes) const {
        std::string read(bytes, '\0');
        std::size_t at = 0;
        // TCP keeps no message bounds, so one `recv` may bring only part. The loop ends at the
        // full count, at the peer's close (0) or at an error or timeout (-1), and the string is
        // then cut to what came.
        while (at < bytes) {
            const ssize_t got = ::recv(client, read.data() + at, bytes - at, 0);
            if (got <= 0) {
                break;
            }
            at += std::size_t(got);
        }
        read.resize(at);
        return read;
    }

    int server = -1;
    int client = -1;
};

// Runs events for the whole time given, for checks that something does not happen, where there is
// no condition to wait for.
void RunEventsFor(std::chrono::milliseconds time) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST(Socket, WhileReadingIsOffHearsNothingOfThePeerThatClosedItsSideAndStillAnswersIt) {
    Loopback loopback;
    Socket socket(loopback.server);
    int readable = 0;
    int closed = 0;
    socket.onReadable = [&] { ++readable; };
    socket.onClosed = [&] { ++closed; };
    // The half-close leaves the client able to receive, so the server can still answer a peer that
    // has finished sending.
    loopback.Send("GET");
    ::shutdown(loopback.client, SHUT_WR);
    RunEventsFor(50ms);
    EXPECT_EQ(readable, 0);
    EXPECT_TRUE(socket.IsConnected()) << "the peer's close waits in the system, unread";

    socket.Write("answer");
    ASSERT_TRUE(WaitUntil([&] { return socket.Pending() == 0; }));
    EXPECT_EQ(loopback.Read(6), "answer");

    InputBuffer input(64);
    socket.onReadable = [&] {
        ++readable;
        (void)socket.Receive(input);
    };
    // Turning reading on brings both things that waited: first the 3 bytes, which the new
    // `onReadable` must take out, then the end of the stream, which calls `onClosed` once.
    socket.SetReading(true);
    ASSERT_TRUE(WaitUntil([&] { return closed > 0; }));
    EXPECT_EQ(input.View(), "GET") << "what came before the close is read first";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(loopback.Read(1), "") << "the server's side closed too";
}

TEST(Socket, ReadsNoMoreThanItsOwnersBufferHasRoomFor) {
    Loopback loopback;
    Socket socket(loopback.server);
    loopback.Send("0123456789");
    InputBuffer input(4);
    // Reading was never turned on here, so the test polls `Receive` itself until the loopback has
    // delivered. Of the 10 bytes 4 fit; skipping 3 leaves "3", and the next call fills the 3 freed
    // places with "456".
    ASSERT_TRUE(WaitUntil([&] { return socket.Receive(input).value_or(0) > 0; }));
    EXPECT_EQ(input.View(), "0123");
    EXPECT_EQ(socket.Receive(input), 0) << "a full buffer takes nothing";
    EXPECT_EQ(input.Skip(3), 3);
    EXPECT_EQ(socket.Receive(input), 3);
    EXPECT_EQ(input.View(), "3456");
}

// Sending from inside `onSent` re-enters `SendPending`, which must neither lose nor repeat a
// count. "first" gives 5 bytes and the three nested writes 1000 each, so `told` and `written` both
// reach 3005.
TEST(Socket, SaysOnceOfEachByteThatTheSystemTookEvenOfThoseSentWhileItSays) {
    Loopback loopback;
    Socket socket(loopback.server);
    std::int64_t written = 0;
    std::int64_t told = 0;
    int handedWhileTelling = 0;
    socket.onSent = [&](std::int64_t bytes) {
        told += bytes;
        // A pong, say, handed to the system at once while the owner hears of what it took.
        if (handedWhileTelling < 3) {
            ++handedWhileTelling;
            socket.Write(std::string(1000, 'p'));
            written += 1000;
            socket.SendPending();
        }
    };
    socket.Write("first");
    written += 5;
    socket.SendPending();
    EXPECT_EQ(handedWhileTelling, 3);
    EXPECT_EQ(told, written) << "the system had room for all of it";

    // Small buffers on both ends make the system refuse most of the 2 MiB, which leaves a partly
    // sent write to look at. Each byte written is then either told of or pending, never both.
    socket.SetOption(SOL_SOCKET, SO_SNDBUF, 16 << 10);
    const int small = 16 << 10;
    ::setsockopt(loopback.client, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    const std::string large(2 << 20, 'x');
    socket.Write(large);
    written += std::ssize(large);
    socket.SendPending();
    EXPECT_GT(socket.Pending(), 0) << "a client that reads nothing leaves most with the socket";
    EXPECT_EQ(told + socket.Pending(), written);

    std::int64_t received = 0;
    std::string piece(64 << 10, '\0');
    EXPECT_TRUE(WaitUntil([&] {
        // Does not block, so that a moment without data returns at once to the wait, in which the
        // socket gets to send more. The -1 of an empty read is counted as 0.
        const ssize_t got = ::recv(loopback.client, piece.data(), piece.size(), MSG_DONTWAIT);
        received += std::max<ssize_t>(got, 0);
        return received >= written && socket.Pending() == 0;
    }));
    EXPECT_EQ(received, written);
    EXPECT_EQ(socket.Pending(), 0);
    EXPECT_EQ(told, written);
}

TEST(Socket, ClosesOnceWhenSentAtOnceWhenAbortedAndNotWhenItsDescriptorIsHandedOver) {
    {
        Loopback loopback;
        Socket socket(loopback.server);
        int closed = 0;
        socket.onClosed = [&] { ++closed; };
        socket.Write("last");
        socket.CloseWhenSent();
        EXPECT_EQ(closed, 0) << "what was written goes first";
        // A write after `CloseWhenSent` still joins the queue, and the close comes behind it. The
        // read of 100 bytes then ends at the close, with the 13 that were sent.
        socket.Write(" and more");
        ASSERT_TRUE(WaitUntil([&] { return closed > 0; }));
        EXPECT_EQ(loopback.Read(100), "last and more");
        socket.Abort();
        EXPECT_EQ(closed, 1);
    }
    {
        Loopback loopback;
        Socket socket(loopback.server);
        int closed = 0;
        socket.onClosed = [&] { ++closed; };
        socket.Write("dropped");
        // A reset drops what is queued, and the client sees an error in place of an orderly end of
        // stream.
        socket.Abort(/*isReset=*/true);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(socket.Pending(), 0);
        char byte = 0;
        EXPECT_EQ(::recv(loopback.client, &byte, 1, 0), -1);
        EXPECT_EQ(errno, ECONNRESET);
    }
    {
        Loopback loopback;
        int closed = 0;
        int descriptor = -1;
        {
            // The inner scope destroys the socket before the checks: its destructor must neither
            // close a descriptor that was handed over nor call `onClosed`.
            Socket socket(loopback.server);
            socket.onClosed = [&] { ++closed; };
            descriptor = socket.HandOver();
            EXPECT_FALSE(socket.IsConnected());
        }
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(::send(descriptor, "still", 5, MSG_NOSIGNAL), 5) << "the descriptor is the taker's, open";
        EXPECT_EQ(loopback.Read(5), "still");
        ::close(descriptor);
    }
}

TEST(InputBuffer, KeepsItsBytesInOrderAsItsFrontIsTakenAndItsTailGrows) {
    InputBuffer buffer(8);
    buffer.Append("abcdef");
    EXPECT_EQ(buffer.Room(), 2);
    char taken[4] = {};
    EXPECT_EQ(buffer.Read(taken, 4), 4);
    EXPECT_EQ(std::string_view(taken, 4), "abcd");
    // After 4 of 6 bytes are taken, 2 remain and the room is 6, the freed front included. `Extend`
    // gives the place to write to, and `Commit` makes the bytes written there part of the content.
    char* tail = buffer.Extend(buffer.Room());
    std::memcpy(tail, "ghijkl", 6);
    buffer.Commit(6);
    EXPECT_EQ(buffer.View(), "efghijkl");
    EXPECT_EQ(buffer.Room(), 0);
    EXPECT_EQ(buffer.Skip(100), 8);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.Read(taken, 1), 0);
}

TEST(AnswerWriter, HandsOnAPieceAtATimeAndLetsGoOfWhatAnAnswerHoldsOnceTheSystemHasTakenAllOfIt) {
    Loopback loopback;
    Socket socket(loopback.server);
    AnswerWriter writer(socket);
    socket.onSent = [&](std::int64_t bytes) { writer.Sent(bytes); };
    std::int64_t received = 0;
    std::string piece(64 << 10, '\0');
    const auto read = [&] {
        const ssize_t got = ::recv(loopback.client, piece.data(), piece.size(), MSG_DONTWAIT);
        received += std::max<ssize_t>(got, 0);
    };

    writer.HandOnWord("HTTP/1.1 100 Continue\r\n\r\n");
    auto mail = std::make_shared<int>(7);
    const std::weak_ptr<int> held = mail;
    // The writer now has the only strong reference to `mail`, so `held` expires exactly when the
    // writer lets go of it.
    writer.Begin("HEAD", std::string(200'000, 'b'), /*isLast=*/false, std::move(mail));
    EXPECT_FALSE(writer.IsRestAPiece());
    EXPECT_FALSE(writer.HandOn());
    EXPECT_LE(socket.Pending(), 2 * AnswerWriter::PieceBytes) << "the word and a piece at most";
    EXPECT_FALSE(held.expired());
    // The rest as the socket drains.
    while (writer.IsWriting()) {
        ASSERT_TRUE(WaitUntil([&] {
            read();
            return writer.MayHandOn();
        }));
        EXPECT_FALSE(writer.HandOn());
        EXPECT_TRUE(!writer.IsWriting() || !held.expired()) << "held while some is still to be handed on";
    }
    // 25 bytes of the interim answer, then 4 of head and 200,000 of body. Handing on the last
    // piece is not enough to free `mail`; the system must have taken the bytes, which `Sent`
    // reports.
    ASSERT_TRUE(WaitUntil([&] {
        read();
        return socket.Pending() == 0 && received == 25 + 200'004;
    }));
    EXPECT_TRUE(held.expired()) << "all of it taken";

    // `HandOn` returns true only for an answer begun as the last, once it is handed on whole; the
    // calls for the first answer all returned false.
    writer.Begin("LAST", "", /*isLast=*/true, nullptr);
    EXPECT_TRUE(writer.IsRestAPiece());
    EXPECT_TRUE(writer.HandOn()) << "the connection's last answer is all handed on";
    EXPECT_FALSE(writer.IsWriting());
}

} // namespace
} // namespace glimmer::backend
