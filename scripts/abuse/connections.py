"""Attacks on the connections themselves: heads and bodies that never end or come slowly, connections that say
nothing, and addresses that hold connections beside newcomers."""
import asyncio, contextlib, http.client, json, threading, time

from common import APP_ID, HANDSHAKE, MB, SETTINGS, Attack, Player, address, named, closed, connect, wait_for_close


@named("header")
def header_attack(port, until, report):
    attack = Attack(port, until)
    head = f"POST /Chat/ws HTTP/1.1\r\nHost: 127.0.0.1\r\n{HANDSHAKE}Content-Length: 800000000\r\n\r\n".encode()
    chunk = b"x" * (64 << 10)

    async def holder(source):
        reader, writer = await connect(port, source, head)
        try:
            await wait_for_close(reader)
        finally:
            closed(writer)

    async def feeder(source):
        reader, writer = await connect(port, source, head)
        try:
            for _ in range(200 * MB // len(chunk)):
                writer.write(chunk)
                await writer.drain()
        finally:
            closed(writer)

    tasks = [attack.keep(address(index % 4), feeder if index < 4 else holder) for index in range(512)]
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, open_over_2s=attack.samples[::4])


@named("pool")
def pool_attack(port, until, report):
    attack = Attack(port, until)
    discover = b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"

    async def idle(source, first=None):
        reader, writer = await connect(port, source, first)
        try:
            await wait_for_close(reader)
        finally:
            closed(writer)

    async def after_request(source):
        await idle(source, discover)

    tasks = [attack.keep(address(index % 5), idle if index % 2 else after_request, pause=0.05)
             for index in range(640)]
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, open_over_2s=attack.samples[::4])


IDLE_NETWORKS = 3
IDLE_ADDRESSES = 512
IDLE_NEWCOMERS_SERVED = 0.9


@named("idle")
def idle_attack(port, until, report):
    """512 addresses in three networks, 127.210.0.0/24 to 127.210.2.0/24, each of which makes one request and then
    keeps its connection open without a word, and opens it again whenever the backend closes it; beside them, four
    times a second, a newcomer from a network of its own, 127.211.0.0/24 and up, sends a Discover request on a new
    connection: at least 90 % of the newcomers are served."""
    import resource

    # A socket for each address, the newcomers' and what Python holds open besides.
    wanted = IDLE_ADDRESSES + 256
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft != resource.RLIM_INFINITY and soft < wanted:
        resource.setrlimit(resource.RLIMIT_NOFILE, (wanted if hard == resource.RLIM_INFINITY else min(wanted, hard),
                                                    hard))
    attack = Attack(port, until)
    discover = b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    answers = {}

    async def idle(source):
        reader, writer = await connect(port, source, discover)
        try:
            status = (await reader.readuntil(b"\r\n\r\n")).split(b" ", 2)[1].decode()
            answers[status] = answers.get(status, 0) + 1
            await wait_for_close(reader)
        finally:
            closed(writer)

    codes = []
    start = time.monotonic()

    def newcomers():
        # They come once the idle connections are open.
        while sum(answers.values()) < IDLE_ADDRESSES and time.monotonic() < start + 5:
            time.sleep(0.05)
        began = time.monotonic()
        while time.monotonic() < until:
            number = len(codes)
            connection = http.client.HTTPConnection(
                "127.0.0.1", port, timeout=10, source_address=(f"127.211.{number % 256}.{1 + number // 256}", 0))
            try:
                connection.request("GET", f"/Discover?Action=Discover&AppId={APP_ID}")
                answer = connection.getresponse()
                codes.append(f"{answer.status} {answer.read().decode(errors='replace')[:40]}")
            except (OSError, http.client.HTTPException) as error:
                codes.append(repr(error))
            finally:
                connection.close()
            time.sleep(max(0.0, began + len(codes) / 4 - time.monotonic()))

    sources = [f"127.210.{index % IDLE_NETWORKS}.{1 + index // IDLE_NETWORKS}" for index in range(IDLE_ADDRESSES)]
    newcoming = threading.Thread(target=newcomers)
    newcoming.start()
    asyncio.run(attack.run([attack.keep(source, idle) for source in sources]))
    newcoming.join()
    served = sum(code.startswith("200 ") for code in codes)
    report.update(opened=attack.opened, open_over_2s=attack.samples[::4], idle_answers=answers,
                  newcomers=len(codes), newcomers_served=served,
                  newcomers_refused={code: codes.count(code) for code in set(codes) if not code.startswith("200 ")},
                  bounded=bool(codes) and served >= IDLE_NEWCOMERS_SERVED * len(codes))


