/*
 * Builds a client's frames byte by byte and compares the events they give with short strings.
 * Frame makes the bytes, Text and Close wrap it, and Read passes them through an InputBuffer into
 * a ClientFrames bounded at 1000 bytes until it asks for more or finds a fault. The test of held
 * frames calls Next itself, since it needs a mayRead that refuses. IsUtf8 and ServerFrame, which
 * writes in the other direction, are checked directly at the end.
 */
#include "backend/http/ClientFrames.h"

#include "backend/http/InputBuffer.h"

#include <gmock/gmock.h>

#include <vector>

namespace glimmer::backend {
namespace {

using Kind = ClientFrames::Event::Kind;

/// A client's frame whose first byte is `first` (the final bit and the opcode, and any reserved bits), masked with a
/// key that changes each byte unless it is sent without one; `length` stands in for the payload's own in the head.
std::string Frame(std::uint8_t first, std::string_view payload, bool isMasked = true,
                  std::optional<std::uint64_t> length = std::nullopt) {
    // The head may claim a length the payload does not have, so a bound can be tested without
    // sending the bytes: 1001 with an empty payload makes a frame of 8 bytes, two of head, two of
    // length and four of key.
    const std::uint64_t size = length.value_or(payload.size());
    std::string frame(1, char(first));
    const std::uint8_t mask = isMasked ? 0x80 : 0;
    // Up to 125 the size itself stands in the second byte; 126 there announces two length bytes
    // and 127 eight, highest byte first. A size of 700 is 0x02BC and goes as 126, 0x02, 0xBC.
    if (size < 126) {
        frame += char(mask | size);
    } else {
        const bool isShort = size <= 0xFFFF;
        frame += char(mask | (isShort ? 126 : 127));
        for (int shift = isShort ? 8 : 56; shift >= 0; shift -= 8) {
            frame += char((size >> shift) & 0xFF);
        }
    }
    const std::string key = "\x37\xfa\x21\x3d";
    if (isMasked) {
        frame += key;
    }
    for (std::size_t at = 0; at < payload.size(); ++at) {
        frame += isMasked ? char(payload[at] ^ key[at % 4]) : payload[at];
    }
    return frame;
}

std::string Text(std::string_view text) {
    return Frame(0x81, text);
}

std::string Close(int code, std::string_view reason = {}) {
    // The code goes first, high byte before low: 1000 is 0x03E8 and becomes 03 E8, with the reason
    // right after it.
    return Frame(0x88, std::string{char(code >> 8), char(code & 0xFF)} + std::string(reason));
}

/// The events that reading the bytes gives, as "kind:payload" or "kind:code", handed over all at once or a byte at a
/// time; reading stops at a fault.
std::vector<std::string> Read(const std::string& bytes, bool isByteByByte = false) {
    InputBuffer buffer;
    ClientFrames frames(1000);
    std::vector<std::string> events;
    // Nothing is ever held back here, so a Held event would end up in the default case below and
    // show as "?".
    const auto mayRead = [] { return true; };
    for (std::size_t fed = 0; fed < bytes.size();) {
        const std::size_t piece = isByteByByte ? 1 : bytes.size();
        buffer.Append(std::string_view(bytes).substr(fed, piece));
        fed += piece;
        // One piece can complete several frames, so the reader is asked until it needs more; a
        // piece that completes none adds no event.
        for (auto event = frames.Next(buffer, mayRead); event.kind != Kind::NeedMore;
             event = frames.Next(buffer, mayRead)) {
            switch (event.kind) {
            case Kind::Text:
                events.push_back("text:" + event.payload);
                break;
            case Kind::Ping:
                events.push_back("ping:" + event.payload);
                break;
            case Kind::Pong:
                events.push_back("pong:" + event.payload);
                break;
            case Kind::Close:
                events.push_back("close:" + std::to_string(event.code) + ":" + event.payload);
                break;
            case Kind::Fault:
                events.push_back("fault:" + std::to_string(event.code));
                return events;
            default:
                events.push_back("?");
                return events;
            }
        }
    }
    return events;
}

TEST(ClientFrames, ReadsMessagesAndControlFramesInOrderHoweverTheyArrive) {
    const std::string large(700, 'x');
    // The ping stands between the pieces of "glimmer" and must come out before it without
    // disturbing it. The binary message in two frames gives no event, and the 700 characters need
    // the two-byte length. The closing frame without a payload reads as 1005.
    const std::string bytes = Text("hop") + Frame(0x01, "gl") + Frame(0x89, "are you there") + Frame(0x00, "im") +
                              Frame(0x80, "mer") + Frame(0x02, "\xff\xfe") + Frame(0x80, "dropped") + Frame(0x8A, "") +
                              Text("") + Text(large) + Text("\xe2\x82\xac") + Frame(0x88, "");
    const std::vector<std::string> expected{"text:hop", "ping:are you there", "text:glimmer",      "pong:",
                                            "text:",    "text:" + large,      "text:\xe2\x82\xac", "close:1005:"};
    EXPECT_EQ(Read(bytes), expected);
    EXPECT_EQ(Read(bytes, /*isByteByByte=*/true), expected);
    EXPECT_THAT(Read(Close(1000, "bye") + Text("after")), testing::ElementsAre("close:1000:bye", "text:after"))
        << "the socket, not the reader, reads no more after a closing frame";
    EXPECT_THAT(Read(Close(4001)), testing::ElementsAre("close:4001:"));
}

TEST(ClientFrames, AFrameThatBreaksTheProtocolIsAFaultAndNothingAfterItIsRead) {
    // Where a head claims more than is sent, the fault must come from the head alone. The two
    // lengths that look alike differ in kind: 1 << 63 sets the top bit of the eight-byte length
    // and breaks the protocol (1002), while 1001 is merely over the bound (1009). Pieces are added
    // up, so 600 and 401 exceed 1000 though neither does alone, and a binary message is bounded
    // although it gives no event.
    const struct {
        const char* what;
        std::string bytes;
        int code;
    } cases[] = {
        {"unmasked", Frame(0x81, "hi", /*isMasked=*/false), 1002},
        {"a reserved bit", Frame(0xC1, "hi"), 1002},
        {"an unknown opcode", Frame(0x83, "hi"), 1002},
        {"an unknown control opcode", Frame(0x8B, "hi"), 1002},
        {"a control frame in pieces", Frame(0x09, "hi"), 1002},
        {"a control frame too long", Frame(0x89, std::string(126, 'x')), 1002},
        {"a continuation of nothing", Frame(0x80, "hi"), 1002},
        {"a message begun inside another", Frame(0x01, "a") + Text("b"), 1002},
        {"a length past 63 bits", Frame(0x81, "", true, std::uint64_t{1} << 63), 1002},
        {"a frame past the bound", Frame(0x81, "", true, 1001), 1009},
        {"a message past the bound in frames", Frame(0x01, std::string(600, 'x')) + Frame(0x80, std::string(401, 'x')),
         1009},
        {"a binary message past the bound", Frame(0x82, "", true, 70'000), 1009},
        {"text that is not UTF-8", Text("\xc0\xaf"), 1007},
        {"text that ends inside a character", Frame(0x01, "\xe2\x82") + Frame(0x80, ""), 1007},
        {"a closing frame of one byte", Frame(0x88, "\x03"), 1002},
        {"a closing code of no use", Close(999), 1002},
        {"a closing code that is never sent", Close(1005), 1002},
        {"a closing code not yet defined", Close(2000), 1002},
        {"a closing reason that is not UTF-8", Close(1000, "\xed\xa0\x80"), 1007},
    };
    for (const auto& [what, bytes, code] : cases) {
        SCOPED_TRACE(what);
        const std::string fault = "fault:" + std::to_string(code);
        // The good message in front shows that a fault does not swallow what was read before it;
        // the one behind must leave no trace.
        EXPECT_THAT(Read(Text("before") + bytes + Text("after")), testing::ElementsAre("text:before", fault));
        EXPECT_THAT(Read(bytes + Text("after"), /*isByteByByte=*/true), testing::ElementsAre(fault));
    }
}

TEST(ClientFrames, AFrameThatMayNotBeReadYetIsHeldWithItsPayloadUnread) {
    const std::string data = Text("first") + Frame(0x89, "ping") + Text("third");
    InputBuffer buffer;
    buffer.Append(data);
    ClientFrames frames(1000);
    int allowed = 1;
    // Grants as many reads as `allowed` says. A refusal lowers the count below zero, so it is set
    // anew later rather than raised.
    const auto mayRead = [&] { return allowed-- > 0; };
    EXPECT_EQ(frames.Next(buffer, mayRead).payload, "first");
    EXPECT_EQ(frames.Next(buffer, mayRead).kind, Kind::Held);
    // The data is 11 + 10 + 11 = 32 bytes. After "first" and the ping's 6 bytes of head and key,
    // 15 are left: the ping's 4 and the whole third frame.
    EXPECT_EQ(buffer.Size(), std::int64_t(data.size() - Text("first").size() - 6)) << "the ping's head alone";
    // The head has already left the buffer, so the reader must remember it between calls; parsing
    // the payload as a new head would lose its place.
    EXPECT_EQ(frames.Next(buffer, mayRead).kind, Kind::Held) << "asked again";
    allowed = 2;
    EXPECT_EQ(frames.Next(buffer, mayRead).kind, Kind::Ping);
    EXPECT_EQ(frames.Next(buffer, mayRead).payload, "third");
    EXPECT_EQ(frames.Next(buffer, mayRead).kind, Kind::NeedMore);
}

TEST(ClientFrames, TextIsUtf8WithoutOverlongFormsSurrogatesOrCodePointsPastTheLast) {
    // The last three stand at the edges of what is allowed: U+10FFFF, and U+D7FF and U+E000 on
    // either side of the surrogates.
    for (const char* text : {"", "plain", "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8e\xb2", "\xf4\x8f\xbf\xbf",
                             "\xed\x9f\xbf", "\xee\x80\x80"}) {
        EXPECT_TRUE(IsUtf8(text)) << text;
    }
    // In order: a lone continuation byte, overlong forms of U+007F and U+07FF, the surrogate
    // U+D800, an overlong U+FFFF, U+110000, a lead byte past the range, a character cut short, a
    // wrong second byte, and a byte that UTF-8 does not use.
    for (const char* text : {"\x80", "\xc1\xbf", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80",
                             "\xf5\x80\x80\x80", "\xe2\x82", "\xe2\x28\xa1", "\xff"}) {
        EXPECT_FALSE(IsUtf8(text)) << testing::PrintToString(std::string(text));
    }
}

TEST(ServerFrames, AreUnmaskedWithTheShortestLength) {
    EXPECT_EQ(ServerFrame(0x1, "hi"), std::string("\x81\x02hi", 4));
    // The expected strings are given their lengths, since a plain literal would end at its first
    // zero byte. 126 is the first size to need two length bytes, and 65536 the first to need
    // eight.
    EXPECT_EQ(ServerFrame(0x1, std::string(126, 'x')).substr(0, 4), std::string("\x81\x7e\x00\x7e", 4));
    EXPECT_EQ(ServerFrame(0x2, std::string(65536, 'x')).substr(0, 10),
              std::string("\x82\x7f\x00\x00\x00\x00\x00\x01\x00\x00", 10));
    // 1002 is 0x03EA, so the payload is the two bytes 03 EA.
    EXPECT_EQ(ServerFrame(0x8, ClosePayload(1002)), std::string("\x88\x02\x03\xea", 4));
}

} // namespace
} // namespace glimmer::backend
