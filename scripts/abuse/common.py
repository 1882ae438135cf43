"""What the attacks share: the backend under attack, the clients that speak to it, the registry of attacks and the
measures of the machine that they run on."""
import asyncio, contextlib, dataclasses, hashlib, http.client, json, multiprocessing, os, socket, sqlite3, subprocess
import struct, sys, threading, time, urllib.parse, uuid, zlib

KEY = json.load(open("config/development.json"))["pass_phrase"]
HOLDINGS = json.load(open("config/backend.json"))["Holdings"]
ACCOUNTS_IN_ALL = json.load(open("config/backend.json"))["NewAccountsInAll"]["Free"]
APP_ID = 98
MB = 1 << 20
# The client beside the attacks sends 50 requests a second, more than a game ever does.
SETTINGS = {"Web": {"RequestBurstPerAddress": 1000, "RequestsPerSecondPerAddress": 100,
                    "RequestBurstPerPlayer": 1000, "RequestsPerSecondPerPlayer": 100}}

# The program under attack; the runner sets it from its options.
PROGRAM = ["build/play/bin/glimmerhop-backend"]


@dataclasses.dataclass
class Spec:
    """An attack: what it runs in a process of its own, and what the well-behaved client beside it must get: the share
    of its requests answered, its p99 in ms, and the backend's MB at most. `settings` are those in which its backend
    differs, `prepare` makes what it needs of the backend before it begins (its result is handed to the attack), and
    `judge` adds to its report what the runner measured once the backend has stopped, and `then` is a check of its
    own that runs after it, in a folder of its own, true when it holds."""
    run: callable
    bounds: tuple = (1.0, 100, 300)
    settings: dict = None
    prepare: callable = None
    judge: callable = None
    then: callable = None


ATTACKS = {}
# Checks that run backends of their own, with no client beside them: each takes a folder and is true when it holds.
CHECKS = {}


def named(name, **spec):
    """Registers the function as the attack of that name."""

    def register(function):
        ATTACKS[name] = Spec(function, **spec)
        return function

    return register


def check(name):
    """Registers the function as the check of that name."""

    def register(function):
        CHECKS[name] = function
        return function

    return register

HANDSHAKE = ("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
             "Sec-WebSocket-Version: 13\r\n")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def address(number):
    return f"127.0.0.{2 + number}"


