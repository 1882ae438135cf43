"""Measures a viewer's game from outside while others attack it through the backend: the game runs in a window of its
own on an X server without a graphics card, its memory is read from /proc and its frames from the times that Qt's
render loop prints of each (QSG_RENDER_TIMING), and a finger on the X server brings it to the list or the chat. See
scripts/viewer-test."""
import argparse, asyncio, http.client, json, os, re, shutil, signal, sqlite3, struct, subprocess, sys, tempfile
import threading, time, uuid, zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "abuse"))
import common  # noqa: E402
from common import Anonymous, Backend, Player, chat_command, closed, connect, read_frames, upload  # noqa: E402
from xscreen import Finger, Screen, png_chunk  # noqa: E402

# The window that the game opens at the top left of a phone's screen, which has room for it.
SCREEN = 1080, 1920
WIDTH, HEIGHT = 540, 960
# The pictures that the backend no longer takes, which an older one kept: 5600 pixels square, some 125 MB decoded.
SIDE = 5600
PICTURES = 16
POSTERS, POSTS_PER_SECOND, LINE = 10, 20, 750
FRAME = re.compile(r"Frame rendered with '(\w+)' renderloop in (\d+)ms.*?frameDelta=(\d+)")


def png(side):
    """A grey picture of that side, as small on the wire as such a picture can be."""
    row = b"\0" + b"\x80" * side
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(row * side, 9)) + png_chunk(b"IEND", b""))


class Viewer(Player):
    """The player of the game under measure, signed in from this script by the device key that its game keeps."""

    def __init__(self, port, device):
        Anonymous.__init__(self, port, "127.0.0.1")
        with open(os.path.join(device, "__identity.bin")) as file:
            identity = json.load(file)
        key = find_device_key(identity)
        answer = self.command("/Identity", "Login", {"appId": common.APP_ID, "credentials": {
            "credentialType": 1, "credentialKey": key}})["Account"]
        game = answer["gameAccounts"][0]
        self.id = game["GameAccountId"]
        self.tokens = {"UserSessionToken": answer["sessionToken"], "GameSessionToken": game["sessionToken"]}


def find_device_key(identity):
    """The device credential in the game's identity file, wherever its record keeps it."""
    found = []

    def walk(value):
        if isinstance(value, dict):
            if value.get("CredentialType") in (1, "Device") or value.get("credentialType") in (1, "Device"):
                found.append(value.get("CredentialKey") or value.get("credentialKey"))
            for inner in value.values():
                walk(inner)
        elif isinstance(value, list):
            for inner in value:
                walk(inner)

    walk(identity)
    if not found or not found[0]:
        raise RuntimeError(f"no device key in the identity file: {sorted(identity)}")
    return found[0]