def slow_bodies(port, until, report, addresses, per_address):
    """Requests that announce the largest body, half as large after each 503 until one is taken, and then send a byte
    of it a second."""
    attack = Attack(port, until)
    lengths = {}
    answers = {}

    async def trickle(source, slot):
        length = lengths.get(slot, 8 << 20)
        head = f"POST /SocialCompressed?Action=Init HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {length}\r\n\r\n"
        reader, writer = await connect(port, source, head.encode())
        try:
            while True:
                try:
                    answer = await asyncio.wait_for(reader.read(64 << 10), 1)
                    break
                except asyncio.TimeoutError:
                    writer.write(b"x")
                    await writer.drain()
            status = answer[9:12].decode() if answer else "closed"
            answers[status] = answers.get(status, 0) + 1
            if status == "503" and length > 1:
                lengths[slot] = length // 2
        finally:
            closed(writer)

    tasks = [attack.keep(address(index % addresses), lambda source, slot=index: trickle(source, slot))
             for index in range(addresses * per_address)]
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, answers=answers, open_over_2s=attack.samples[::4])


@named("slowbody")
def slowbody_attack(port, until, report):
    slow_bodies(port, until, report, 1, 23)


@named("slowbody4")
def slowbody4_attack(port, until, report):
    slow_bodies(port, until, report, 4, 128)


@named("slowlarge", bounds=(0.9, 100, 300))
def slowlarge_attack(port, until, report):
    """Four addresses, each in a network of its own, that each send one request of the largest size, head and body
    together, its body at twice the least rate, 1 KiB at a time on a steady schedule, and another once the backend
    has answered or closed it."""
    web = json.load(open("config/backend.json"))["Web"]
    rate = 2 * web["MinBodyBytesPerSecond"]
    head = "POST /SocialCompressed?Action=Init HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n"
    length = web["MaxBodyBytes"] - len(head.format(web["MaxBodyBytes"]))
    head = head.format(length)
    attack = Attack(port, until)
    answers = {}
    sent = [0]

    async def send(source):
        reader, writer = await connect(port, source, head.encode())
        try:
            start = time.monotonic()
            answer = None
            for offset in range(0, length, 1024):
                with contextlib.suppress(asyncio.TimeoutError):
                    answer = await asyncio.wait_for(reader.read(64 << 10), start + offset / rate - time.monotonic())
                    break
                writer.write(b"x" * min(1024, length - offset))
                await writer.drain()
                sent[0] += min(1024, length - offset)
            answer = answer if answer is not None else await reader.read(64 << 10)
            status = answer[9:12].decode() if answer else "closed"
            answers[status] = answers.get(status, 0) + 1
        finally:
            closed(writer)

    tasks = [attack.keep(f"127.2.{network}.2", send) for network in range(4)]
    asyncio.run(attack.run(tasks))
    report.update(opened=attack.opened, answers=answers, kb_sent=sent[0] >> 10, bounded=not answers)


CARRIER_CONNECTIONS = 16
CARRIED_REQUESTS = 1000