class Backend:
    def __init__(self, folder, settings=None, cores=None):
        os.makedirs(folder, exist_ok=True)
        self.port = free_port()
        self.log = open(os.path.join(folder, "backend.log"), "a")
        pinned = ["taskset", "--cpu-list", cores] if cores else []
        self.process = subprocess.Popen(
            pinned + [PROGRAM[0], "--port", str(self.port), "--data-dir", os.path.join(folder, "data"),
                      "--settings", json.dumps({**SETTINGS, **(settings or {})})],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("Listening on"):
            sys.exit(f"The backend did not start: {line!r}")
        # What it logs on its standard output goes to the log too, so that it never waits for a full pipe.
        threading.Thread(target=lambda: [self.log.write(line) for line in self.process.stdout], daemon=True).start()

    def resident_bytes(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
        return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def scheduled(self):
        """The seconds that each of the backend's threads has run and has been ready to run but waited for a CPU."""
        threads = {}
        for thread in os.listdir(f"/proc/{self.process.pid}/task"):
            with contextlib.suppress(OSError), open(f"/proc/{self.process.pid}/task/{thread}/schedstat") as stat:
                ran, waited = stat.read().split()[:2]
                threads[thread] = (int(ran) / 1e9, int(waited) / 1e9)
        return threads

    def stop(self):
        self.process.terminate()
        self.process.wait()


def accounts_in(data):
    """The accounts in the store of the backend whose data folder that is, read beside it."""
    with contextlib.closing(sqlite3.connect(f"file:{data}/backend.sqlite?mode=ro", uri=True)) as store:
        return store.execute("SELECT COUNT(*) FROM accounts").fetchone()[0]


class Anonymous:
    """A client that has not signed in."""
    commands = 0

    def __init__(self, port, source="127.0.0.1"):
        self.port, self.source = port, source

    def request(self, path, action, keys=None, sub_action=None):
        body = {"AppId": APP_ID, "Platform": "Android", "AppVersion": "1.0.000", "Language": "en-US"}
        body.update(getattr(self, "tokens", {}))
        body.update(keys or {})
        text = json.dumps(body)
        Anonymous.commands += 1
        target = f"{path}?Action={action}" + (f"&{action}Action={sub_action}" if sub_action else "")
        target += f"&__cb={os.getpid()}-{Anonymous.commands}"
        headers = {"Content-Type": "application/json",
                   "Session-Id": hashlib.md5((text + ":" + KEY).encode()).hexdigest().upper()}
        return target, text.encode(), headers

    def command(self, path, action, keys=None, sub_action=None, check=True):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30, source_address=(self.source, 0))
        try:
            connection.request("POST", *self.request(path, action, keys, sub_action))
            answer = json.loads(connection.getresponse().read())
        finally:
            connection.close()
        if check and not answer.get("Successful"):
            raise RuntimeError(f"{path} {action}: error {answer.get('ErrorCode')}")
        return answer


class Player(Anonymous):
    """A guest account, signed in through the backend's own actions. Unless it is given one, it is made from one of
    the addresses 127.1.0.1 and up, each in a network (a /24) of its own, as newcomers come, so that the guests stay
    within what one address and one network may make."""
    made = 0

    def __init__(self, port, source=None):
        Player.made += 1
        super().__init__(port, source or f"127.{1 + Player.made // 250 % 190}.{Player.made % 250}.1")
        answer = self.command("/Identity", "CreateAccount", {"appId": APP_ID, "credentials": [
            {"credentialType": 1, "credentialKey": str(uuid.uuid4())}]})["Account"]
        game = answer["gameAccounts"][0]
        self.id = game["GameAccountId"]
        self.tokens = {"UserSessionToken": answer["sessionToken"], "GameSessionToken": game["sessionToken"]}
        self.command("/SocialCompressed", "Init", {"Level": 1, "DefaultMatchmakingScores": {"DefaultMatchmaking": 1200}})

    def join_team(self, team):
        return self.command("/SocialCompressed", "Team", {"TeamId": team, "Level": 1, "ProgressionScore": 0},
                            "Join")["ChatRoom"]


def team_of(port, size, name):
    """A team of that many players, and each one's membership of its room."""
    founder = Player(port)
    answer = founder.command("/SocialCompressed", "Team", {
        "TeamName": name, "MinLevel": 0, "Emblem": "Leaf", "ProgressionScore": 0, "MyLevel": 1, "JoinPolicy": 0},
        "Create")
    members = [(founder, answer["ChatRoom"])]
    team = answer["NewTeam"]["TeamId"]
    for _ in range(size - 1):
        player = Player(port)
        members.append((player, player.join_team(team)))
    return members


def frame(text):
    """A client's text frame, masked with a key of zeros."""
    data = text.encode()
    size = len(data)
    if size < 126:
        head = bytes([0x81, 0x80 | size])
    elif size <= 0xFFFF:
        head = bytes([0x81, 0x80 | 126]) + size.to_bytes(2, "big")
    else:
        head = bytes([0x81, 0x80 | 127]) + size.to_bytes(8, "big")
    return head + b"\0\0\0\0" + data


def chat_command(kind, payload):
    return frame(json.dumps({"RequestId": str(uuid.uuid4()), "CommandType": kind, "Payload": json.dumps(payload)}))


async def connect(port, source, head=None, token=None):
    reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0), limit=4 * MB)
    if token is not None:
        writer.write(f"GET /Chat/ws?token={token} HTTP/1.1\r\nHost: 127.0.0.1\r\n{HANDSHAKE}\r\n".encode())
        answer = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), 10)
        if not answer.startswith(b"HTTP/1.1 101"):
            raise ConnectionError("the handshake was refused")
    elif head is not None:
        writer.write(head)
    return reader, writer


