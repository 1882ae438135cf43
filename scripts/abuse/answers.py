"""Attacks on what the backend has to send: readers who take their answers a byte a second, and players who read back
large saves on many connections at once, beside writers of saves who keep their rate."""
import asyncio, http.client, socket, threading, time, urllib.parse

from common import MB, Player, ask, closed, named, save_record, upload

SAVE_ID = "PlayerState-11"
SLOW_READERS = 128
SLOW_READER_CONNECTIONS = 4
LARGE_READERS = 4
SAVE_WRITERS = 4
# Each writer sends a save of this size this many times a second, and must keep nine tenths of that rate.
WRITTEN_SAVE_BYTES = 256 << 10
WRITES_PER_SECOND = 2
WRITERS_KEEP = 0.9


def players_with_saves(port, count):
    """That many guests, each of whom has written a save of 2 MiB, the largest that the backend takes, and the target
    of its address to read it back."""
    readers = []
    for _ in range(count):
        player = Player(port)
        written = upload(port, player, player.source, "GameSave", SAVE_ID, 2 * MB)
        if written != "upload 200":
            raise RuntimeError(f"a save was not taken: {written}")
        wanted = {"BlobName": "GameSave", "BlobId": SAVE_ID, "Action": "Get", "UrlRequestId": "r"}
        url = urllib.parse.urlsplit(ask(player, player.source, "/Storage", "GenerateSignedUrl",
                                        {"RequestedUrls": [wanted]})[0]["Urls"]["r"]["FullUrl"])
        readers.append((player, f"{url.path}?{url.query}"))
    return readers


def pipeline(player, target, others):
    """Two reads of the player's save and two questions for the profiles of the others, in one write."""
    read = f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode()
    requests = [read, read]
    for _ in range(2):
        path, body, headers = player.request("/SocialCompressed", "ResolveProfiles", {"PlayerIds": others})
        head = "".join(f"{name}: {value}\r\n" for name, value in headers.items())
        requests.append(f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n{head}Content-Length: {len(body)}\r\n\r\n"
                        .encode() + body)
    return b"".join(requests)


def slow_readers(port, data):
    readers = players_with_saves(port, SLOW_READERS)
    others = [player.id for player, _ in readers]
    return [[pipeline(player, target, others) for player, target in readers]]


@named("slowreaders", bounds=(0.95, 1000, 300), prepare=slow_readers)
def slowreaders_attack(port, until, report, pipelines):
    """128 players, each from a network of its own, 127.80.0.0/24 and up, each open four connections, pipeline two
    reads of their own save of 2 MiB and two questions for the others' profiles, and read what comes a byte a second,
    with a small buffer of their own; each connection that the backend closes opens again a second later."""
    slots = [(number, pipelines[number]) for number in range(len(pipelines)) for _ in range(SLOW_READER_CONNECTIONS)]
    sockets = [None] * len(slots)
    reopen = [0.0] * len(slots)
    counts = {"opened": 0, "refused": 0, "closed_by_backend": 0, "closed_before_a_byte": 0, "bytes_read": 0}
    read_any = [False] * len(slots)

    def open_slot(index):
        number, requests = slots[index]
        wire = socket.socket()
        wire.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        wire.bind((f"127.80.{number}.1", 0))
        wire.settimeout(2)
        try:
            wire.connect(("127.0.0.1", port))
            wire.sendall(requests)
        except OSError:
            wire.close()
            counts["refused"] += 1
            reopen[index] = time.monotonic() + 1
            return
        wire.setblocking(False)
        sockets[index], read_any[index] = wire, False
        counts["opened"] += 1

    while time.monotonic() < until:
        tick = time.monotonic()
        for index, wire in enumerate(sockets):
            if wire is None:
                if tick >= reopen[index]:
                    open_slot(index)
                continue
            try:
                byte = wire.recv(1)
            except BlockingIOError:
                continue
            except OSError:
                byte = b""
            if byte:
                counts["bytes_read"] += 1
                read_any[index] = True
                continue
            counts["closed_by_backend"] += 1
            counts["closed_before_a_byte"] += not read_any[index]
            wire.close()
            sockets[index], reopen[index] = None, time.monotonic() + 1
        time.sleep(max(0.0, tick + 1 - time.monotonic()))
    for wire in sockets:
        if wire is not None:
            wire.close()
    report.update(connections=len(slots), **counts)


