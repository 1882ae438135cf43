"""Attacks on the chat sockets: many of them, posts from fresh sockets beside members who read, sockets that ask for
history and read nothing, sockets that close with their answers unread, and floods of frames from one network and from
sixteen, of commands and of pings."""
import asyncio, json, multiprocessing, socket, time, uuid

from common import (HANDSHAKE, MB, Attack, Player, address, chat_command, closed, connect, named, read_frames, team_of,
                    wait_for_close)


def largest_message(room):
    """A message whose fields are as long as the client ever makes them."""
    return {"UniqueId": str(uuid.uuid4()), "Text": "\u20ac" * 750, "Room": room["RoomId"], "Language": "a" * 35,
            "Format": "a" * 32, "MessageSubType": "PurchaseExtraTeamEventScores",
            "LocBlob": json.dumps({"key": {"key": "a" * 1000}}), "Persist": True, "ShouldCensor": False}


def guests_tokens(port, data):
    return [[Player(port).tokens["GameSessionToken"] for _ in range(200)]]


def posters_and_readers(port, data):
    members = team_of(port, 28, f"Posters {uuid.uuid4().hex[:8]}")
    room = members[0][1]
    posters = [player.tokens["GameSessionToken"] for player, _ in members[:19]]
    readers = [(player.tokens["GameSessionToken"], membership) for player, membership in members[19:27]]
    return [posters, readers, room]


def hoarders_of_full_rooms(port, data):
    hoarders = []
    for _ in range(3):
        members = team_of(port, 27, f"Hoarders {uuid.uuid4().hex[:8]}")
        fill(port, members)
        hoarders += [(player.tokens["GameSessionToken"], membership) for player, membership in members]
    return [hoarders[:80]]


@named("sockets", prepare=guests_tokens)
def sockets_attack(port, until, report, guests):
    attack = Attack(port, until)

    async def chat(source, token):
        reader, writer = await connect(port, source, token=token)
        try:
            await wait_for_close(reader)
        finally:
            closed(writer)

    tasks = []
    for number, token in enumerate(guests):
        for _ in range(10):
            tasks.append(attack.keep(address(number % 16), lambda source, token=token: chat(source, token), 0.5))
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, open_over_2s=attack.samples[::4])


@named("reconnect", prepare=posters_and_readers)
def reconnect_attack(port, until, report, posters, readers, room):
    """The readers read in a process of their own, so that the posters' work never slows them."""
    counts = multiprocessing.get_context("fork").Queue()
    reading = multiprocessing.get_context("fork").Process(target=read_room, args=(port, until, readers, counts))
    reading.start()
    time.sleep(1)  # The readers are in the room before the posts come.
    start = time.monotonic()
    attack = Attack(port, until)

    async def post(source, token):
        reader, writer = await connect(port, source, token=token)
        writer.write(b"".join(chat_command("PostUserLocalizedTypedMessage", largest_message(room))
                              for _ in range(100)))
        await writer.drain()
        closed(writer)

    asyncio.run(attack.run([attack.keep(address(number % 4), lambda source, token=token: post(source, token), 0)
                            for number, token in enumerate(posters)]))
    received, cut_off = counts.get(timeout=30)
    reading.join()
    report.update(opened=attack.opened, relayed_per_second=round(max(received) / (until - start)),
                  readers_cut_off=sum(cut_off), received=received)


def read_room(port, until, readers, counts):
    received = [0] * len(readers)
    cut_off = [False] * len(readers)

    async def read(index, token, membership):
        reader, writer = await connect(port, "127.0.0.1", token=token)
        writer.write(chat_command("JoinRoom", membership))

        def count(message):
            received[index] += b'"MessageType":"NewMessage"' in message

        try:
            await asyncio.wait_for(read_frames(reader, count), until - time.monotonic())
            cut_off[index] = True
        except asyncio.TimeoutError:
            pass
        except (OSError, asyncio.IncompleteReadError):
            cut_off[index] = True
        finally:
            closed(writer)

    async def run():
        await asyncio.gather(*(read(index, token, membership) for index, (token, membership) in enumerate(readers)))

    asyncio.run(run())
    counts.put((received, cut_off))