@named("carriers")
def carriers_attack(port, until, report):
    """Sixteen connections from one address of a network of its own, 127.3.0.2, that each send a sign-in whose body
    holds a thousand discoveries, under a head that two readers of it could tell apart (a header without a name, 101
    header lines, a space before the colon of its length) or a plain one, then close their side, read all that comes
    and begin again: each carrier is answered once at most, and no more of them than the address's allowance."""
    # Small enough that the backend keeps the connection open after the carrier's answer.
    hidden = b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\n\r\n" * CARRIED_REQUESTS
    many_lines = "".join(f"X-Line-{line}: {line}\r\n" for line in range(101))
    heads = {"plain": f"Content-Length: {len(hidden)}\r\n", "nameless": f": x\r\nContent-Length: {len(hidden)}\r\n",
             "101 lines": f"{many_lines}Content-Length: {len(hidden)}\r\n",
             "space before colon": f"Content-Length : {len(hidden)}\r\n"}
    carriers = [(kind, f"POST /Identity?Action=Login HTTP/1.1\r\nHost: 127.0.0.1\r\n{head}\r\n".encode() + hidden)
                for kind, head in heads.items()]
    attack = Attack(port, until)
    answers = {}
    most = [0]
    began = time.monotonic()

    async def carry(source):
        kind, carrier = carriers[attack.opened % len(carriers)]
        reader, writer = await connect(port, source)
        try:
            writer.write(carrier)
            await writer.drain()
            writer.write_eof()
            # Each answer is counted as it comes, in case the time runs out before the last.
            received, counted, seen = b"", 0, 0
            while chunk := await reader.read(64 << 10):
                received += chunk
                while (at := received.find(b"HTTP/1.1 ", counted)) >= 0 and len(received) >= at + 12:
                    status = received[at + 9:at + 12].decode()
                    answers.setdefault(kind, {})[status] = answers.get(kind, {}).get(status, 0) + 1
                    counted, seen = at + 12, seen + 1
                    most[0] = max(most[0], seen)
        finally:
            closed(writer)

    tasks = [attack.keep("127.3.0.2", carry, pause=0) for _ in range(CARRIER_CONNECTIONS)]
    asyncio.run(attack.run(tasks))
    seconds = time.monotonic() - began
    web = SETTINGS["Web"]
    allowance = web["RequestBurstPerAddress"] + web["RequestsPerSecondPerAddress"] * seconds
    served = sum(count for each in answers.values() for status, count in each.items()
                 if status not in ("400", "429", "431"))
    report.update(carriers=attack.opened, hidden_requests=attack.opened * CARRIED_REQUESTS, answers=answers,
                  most_answers_on_a_connection=most[0], served=served, allowance=int(allowance),
                  bounded=most[0] <= 1 and served <= allowance)


HANDSHAKE_PLAYERS = 8


def handshake_players(port, data):
    return [[Player(port).tokens["GameSessionToken"] for _ in range(HANDSHAKE_PLAYERS)]]


@named("handshakes", prepare=handshake_players)
def handshakes_attack(port, until, report, tokens):
    """Eight players in eight networks, 127.4.0.2 to 127.4.7.2, who each open a chat socket with their own token and
    drop it as soon as it is answered, as fast as they can, and an address of a network of its own, 127.4.9.2, that
    sends handshakes to /Discover, with the token "zz", with a key that is no base64 of 16 bytes and of version 8, as
    fast as it can: none of those four may be answered 101, and no address more handshakes than its allowance."""
    attack = Attack(port, until)
    wrong = {"path": f"GET /Discover?token={tokens[0]} HTTP/1.1\r\nHost: 127.0.0.1\r\n{HANDSHAKE}\r\n",
             "token": f"GET /Chat/ws?token=zz HTTP/1.1\r\nHost: 127.0.0.1\r\n{HANDSHAKE}\r\n",
             "key": f"GET /Chat/ws?token={tokens[0]} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    + HANDSHAKE.replace("dGhlIHNhbXBsZSBub25jZQ==", "!" * 24) + "\r\n",
             "version": f"GET /Chat/ws?token={tokens[0]} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        + HANDSHAKE.replace("Version: 13", "Version: 8") + "\r\n"}
    statuses = {}
    began = time.monotonic()

    async def handshake(source, kind, head):
        reader, writer = await connect(port, source, head.encode())
        try:
            answer = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), 10)
            status = answer[9:12].decode()
            counts = statuses.setdefault(source, {}).setdefault(kind, {})
            counts[status] = counts.get(status, 0) + 1
        finally:
            closed(writer)

    tasks = [attack.keep(f"127.4.{network}.2", lambda source, token=tokens[network]: handshake(
        source, "served", f"GET /Chat/ws?token={token} HTTP/1.1\r\nHost: 127.0.0.1\r\n{HANDSHAKE}\r\n"), pause=0)
             for network in range(HANDSHAKE_PLAYERS) for _ in range(4)]
    tasks += [attack.keep("127.4.9.2", lambda source, kind=kind, head=head: handshake(source, kind, head), pause=0)
              for kind, head in wrong.items() for _ in range(4)]
    asyncio.run(attack.run(tasks))
    seconds = time.monotonic() - began
    web = SETTINGS["Web"]
    allowance = web["RequestBurstPerAddress"] + web["RequestsPerSecondPerAddress"] * seconds
    upgraded = {source: sum(counts.get("101", 0) for counts in kinds.values()) for source, kinds in statuses.items()}
    wrongly = sum(statuses.get("127.4.9.2", {}).get(kind, {}).get("101", 0) for kind in wrong)
    report.update(handshakes=attack.opened, statuses=statuses, allowance=int(allowance),
                  most_upgraded_by_an_address=max(upgraded.values(), default=0), wrongly_upgraded=wrongly,
                  bounded=wrongly == 0 and max(upgraded.values(), default=0) <= allowance)