def large_readers(port, data):
    readers = players_with_saves(port, LARGE_READERS)
    writers = []
    for _ in range(SAVE_WRITERS):
        player = Player(port)
        wanted = {"BlobName": "GameSave", "BlobId": SAVE_ID, "Action": "Post", "UrlRequestId": "w"}
        url = urllib.parse.urlsplit(ask(player, player.source, "/Storage", "GenerateSignedUrl",
                                        {"RequestedUrls": [wanted]})[0]["Urls"]["w"]["FullUrl"])
        writers.append(f"{url.path}?{url.query}")
    return [[target for _, target in readers], writers]


async def read_answer(reader):
    """The status of one answer, read whole."""
    head = await reader.readuntil(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    await reader.readexactly(length)
    return head.split(b" ", 2)[1].decode()


def write_saves(port, until, targets, outcome):
    """Writers, each from a network of its own, 127.83.0.0/24 and up, who each write their save at a steady rate."""
    lock = threading.Lock()

    def write(number, target):
        body = save_record(WRITTEN_SAVE_BYTES)
        began = time.monotonic()
        done = 0
        while time.monotonic() < until:
            start = time.monotonic()
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10,
                                                    source_address=(f"127.83.{number}.1", 0))
            try:
                connection.request("PUT", target, body)
                status = connection.getresponse().status
            except (OSError, http.client.HTTPException):
                status = "failed"
            finally:
                connection.close()
            with lock:
                outcome["writes"][str(status)] = outcome["writes"].get(str(status), 0) + 1
                outcome["seconds"].append(time.monotonic() - start)
            done += 1
            time.sleep(max(0.0, began + done / WRITES_PER_SECOND - time.monotonic()))

    threads = [threading.Thread(target=write, args=(number, target)) for number, target in enumerate(targets)]
    for thread in threads:
        thread.start()
    return threads


def large_reads(port, until, report, targets, writers, connections, once):
    """Each reader, from addresses of a network of its own, 127.81.0.0/24 and up, reads its save on that many
    connections: once on each and then again on as many new ones when all are read, or back to back on each."""
    outcome = {"writes": {}, "seconds": []}
    began = time.monotonic()
    threads = write_saves(port, until, writers, outcome)
    answers, rounds = {}, [0]

    async def read(number, slot):
        source = f"127.81.{number}.{1 + slot}"
        while time.monotonic() < until:
            writer = None
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0),
                                                               limit=4 * MB)
                while time.monotonic() < until:
                    writer.write(f"GET {targets[number]} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode())
                    status = await read_answer(reader)
                    answers[status] = answers.get(status, 0) + 1
                    if once:
                        return
            except (OSError, asyncio.IncompleteReadError, asyncio.LimitOverrunError, ValueError):
                answers["cut off"] = answers.get("cut off", 0) + 1
                await asyncio.sleep(0.2)
                if once:
                    return
            finally:
                if writer is not None:
                    closed(writer)

    async def reader(number):
        if not once:
            await asyncio.gather(*(read(number, slot) for slot in range(connections)))
            return
        while time.monotonic() < until:
            await asyncio.gather(*(read(number, slot) for slot in range(connections)))
            rounds[0] += 1

    async def run():
        tasks = [asyncio.ensure_future(reader(number)) for number in range(len(targets))]
        _, late = await asyncio.wait(tasks, timeout=until - time.monotonic() + 10)
        for task in late:
            task.cancel()

    asyncio.run(run())
    for thread in threads:
        thread.join()
    wanted = (until - began) * WRITES_PER_SECOND * len(writers)
    written = outcome["writes"].get("200", 0)
    seconds = sorted(outcome["seconds"]) or [0.0]
    report.update(reads=answers, rounds=rounds[0] if once else None, writes=outcome["writes"],
                  writes_wanted=round(wanted), write_ms_p99=round(seconds[len(seconds) * 99 // 100] * 1000),
                  bounded=written >= WRITERS_KEEP * wanted)


@named("largereads", bounds=(0.99, 250, 400), prepare=large_readers)
def largereads_attack(port, until, report, targets, writers):
    """Four players each read back their save of 2 MiB on 128 connections at once, round after round."""
    large_reads(port, until, report, targets, writers, connections=128, once=True)


@named("largereads8", bounds=(0.99, 250, 400), prepare=large_readers)
def largereads8_attack(port, until, report, targets, writers):
    """Four players each read back their save of 2 MiB on eight connections, back to back."""
    large_reads(port, until, report, targets, writers, connections=8, once=False)