async def read_frames(reader, on_message):
    """Reads a chat socket's frames until it closes."""
    message = b""
    while True:
        head = await reader.readexactly(2)
        size = head[1] & 0x7F
        if size >= 126:
            size = int.from_bytes(await reader.readexactly(2 if size == 126 else 8), "big")
        data = await reader.readexactly(size)
        if head[0] & 0x0F == 8:
            return
        if head[0] & 0x0F in (0, 1):
            message += data
            if head[0] & 0x80:
                on_message(message)
                message = b""


def closed(writer):
    try:
        writer.close()
    except Exception:
        pass


class Attack:
    """Connections that the backend may close, each opened again after a pause, until the time is up."""

    def __init__(self, port, until):
        self.port, self.until = port, until
        self.opened = 0
        self.began = {}  # when each session that is under way began
        self.samples = []

    async def keep(self, source, session, pause=0.2):
        while time.monotonic() < self.until:
            self.opened += 1
            number = self.opened
            self.began[number] = time.monotonic()
            try:
                await asyncio.wait_for(session(source), max(0.1, self.until - time.monotonic()))
            except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, ConnectionError):
                pass
            finally:
                del self.began[number]
            await asyncio.sleep(pause)

    async def sample(self):
        """How many sessions have been open for more than 2 s, each second."""
        start = time.monotonic()
        while time.monotonic() < self.until:
            await asyncio.sleep(1)
            now = time.monotonic()
            self.samples.append((round(now - start), sum(now - began > 2 for began in self.began.values())))

    async def run(self, tasks):
        """Runs the sessions until the time is up, and then a few seconds more at most."""
        pending = [asyncio.ensure_future(task) for task in [self.sample(), *tasks]]
        _, late = await asyncio.wait(pending, timeout=self.until - time.monotonic() + 5)
        for task in late:
            task.cancel()


async def wait_for_close(reader):
    while await reader.read(64 << 10):
        pass


def ask(player, source, path, action, keys=None, sub_action=None):
    """A command from that address: its answer, the size of the answer's text and the seconds it took."""
    start = time.perf_counter()
    connection = http.client.HTTPConnection("127.0.0.1", player.port, timeout=30, source_address=(source, 0))
    try:
        connection.request("POST", *player.request(path, action, keys, sub_action))
        data = connection.getresponse().read()
    finally:
        connection.close()
    return json.loads(data), len(data), time.perf_counter() - start


def directory_bytes(folder):
    return sum(os.path.getsize(os.path.join(root, name)) for root, _, names in os.walk(folder) for name in names)


def blob(port, method, address, body=None):
    """The status and the body of a request to a signed storage address of this backend."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request(method, address.split(str(port), 1)[1], body)
        answer = connection.getresponse()
        return answer.status, answer.read()
    finally:
        connection.close()


def padded_png(size):
    """A grey PNG of one pixel that a comment pads to that many bytes, as large a picture as the backend takes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
    head += chunk(b"IDAT", zlib.compress(b"\0\0"))
    end = chunk(b"IEND", b"")
    comment = b"Comment\0" + b"p" * max(size - len(head) - len(end) - 20, 0)
    return head + chunk(b"tEXt", comment) + end


def save_record(size):
    """A saved record of exactly that many bytes, as the game writes it, whose state is a run of one letter: field 3 of
    its wire format and the state's length."""
    def varint(value):
        encoded = bytearray()
        while value >= 0x80:
            encoded.append(value & 0x7F | 0x80)
            value >>= 7
        encoded.append(value)
        return bytes(encoded)
    state = next(length for length in range(max(size - 11, 1), size) if length + 1 + len(varint(length)) == size)
    return b"\x1a" + varint(state) + b"s" * state