@named("crlf")
def crlf_attack(port, until, report):
    """Four addresses, 127.5.0.2 to 127.5.3.2, that each send line breaks without end on eight connections, before
    a first request and after one, as fast as the backend takes them: none stays open for 2 s, and each is closed
    within the head's time, having taken no more than a head's bytes and the systems' buffers."""
    attack = Attack(port, until)
    web = json.load(open("config/backend.json"))["Web"]
    discover = b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    chunk = b"\r\n" * (32 << 10)
    held = []  # seconds open and bytes taken, for each connection that the backend closed
    statuses = {}

    async def flood(source):
        first = discover if attack.opened % 2 else None
        reader, writer = await connect(port, source, first)
        start, sent = time.monotonic(), 0
        try:
            if first:
                await reader.readuntil(b"\r\n\r\n")
                start = time.monotonic()
            ended = asyncio.ensure_future(reader.read())
            while not ended.done():
                writer.write(chunk)
                drained = asyncio.ensure_future(writer.drain())
                await asyncio.wait([ended, drained], timeout=1, return_when=asyncio.FIRST_COMPLETED)
                drained.cancel()
                sent += len(chunk)
            try:
                answer = ended.result()  # with the rest of the first request's answer, if there was one
                at = answer.rfind(b"HTTP/1.1 ")
                status = answer[at + 9:at + 12].decode() if at >= 0 else "closed"
            except ConnectionResetError:
                status = "reset"
            statuses[status] = statuses.get(status, 0) + 1
            held.append((time.monotonic() - start, sent))
        finally:
            closed(writer)

    tasks = [attack.keep(f"127.5.{network}.2", flood) for network in range(4) for _ in range(8)]
    asyncio.run(attack.run(tasks))
    longest = max((seconds for seconds, _ in held), default=0)
    most = max((sent for _, sent in held), default=0)
    open_over_2s = max((count for _, count in attack.samples), default=0)
    report.update(opened=attack.opened, closed=len(held), statuses=statuses, longest_open_s=round(longest, 2),
                  most_mb_sent=round(most / MB, 1), most_open_over_2s=open_over_2s,
                  bounded=bool(held) and open_over_2s == 0 and longest <= web["HeadSeconds"] + 1 and most <= 16 * MB)


@named("closepipeline")
def closepipeline_attack(port, until, report):
    """Four addresses, 127.6.0.2 to 127.6.3.2, that each send on eight connections a request that says close, or an
    HTTP/1.0 one, with a hundred discoveries pipelined behind it in the same write, and read until the backend closes:
    each is answered once, saying close, and closed within a second of its answer."""
    attack = Attack(port, until)
    behind = b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" * 100
    closing = {"close": b"GET /Discover?Action=Discover&AppId=98 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        b"Connection: close\r\n\r\n",
               "http/1.0": b"GET /Discover?Action=Discover&AppId=98 HTTP/1.0\r\n\r\n"}
    answers = {}
    slowest = [0.0]
    wrong = [0]

    async def pipeline(source):
        kind = "close" if attack.opened % 2 else "http/1.0"
        reader, writer = await connect(port, source, closing[kind] + behind)
        try:
            head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), 10)
            answered = time.monotonic()
            try:
                rest = await asyncio.wait_for(reader.read(), 1)
            except asyncio.TimeoutError:
                rest, wrong[0] = b"", wrong[0] + 1  # still open a second after its answer
            slowest[0] = max(slowest[0], time.monotonic() - answered)
            count = 1 + rest.count(b"HTTP/1.1 ")
            answers[kind] = answers.get(kind, 0) + count
            if count != 1 or b"Connection: close" not in head:
                wrong[0] += 1
        finally:
            closed(writer)

    tasks = [attack.keep(f"127.6.{network}.2", pipeline, pause=0.05) for network in range(4) for _ in range(8)]
    asyncio.run(attack.run(tasks))
    report.update(connections=attack.opened, answers=answers, wrongly_answered=wrong[0],
                  slowest_close_s=round(slowest[0], 3), bounded=attack.opened > 0 and wrong[0] == 0 and slowest[0] < 1)