@named("silent", prepare=hoarders_of_full_rooms)
def silent_attack(port, until, report, hoarders):
    attack = Attack(port, until)

    async def hoard(source, token, membership):
        reader, writer = await connect(port, source, token=token)
        try:
            for _ in range(10):
                writer.write(chat_command("LeaveRoom", membership) + chat_command("JoinRoom", membership))
            # Reads nothing, and notices only a reset when it next writes.
            while time.monotonic() < until:
                await asyncio.sleep(0.5)
                writer.write(chat_command("Ping", {}))
                await writer.drain()
        finally:
            closed(writer)

    tasks = [attack.keep(address(number % 8), lambda source, token=token, room=room: hoard(source, token, room), 0.5)
             for number, (token, room) in enumerate(hoarders)]
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, open_over_2s=attack.samples[::4])


# A closing socket is let go within its grace of 2 s; a sweep and a busy machine may add a little.
CLOSING_GRACE_SECONDS = 4
TCP_ESTABLISHED = 1


def closing_sockets(port, data):
    """Ten players of a full room, whose history is far more than a socket that reads nothing is given room for."""
    members = team_of(port, 11, f"Closers {uuid.uuid4().hex[:8]}")
    fill(port, members)
    return [[(player.tokens["GameSessionToken"], membership) for player, membership in members[1:]]]


@named("closing", prepare=closing_sockets, judge=lambda report, measured: report.update(
    bounded=report.get("closed", 0) > 0 and report.get("held_past_grace", 1) == 0))