def upload(port, player, source, name, blob_id, size):
    """Asks for the address of the player's blob and writes that many bytes to it; returns what came of it."""
    wanted = {"BlobName": name, "BlobId": blob_id, "Action": "Post", "UrlRequestId": "r"}
    answer = ask(player, source, "/Storage", "GenerateSignedUrl", {"RequestedUrls": [wanted]})[0]
    if not answer.get("Successful"):
        return f"address refused {answer.get('ErrorCode')}"
    url = urllib.parse.urlsplit(answer["Urls"]["r"]["FullUrl"])
    data = {"ProfilePicture": padded_png, "GameSave": save_record}.get(name, lambda count: b"x" * count)(size)
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60, source_address=(source, 0))
    try:
        connection.request("PUT", f"{url.path}?{url.query}", data[:size])
        return f"upload {connection.getresponse().status}"
    except (OSError, http.client.HTTPException):
        return "upload failed"
    finally:
        connection.close()


class Machine:
    """How busy the machine is while an attack runs, measured beside the backend: how late a timer of our own fires,
    in a process of its own, and how long the backend's serving thread was ready to run but waited for a CPU, in all
    and in its worst second. A latency past its bound by no more than those delays is the machine's; a thread that is
    busy with the attack's work waits for nothing, so a fault of the backend's shows as ever. Memory, answers refused
    and what an attack made are never the machine's."""

    def __init__(self, backend, until):
        self.backend = backend
        self.start = time.monotonic()
        self.samples = [(self.start, backend.scheduled())]
        self.results = multiprocessing.get_context("fork").Queue()
        self.probe = multiprocessing.get_context("fork").Process(target=Machine.time_a_timer,
                                                                 args=(until, self.results))
        self.probe.start()
        self.summary = {}

    @staticmethod
    def time_a_timer(until, results):
        late = []
        while time.monotonic() < until:
            due = time.monotonic() + 0.01
            time.sleep(0.01)
            late.append(time.monotonic() - due)
        late.sort()
        results.put((late[len(late) * 99 // 100], late[-1]) if late else (0.0, 0.0))

    def sample(self):
        """Notes what the backend's threads have waited so far; called a few times a second."""
        self.samples.append((time.monotonic(), self.backend.scheduled()))

    def finish(self):
        """Once the attack is over, before the backend stops: what it measured."""
        self.sample()
        seconds = time.monotonic() - self.start
        first, last = self.samples[0][1], self.samples[-1][1]
        # The thread that ran the most serves the requests.
        serving = max(last, key=lambda thread: last[thread][0] - first.get(thread, (0, 0))[0])
        waited = [(moment, threads.get(serving, (0, 0))[1]) for moment, threads in self.samples]
        worst = max((later - earlier for (at, earlier) in waited for (then, later) in waited if 0 < then - at <= 1.0),
                    default=0.0)
        timer_p99, timer_worst = self.results.get(timeout=60)
        self.probe.join()
        ran = last[serving][0] - first.get(serving, (0, 0))[0]
        self.summary = {"backend_ran_ms_per_s": round(ran / seconds * 1000),
                        "backend_waited_for_cpu_ms_per_s": round((waited[-1][1] - waited[0][1]) / seconds * 1000),
                        "backend_waited_for_cpu_ms_in_its_worst_second": round(worst * 1000),
                        "timer_late_p99_ms": round(timer_p99 * 1000, 1),
                        "timer_late_max_ms": round(timer_worst * 1000, 1)}
        return self.summary

    def explains(self, excess_ms):
        """Whether the machine's delays explain a latency that much past its bound."""
        return 0 < excess_ms <= (self.summary["backend_waited_for_cpu_ms_in_its_worst_second"] +
                                 self.summary["timer_late_p99_ms"])