class Game:
    """The game's process, its log read as it comes, and its memory sampled four times a second."""

    def __init__(self, program, device, port, display, folder):
        self.log_path = os.path.join(folder, "game.log")
        environment = {key: value for key, value in os.environ.items() if not key.startswith(("QT_", "QSG_"))}
        environment.update(DISPLAY=display, QSG_RENDER_TIMING="1",
                           QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true")
        self.process = subprocess.Popen([program, "--data-dir", device, "--backend", f"http://127.0.0.1:{port}"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment, text=True,
                                        errors="replace")
        self.frames, self.memory, self.lines = [], [], []
        self.phase = "start"
        self.lock = threading.Lock()
        threading.Thread(target=self.read, daemon=True).start()
        threading.Thread(target=self.sample, daemon=True).start()

    def read(self):
        with open(self.log_path, "w") as log:
            for line in self.process.stdout:
                log.write(line)
                if match := FRAME.search(line):
                    with self.lock:
                        self.frames.append((self.phase, int(match[2]), int(match[3]), match[1]))
                else:
                    self.lines.append(line)

    def sample(self):
        while self.process.poll() is None:
            status = {}
            try:
                with open(f"/proc/{self.process.pid}/status") as file:
                    for line in file:
                        name, _, value = line.partition(":")
                        if name in ("VmRSS", "VmHWM"):
                            status[name] = int(value.split()[0]) / 1024
            except OSError:
                return
            with self.lock:
                self.memory.append((self.phase, time.monotonic(), status.get("VmRSS", 0), status.get("VmHWM", 0)))
            time.sleep(0.25)

    def logged(self, text):
        return any(text in line for line in self.lines)

    def wait_for(self, text, seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if self.logged(text):
                return True
            if self.process.poll() is not None:
                raise RuntimeError(f"the game ended with {self.process.returncode}; see {self.log_path}")
            time.sleep(0.2)
        return False

    def rss(self):
        with self.lock:
            return self.memory[-1][2] if self.memory else 0

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def summary(self):
        """Per phase: the game's memory at its end and at its most, and its frames: how long the longest took to
        render and how long the longest wait from one frame to the next was, which takes in whatever held the main
        thread. The render loop draws only what changes, so a wait in a phase in which nothing moves is no stall; in
        the flood, lines come every few milliseconds, and the list moves with them."""
        phases = {}
        with self.lock:
            for phase, _, rss, hwm in self.memory:
                entry = phases.setdefault(phase, {"frames": 0})
                entry["rss_mb_at_end"] = round(rss)
                entry["rss_mb_most"] = max(entry.get("rss_mb_most", 0), round(rss))
                entry["hwm_mb"] = round(hwm)
            for phase, took, delta, loop in self.frames:
                entry = phases.setdefault(phase, {"frames": 0})
                entry["frames"] += 1
                entry.setdefault("_took", []).append(took)
                # The wait before a phase's first frame is the phase before it's, which may have stood still.
                if entry["frames"] > 1:
                    entry.setdefault("_delta", []).append(delta)
                entry["render_loop"] = loop
        for entry in phases.values():
            for name in ("_took", "_delta"):
                values = sorted(entry.pop(name, []))
                if values:
                    label = "frame_ms" if name == "_took" else "frame_to_frame_ms"
                    entry[f"{label}_p99"] = values[len(values) * 99 // 100]
                    entry[f"{label}_max"] = values[-1]
        return phases


class WellBehaved:
    """A player from a network of its own who asks for their matches five times a second."""

    def __init__(self, port):
        self.player = Player(port, "127.77.0.1")
        self.port, self.latencies, self.failures = port, [], []
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            start = time.perf_counter()
            try:
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10,
                                                        source_address=("127.77.0.1", 0))
                connection.request("POST", *self.player.request("/SocialCompressed", "Match", {}, "RefreshMatches"))
                answer = connection.getresponse()
                data = answer.read()
                connection.close()
                if answer.status != 200 or not json.loads(data).get("Successful"):
                    self.failures.append(f"status {answer.status}")
                else:
                    self.latencies.append(time.perf_counter() - start)
            except (OSError, http.client.HTTPException) as error:
                self.failures.append(repr(error))
            time.sleep(max(0.0, 0.2 - (time.perf_counter() - start)))

    def stop(self):
        self.running = False
        self.thread.join()
        latencies = sorted(self.latencies)
        return {"answered": len(latencies), "failed": len(self.failures),
                "p99_ms": round(latencies[len(latencies) * 99 // 100] * 1000, 1) if latencies else None}


def seed(folder, soak):
    """A player who has played past the lessons, and the backend that knows them, as the soak leaves them on disk."""
    seeded = os.path.join(folder, "seed")
    # Its first taps bring it past its start into the lobby, where its save holds what makes it no newcomer.
    result = subprocess.run([soak, "--seed", "1", "--taps", "40", "--folder", seeded], capture_output=True, text=True,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software"))
    if result.returncode != 0:
        sys.exit(f"The soak did not leave a player:\n{result.stdout[-3000:]}")
    shutil.copytree(os.path.join(seeded, "backend"), os.path.join(folder, "deployment", "data"))
    shutil.copytree(os.path.join(seeded, "devices", "phone"), os.path.join(folder, "phone"))
    return os.path.join(folder, "deployment"), os.path.join(folder, "phone")


def prepare_pictures(port):
    """Sixteen players called "Picture" who each show a picture of their own, which the store is then given in place
    of what they uploaded."""
    players = []
    for number in range(PICTURES):
        player = Player(port)
        player.command("/SocialCompressed", "UpdateScreenName", {"NewScreenName": f"Picture {number + 1:02}"})
        if not upload(port, player, player.source, "ProfilePicture", "profile_picture", 2000).endswith("200"):
            raise RuntimeError("a picture was refused")
        player.command("/SocialCompressed", "UpdateProfilePicture", {"ProfilePictureTimestamp": int(time.time())})
        players.append(player.id)
    return players


def swap_pictures(data, players):
    """What an older backend took, straight into the store while the backend is stopped."""
    picture = png(SIDE)
    with sqlite3.connect(os.path.join(data, "backend.sqlite")) as store:
        for player in players:
            store.execute("UPDATE blobs SET data = ? WHERE owner = ? AND name = 'ProfilePicture'", (picture, player))
    return len(picture)


def prepare_flood(port, viewer):
    """Ten members of an open team, which the viewer joins too."""
    founder = Player(port)
    answer = founder.command("/SocialCompressed", "Team", {
        "TeamName": f"Flood {uuid.uuid4().hex[:6]}", "MinLevel": 0, "Emblem": "Leaf", "ProgressionScore": 0,
        "MyLevel": 1, "JoinPolicy": 0}, "Create")
    team = answer["NewTeam"]["TeamId"]
    members = [(founder, answer["ChatRoom"])]
    for _ in range(POSTERS - 1):
        player = Player(port)
        members.append((player, player.join_team(team)))
    try:
        viewer.join_team(team)
    except RuntimeError:  # the soak's taps may have taken it into a team of its own
        viewer.command("/SocialCompressed", "Team", {}, "Leave")
        viewer.join_team(team)
    return [(player.tokens["GameSessionToken"], player.source, room) for player, room in members]


def flood(port, posters, seconds, report, begun):
    """Each member posts lines of 750 characters at 20 a second from their own network, and reads what comes. Once
    all are in the room, `begun` is called, and the posts begin."""
    text = ("ribbit " * 120)[:LINE - 1] + "!"

    async def enter(token, source, room):
        reader, writer = await connect(port, source, token=token)
        writer.write(chat_command("JoinRoom", room))
        return reader, writer, room

    async def post(reader, writer, room):
        reading = asyncio.ensure_future(read_frames(reader, lambda message: None))
        start, sent = time.monotonic(), 0
        try:
            while time.monotonic() - start < seconds:
                writer.write(chat_command("PostUserMessage", {"UniqueId": str(uuid.uuid4()), "Text": text,
                                                              "Room": room["RoomId"]}))
                await writer.drain()
                sent += 1
                await asyncio.sleep(max(0.0, start + sent / POSTS_PER_SECOND - time.monotonic()))
        finally:
            reading.cancel()
            closed(writer)
        return sent

    async def run():
        members = await asyncio.gather(*(enter(*poster) for poster in posters))
        await asyncio.sleep(1)
        begun()
        return await asyncio.gather(*(post(*member) for member in members))

    report["posted"] = sum(asyncio.run(run()))


def main():
    parser = argparse.ArgumentParser(prog="scripts/viewer-test")
    parser.add_argument("--attack", choices=["pictures", "flood"], required=True)
    parser.add_argument("--game", default="build/play/bin/glimmerhop")
    parser.add_argument("--backend", default="build/play/bin/glimmerhop-backend")
    parser.add_argument("--soak", default="build/dev/bin/glimmerhop-soak")
    parser.add_argument("--seconds", type=int, default=120, help="how long the flood lasts")
    parser.add_argument("--keep", help="a folder for the run, its logs and its pictures, kept afterwards")
    parser.add_argument("--profile", action="store_true",
                        help="records where the game spends its time during the attack, into perf.data of the run")
    options = parser.parse_args()
    common.PROGRAM[0] = options.backend
    common.SETTINGS = {}  # the project's own budgets: what the backend allows is what a flood may send
    folder = options.keep or tempfile.mkdtemp(prefix="viewer-test-")
    os.makedirs(folder, exist_ok=True)
    print(f"The run is kept in {folder}", flush=True)

    deployment, device = seed(folder, options.soak)
    backend = Backend(deployment)
    viewer = Viewer(backend.port, device)
    if options.attack == "pictures":
        players = prepare_pictures(backend.port)
        backend.stop()
        size = swap_pictures(os.path.join(deployment, "data"), players)
        print(f"{PICTURES} pictures of {SIDE} pixels square, {size} bytes each, are in the store", flush=True)
        backend = Backend(deployment)
    else:
        posters = prepare_flood(backend.port, viewer)

    log = open(os.path.join(folder, "xvfb.log"), "w")
    screen = Screen(*SCREEN, log)
    game = finger = None
    report = {"attack": options.attack, "game": os.path.realpath(options.game)}
    try:
        finger = Finger(screen.display)
        game = Game(options.game, device, backend.port, screen.display, folder)
        if not game.wait_for("Load sequence completed", 120):
            raise RuntimeError("the game did not load")
        settle(game, finger, folder)
        beside = WellBehaved(backend.port)
        if options.attack == "pictures":
            view_pictures(game, finger, folder)
        else:
            view_flood(game, finger, folder, backend.port, posters, options.seconds, report, options.profile)
        report["well_behaved_player"] = beside.stop()
        report["phases"] = game.summary()
        report["errors"] = sum("ERROR" in line or "[error]" in line.lower() for line in game.lines)
    finally:
        if game:
            game.stop()
        screen.stop()
        backend.stop()
    with open(os.path.join(folder, "report.json"), "w") as file:
        json.dump(report, file, indent=2)
    print(json.dumps(report, indent=2))


def picture(finger, folder, name):
    finger.picture(os.path.join(folder, f"{name}.png"), WIDTH, HEIGHT)


def settle(game, finger, folder):
    """Waits out the lobby's entrance and answers what it opened by itself: the pet's lesson with its button, and the
    prompts with the back key, as a player who came to play does."""
    game.phase = "lobby"
    time.sleep(8)
    for _ in range(8):
        finger.tap(*at(*LESSON_BUTTON))
        time.sleep(3)
    for _ in range(2):
        finger.type("\x1b")
        time.sleep(2)
    picture(finger, folder, "lobby")
    time.sleep(5)


def at(across, down):
    return int(WIDTH * across), int(HEIGHT * down)


def view_pictures(game, finger, folder):
    """Opens the search for players, looks for those called "Picture", scrolls through them and closes it again."""
    game.phase = "before"
    time.sleep(5)
    finger.tap(*at(*FRIENDS_BUTTON))
    time.sleep(4)
    picture(finger, folder, "friends-opened")
    finger.tap(*at(*FIND_BUTTON))
    time.sleep(4)
    picture(finger, folder, "find-opened")
    game.phase = "list"
    finger.tap(*at(*FIND_INPUT))
    time.sleep(1)
    finger.type("Picture")
    finger.tap(*at(*SEARCH_BUTTON))
    time.sleep(15)
    picture(finger, folder, "find-pictures")
    for _ in range(6):
        finger.drag([at(0.5, 0.8 - step * 0.05) for step in range(10)])
        time.sleep(1.5)
    for _ in range(6):
        finger.drag([at(0.5, 0.35 + step * 0.05) for step in range(10)])
        time.sleep(1.5)
    time.sleep(5)
    picture(finger, folder, "find-scrolled")
    game.phase = "closed"
    finger.type("\x1b")
    time.sleep(20)
    picture(finger, folder, "find-closed")


def view_flood(game, finger, folder, port, posters, seconds, report, profile=False):
    """Opens the team's chat, lets the members flood it, and leaves it once they stop."""
    game.phase = "before"
    finger.tap(*at(*TEAMS_TAB))
    time.sleep(5)
    finger.tap(*at(*CHAT_TAB))
    time.sleep(10)
    picture(finger, folder, "chat-opened")
    game.phase = "joining"
    flooding = threading.Thread(target=flood, args=(port, posters, seconds, report,
                                                    lambda: setattr(game, "phase", "flood")))
    flooding.start()
    recording = subprocess.Popen(["perf", "record", "-F", "499", "-g", "-p", str(game.process.pid), "-o",
                                  os.path.join(folder, "perf.data")], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL) if profile else None
    time.sleep(seconds / 2)
    picture(finger, folder, "chat-flood")
    flooding.join()
    if recording:
        recording.send_signal(signal.SIGINT)
        recording.wait()
    game.phase = "after"
    time.sleep(10)
    picture(finger, folder, "chat-after")
    game.phase = "left"
    finger.tap(*at(*HOME_TAB))
    time.sleep(20)
    picture(finger, folder, "chat-left")


# Where the lobby's buttons are, in shares of the window's width and height.
LESSON_BUTTON = (0.5, 0.347)
TEAMS_TAB = (0.655, 0.949)
CHAT_TAB = (0.81, 0.107)
HOME_TAB = (0.054, 0.949)
FRIENDS_BUTTON = (0.11, 0.825)
FIND_BUTTON = (0.694, 0.799)
FIND_INPUT = (0.417, 0.2625)
SEARCH_BUTTON = (0.811, 0.2625)

if __name__ == "__main__":
    main()