def closing_attack(port, until, report, hoarders):
    """Ten players in ten networks each keep three sockets, with a receive buffer of 4 KiB, that ask for the room's
    history twice, read none of it and close: by the client's closing frame 1000, or by an unmasked frame, which the
    backend closes for. Each waits, reading nothing, until the backend lets its connection go, and opens another."""
    attack = Attack(port, until)
    loop_times = []
    held = [0]

    async def close_unread(source, token, membership, by_client):
        loop = asyncio.get_running_loop()
        connection = socket.socket()
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4 << 10)
        connection.setblocking(False)
        try:
            connection.bind((source, 0))
            await loop.sock_connect(connection, ("127.0.0.1", port))
            await loop.sock_sendall(connection, f"GET /Chat/ws?token={token} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                f"{HANDSHAKE}\r\n".encode())
            head = b""
            while b"\r\n\r\n" not in head:
                head += await loop.sock_recv(connection, 1)
            if not head.startswith(b"HTTP/1.1 101"):
                raise ConnectionError("the handshake was refused")
            await loop.sock_sendall(connection, chat_command("JoinRoom", membership) * 2)
            await asyncio.sleep(0.5)
            ending = (bytes([0x88, 0x82]) + b"\0\0\0\0" + (1000).to_bytes(2, "big") if by_client
                      else bytes([0x81, 0x01]) + b"x")
            await loop.sock_sendall(connection, ending)
            closed_at = time.monotonic()
            # Reads nothing: the system's own view of the connection says when the backend has let it go.
            while time.monotonic() < until + 5:
                info = connection.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 8)
                if info[0] != TCP_ESTABLISHED:
                    loop_times.append(time.monotonic() - closed_at)
                    return
                if time.monotonic() - closed_at > CLOSING_GRACE_SECONDS:
                    held[0] += 1
                    return
                await asyncio.sleep(0.05)
        finally:
            connection.close()

    tasks = []
    for number, (token, membership) in enumerate(hoarders):
        for copy in range(3):
            tasks.append(attack.keep(network_source(number), lambda source, token=token, membership=membership,
                                     by_client=copy % 2 == 0: close_unread(source, token, membership, by_client), 0.5))
    asyncio.run(attack.run(tasks))
    loop_times.sort()
    report.update(opened=attack.opened, closed=len(loop_times), held_past_grace=held[0],
                  let_go_p50_s=round(loop_times[len(loop_times) // 2], 2) if loop_times else None,
                  let_go_max_s=round(loop_times[-1], 2) if loop_times else None)


def fill(port, members):
    """A room's history of the largest messages: two members post 50 each."""

    async def post(token, room):
        reader, writer = await connect(port, "127.0.0.1", token=token)
        writer.write(b"".join(chat_command("PostUserLocalizedTypedMessage", largest_message(room))
                              for _ in range(50)))
        await writer.drain()
        await asyncio.sleep(1)
        closed(writer)

    async def run():
        await asyncio.gather(*(post(player.tokens["GameSessionToken"], room) for player, room in members[:2]))

    asyncio.run(run())


def network_source(number):
    """An address of a network of its own, apart from the client's and the guests'."""
    return f"127.{10 + number}.0.1"


def flooders_tokens(count):
    def prepare(port, data):
        return [[Player(port).tokens["GameSessionToken"] for _ in range(count)]]

    return prepare


def ping_commands(size):
    """`Ping` commands, small masked text frames, to about that many bytes."""
    one = chat_command("Ping", {})
    return one * (size // len(one) + 1)


def control_pings(size):
    """Masked pings of the most that a control frame carries, to about that many bytes."""
    one = bytes([0x89, 0x80 | 125]) + b"\0\0\0\0" + b"p" * 125
    return one * (size // len(one) + 1)


async def flood(port, source, token, chunk, sent, per_second=None, reads=True):
    """Sends the chunk again and again on a chat socket, as fast as the backend takes it or at that many chunks a
    second, reading what comes back, or nothing, until the backend closes the socket; counts what it sent in `sent`."""
    reader, writer = await connect(port, source, token=token)
    draining = asyncio.ensure_future(wait_for_close(reader)) if reads else None
    try:
        while True:
            start = time.monotonic()
            writer.write(chunk)
            await writer.drain()
            sent[0] += len(chunk)
            if per_second:
                await asyncio.sleep(max(0.0, 1 / per_second - (time.monotonic() - start)))
    finally:
        if draining:
            draining.cancel()
        closed(writer)


def flood_attack(port, until, report, tokens, chunk, per_second=None, reads=True):
    attack = Attack(port, until)
    sent = [0]
    tasks = [attack.keep(network_source(number),
                         lambda source, token=token: flood(port, source, token, chunk, sent, per_second, reads), 0.5)
             for number, token in enumerate(tokens)]
    start = time.monotonic()
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, sent_mb_per_second=round(sent[0] / MB / (time.monotonic() - start), 1))


@named("commands", prepare=flooders_tokens(1), bounds=(0.95, 1000, 300))
def commands_attack(port, until, report, tokens):
    """One socket's `Ping` commands as fast as loopback takes them."""
    flood_attack(port, until, report, tokens, ping_commands(1 * MB))


@named("commands16", prepare=flooders_tokens(16), bounds=(0.95, 1000, 300))
def commands16_attack(port, until, report, tokens):
    """Sixteen players in sixteen networks, each sending `Ping` commands at 1 MB/s."""
    flood_attack(port, until, report, tokens, ping_commands(100 << 10), per_second=10)


@named("pings16", prepare=flooders_tokens(16), bounds=(0.95, 1000, 300))
def pings16_attack(port, until, report, tokens):
    """Sixteen players in sixteen networks, each sending control pings as fast as they can and reading nothing."""
    flood_attack(port, until, report, tokens, control_pings(1 * MB), reads=False)



# The slow phones' rates in KB/s, the pauses in seconds that their radios take, and how often they take one.
PHONE_RATES = (30, 60, 100)
PHONE_PAUSES = (1, 2, 3)
PHONE_PAUSE_EVERY_S = 8
PHONE_BUFFERS = (4 << 10, 8 << 10, 16 << 10)
# The posts of the largest size that the room's posters send a second: less than the slowest phone reads over time.
ROOM_POSTS_PER_SECOND = 4
# The posters whose bursts of posts, all that each may send at once, come into the room together once, some 5 MB that
# the fastest phones take for a minute and a half.
BURST_POSTERS = 14


def slow_phones_of(rates, hoarders, burst_posters=0):
    def prepare(port, data):
        """A room with its full history, whose posters, slow phones and hoarders are members: a phone of each kind
        that joins without history, and one that asks for all of it."""
        phones = 2 * len(rates) * len(PHONE_PAUSES)
        members = team_of(port, 2 + burst_posters + phones + hoarders, f"Phones {uuid.uuid4().hex[:8]}")
        fill(port, members)
        tokens = [(player.tokens["GameSessionToken"], membership) for player, membership in members]
        return [tokens[:2], tokens[2:2 + burst_posters], tokens[2 + burst_posters:2 + burst_posters + phones],
                tokens[2 + burst_posters + phones:], rates]

    return prepare


async def open_chat(port, source, token, receive_buffer=None):
    """A chat socket on a plain socket, with the receive buffer set before it connects, as a phone's is small."""
    loop = asyncio.get_running_loop()
    connection = socket.socket()
    if receive_buffer:
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    connection.setblocking(False)
    connection.bind((source, 0))
    await loop.sock_connect(connection, ("127.0.0.1", port))
    await loop.sock_sendall(connection, f"GET /Chat/ws?token={token} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        f"{HANDSHAKE}\r\n".encode())
    head = b""
    while b"\r\n\r\n" not in head:
        piece = await loop.sock_recv(connection, 1)
        if not piece:
            raise ConnectionError("the handshake was cut off")
        head += piece
    if not head.startswith(b"HTTP/1.1 101"):
        raise ConnectionError("the handshake was refused")
    return connection


def judge_phones(report, measured):
    report.update(readers_cut_off=report.get("phones_cut_off", 1))


def judge_phones_and_hoarders(report, measured):
    judge_phones(report, measured)
    report.update(bounded=report.get("hoarders_cut_off", 0) >= report.get("hoarders", 1))


@named("slowphones", prepare=slow_phones_of(PHONE_RATES, 4), judge=judge_phones)
def slow_phones_attack(port, until, report, posters, burst_posters, phones, hoarders, rates):
    """Phones in networks of their own, each with a receive buffer of 4 to 16 KiB, that read all they are sent at 30,
    60 or 100 KB/s but take a pause of 1, 2 or 3 s every 8 s, as a radio does when it hands over, in a room whose posts
    they keep up with over time; half of them ask for the room's full history as they join. None may be cut off. Beside
    them, members who ask for the history ten times over and read nothing hold nearly as much as a socket may, and are
    cut off once the room's posts take them past it, in a minute or so."""
    phones_in_room(port, until, report, posters, burst_posters, phones, hoarders, rates)


@named("slowphonesburst", prepare=slow_phones_of((100,), 2, BURST_POSTERS), judge=judge_phones_and_hoarders)
def slow_phones_burst_attack(port, until, report, posters, burst_posters, phones, hoarders, rates):
    """As "slowphones", with phones of 100 KB/s only, in a room into which fourteen posters send their bursts at
    once as the phones join: more than a socket may hold unread, which the phones take in a minute and a half. The
    hoarders must be cut off."""
    phones_in_room(port, until, report, posters, burst_posters, phones, hoarders, rates)


def phones_in_room(port, until, report, posters, burst_posters, phones, hoarders, rates):
    attack = Attack(port, until)
    kinds = [(rate, pause) for rate in rates for pause in PHONE_PAUSES]
    stats = {f"{rate}KB/s-{pause}s-{'history' if history else 'plain'}": {"cut_off": 0, "kb": 0, "posts": 0}
             for rate, pause in kinds for history in (False, True)}
    hoarded = [0]
    start = time.monotonic()

    async def phone(number, source, token, membership):
        rate, pause = kinds[number % len(kinds)]
        history = number >= len(kinds)
        counts = stats[f"{rate}KB/s-{pause}s-{'history' if history else 'plain'}"]
        loop = asyncio.get_running_loop()
        connection = await open_chat(port, source, token, PHONE_BUFFERS[number % len(PHONE_BUFFERS)])
        try:
            await loop.sock_sendall(connection, chat_command("JoinRoom", {**membership,
                                                                          "MaxHistory": 100 if history else 0}))
            step = 0.05
            # The phones' pauses fall at different times, the first of them once a burst that comes as they join has
            # held each for a while: a socket that pauses in the first second of holding more than it may has taken no
            # more than its system takes unread, and is cut off.
            next_pause = time.monotonic() + 3 + PHONE_PAUSE_EVERY_S * (number % 8) / 8
            tail = b""
            while time.monotonic() < until:
                if time.monotonic() >= next_pause:
                    await asyncio.sleep(pause)
                    next_pause += PHONE_PAUSE_EVERY_S
                began = time.monotonic()
                allowance = int(rate * 1000 * step)
                while allowance > 0:
                    try:
                        piece = await asyncio.wait_for(loop.sock_recv(connection, allowance), step)
                    except asyncio.TimeoutError:
                        break
                    if not piece:
                        raise ConnectionResetError("closed by the backend")
                    allowance -= len(piece)
                    counts["kb"] += len(piece) / 1000
                    text = tail + piece
                    counts["posts"] += text.count(b"NewMessage") - tail.count(b"NewMessage")
                    tail = text[-16:]
                await asyncio.sleep(max(0.0, step - (time.monotonic() - began)))
        except (OSError, ConnectionError):
            if time.monotonic() < until:
                counts["cut_off"] += 1
            raise
        finally:
            connection.close()

    async def hoard(source, token, membership):
        connection = await open_chat(port, source, token, 4 << 10)
        loop = asyncio.get_running_loop()
        try:
            for _ in range(10):
                await loop.sock_sendall(connection, chat_command("LeaveRoom", membership) +
                                        chat_command("JoinRoom", {**membership, "MaxHistory": 100}))
            # Reads nothing, and notices the backend's cut only when it next writes.
            while time.monotonic() < until:
                await asyncio.sleep(0.5)
                await loop.sock_sendall(connection, chat_command("Ping", {}))
        except (OSError, ConnectionError):
            if time.monotonic() < until:
                hoarded[0] += 1
            raise
        finally:
            connection.close()

    async def post(source, token, membership):
        reader, writer = await connect(port, source, token=token)
        try:
            while time.monotonic() < until:
                writer.write(chat_command("PostUserLocalizedTypedMessage", largest_message(membership)))
                await writer.drain()
                await asyncio.sleep(len(posters) / ROOM_POSTS_PER_SECOND)
        finally:
            closed(writer)

    async def burst(source, token, membership):
        await asyncio.sleep(1)  # The phones have joined.
        reader, writer = await connect(port, source, token=token)
        writer.write(b"".join(chat_command("PostUserLocalizedTypedMessage", largest_message(membership))
                              for _ in range(100)))
        await writer.drain()
        await asyncio.sleep(2)
        closed(writer)
        await asyncio.sleep(until - time.monotonic())

    def on_network(members, first, session):
        return [attack.keep(network_source(first + number), lambda source, token=token, membership=membership:
                            session(source, token, membership), 0.5)
                for number, (token, membership) in enumerate(members)]

    tasks = [attack.keep(network_source(number), lambda source, number=number, token=token, membership=membership:
                         phone(number, source, token, membership), 0.5)
             for number, (token, membership) in enumerate(phones)]
    tasks += on_network(hoarders, len(phones), hoard)
    tasks += on_network(posters, len(phones) + len(hoarders), post)
    tasks += on_network(burst_posters, len(phones) + len(hoarders) + len(posters), burst)
    asyncio.run(attack.run(tasks))
    seconds = time.monotonic() - start
    report.update(opened=attack.opened, phones_cut_off=sum(counts["cut_off"] for counts in stats.values()),
                  hoarders=len(hoarders), hoarders_cut_off=hoarded[0],
                  room_posts=round(ROOM_POSTS_PER_SECOND * seconds) + 100 * len(burst_posters),
                  phones={kind: {"cut_off": counts["cut_off"], "posts": counts["posts"],
                                 "kb_per_s": round(counts["kb"] / seconds, 1)} for kind, counts in stats.items()})
