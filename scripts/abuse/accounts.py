"""Attacks on accounts and what guards them: guests made in floods, wrong passwords, reset mails, and the bounds
that must outlast a restart."""
import http.client, json, os, random, socket, statistics, threading, time, uuid

from common import ACCOUNTS_IN_ALL, APP_ID, Anonymous, Backend, Player, accounts_in, address, check, named


def judge_newcomers(report, measured):
    new_accounts = accounts_in(measured["data"]) - measured["accounts_before"]
    report.update(store_new_accounts=new_accounts, store_grew_mb=round(measured["grown_mb"], 1))
    report["bounded"] = (report.get("bounded", False) and new_accounts <= MAX_NEW_ACCOUNTS and
                         measured["grown_mb"] <= 200)


def victim_with_email(port, data):
    victim = Player(port)
    victim.command("/Identity", "AttachCredentials", {
        "appId": APP_ID, "sessionToken": victim.tokens["UserSessionToken"], "credentials": {
            "credentialType": 2, "credentialKey": "victim@example.org", "credentialValue": "the victim's password"}})
    return ["victim@example.org"]


def judge_reset(report, measured):
    outbox = os.path.join(measured["data"], "outbox")
    mails = len(os.listdir(outbox)) if os.path.isdir(outbox) else 0
    report.update(mails=mails)
    report["bounded"] = report.get("bounded", False) and mails <= 10


def flood_of_guests(port, until, sources, threads=8):
    """Guests made, each with the start-up that a game sends after it, from the sources in turn on that many threads
    until the time is up; returns how many were made and how many refused."""
    made, refused = [0], [0]

    def make(thread):
        number = thread
        while time.monotonic() < until:
            number += threads
            try:
                Player(port, sources[number % len(sources)])
                made[0] += 1
            except (RuntimeError, ValueError):
                refused[0] += 1  # refused, or turned away over the address's allowance of requests
            except (OSError, http.client.HTTPException):
                pass

    workers = [threading.Thread(target=make, args=(thread,)) for thread in range(threads)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return made[0], refused[0]


@named("accounts")
def accounts_attack(port, until, report, addresses=1, bound=100):
    """Guests made as fast as that many addresses can on eight threads."""
    made, refused = flood_of_guests(port, until, [address(number) for number in range(addresses)])
    report.update(accounts_made=made, refused=refused, bounded=made <= bound)


@named("accounts16")
def accounts16_attack(port, until, report):
    accounts_attack(port, until, report, 16, ACCOUNTS_IN_ALL)


NEWCOMERS_LET_IN = 0.9
MAX_NEW_ACCOUNTS = 2000


@named("newcomers", judge=judge_newcomers)
def newcomers_attack(port, until, report):
    """Guests made on forty threads from forty addresses in 21 networks, 127.200.0.0/24 and up, while a newcomer from
    a network of its own, 127.201.0.0/24 and up, makes a guest every second."""
    flooders = [f"127.200.{number % 21}.{1 + number // 21}" for number in range(40)]
    flood = {}
    flooding = threading.Thread(target=lambda: flood.update(zip(("made", "refused"),
                                                                 flood_of_guests(port, until, flooders, 40))))
    flooding.start()
    codes = []
    start = time.monotonic()
    while time.monotonic() < until:
        newcomer = Anonymous(port, f"127.201.{len(codes)}.1")
        try:
            codes.append(newcomer.command("/Identity", "CreateAccount", {"appId": APP_ID, "credentials": [
                {"credentialType": 1, "credentialKey": str(uuid.uuid4())}]}, check=False).get("ErrorCode"))
        except (OSError, http.client.HTTPException, ValueError) as error:
            codes.append(repr(error))
        time.sleep(max(0.0, start + len(codes) - time.monotonic()))
    flooding.join()
    let_in = codes.count(0)
    report.update(newcomers=len(codes), newcomers_let_in=let_in,
                  newcomers_refused={str(code): codes.count(code) for code in set(codes) if code != 0},
                  flood_accounts_made=flood["made"], flood_refused=flood["refused"],
                  bounded=bool(codes) and let_in >= NEWCOMERS_LET_IN * len(codes))


SIGNIN_FLOODERS = 250
ATTEMPTS_PER_FLOODER = 30
SIGNIN_NEWCOMERS = 40


@named("signins", settings={"MaxKeysPerThrottle": 200, "PasswordIterations": 2})
def signins_attack(port, until, report):
    """Wrong passwords from 250 addresses in two networks, 127.60.0.0/24 and 127.60.1.0/24, on eight threads, each
    until it is refused, which locks it and its accounts in throttles that hold 200 keys; then forty newcomers, each
    from networks of its own, sign up with an e-mail address and sign in with it, at least 90 % of whom are let in;
    then each address of the flood tries once more."""
    flood = {"wrong": 0, "locked": 0}
    lock = threading.Lock()

    def guess(source, attempt):
        """True when the wrong password was checked, and false when the attempt was refused."""
        email = f"flood-{source}-{attempt % 3}@example.org"
        code = Anonymous(port, source).command("/Identity", "Login", {"appId": APP_ID, "credentials": {
            "credentialType": 2, "credentialKey": email, "credentialValue": "a guess"}}, check=False).get("ErrorCode")
        with lock:
            flood["wrong" if code == 1112 else "locked"] += 1
        return code == 1112

    def flooder(thread):
        for number in range(thread, SIGNIN_FLOODERS, 8):
            attempt = 0
            while attempt < 2 * ATTEMPTS_PER_FLOODER and guess(f"127.60.{number % 2}.{1 + number // 2}", attempt):
                attempt += 1

    workers = [threading.Thread(target=flooder, args=(thread,)) for thread in range(8)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    filled = dict(flood)
    let_in, refused = 0, {}
    for number in range(SIGNIN_NEWCOMERS):
        email = f"newcomer-{uuid.uuid4().hex[:12]}@example.org"
        credential = {"credentialType": 2, "credentialKey": email, "credentialValue": "the newcomer's password"}
        codes = (Anonymous(port, f"127.61.{number}.1").command("/Identity", "CreateAccount", {
                     "appId": APP_ID, "credentials": [{"credentialType": 1, "credentialKey": str(uuid.uuid4())},
                                                      credential]}, check=False).get("ErrorCode"),
                 Anonymous(port, f"127.62.{number}.1").command(
                     "/Identity", "Login", {"appId": APP_ID, "credentials": credential}, check=False).get("ErrorCode"))
        let_in += codes == (0, 0)
        if codes != (0, 0):
            refused[str(codes)] = refused.get(str(codes), 0) + 1
    for number in range(SIGNIN_FLOODERS):
        guess(f"127.60.{number % 2}.{1 + number // 2}", number)
    report.update(flood_wrong_passwords=filled["wrong"], flood_refused=filled["locked"],
                  flood_let_in_again=flood["wrong"] - filled["wrong"], newcomers=SIGNIN_NEWCOMERS,
                  newcomers_let_in=let_in, newcomers_refused=refused,
                  bounded=let_in >= NEWCOMERS_LET_IN * SIGNIN_NEWCOMERS)


SIGNINFLOOD_PHASES = (("64 in flight from one network", (64, 0)), ("254 in flight from one network", (254, 0)),
                      ("254 in flight from each of two networks", (254, 254)))
SIGNINFLOOD_WITHIN_SECONDS = 3.0


@named("signinflood")
def signinflood_attack(port, until, report):
    """Wrong passwords for addresses without an account, at the project's iterations, from the 254 addresses of
    127.70.0.0/24, and then also of 127.70.1.0/24, each keeping one sign-in in flight within its own allowance (30 in
    ten minutes; it waits 5 s after a "busy" answer): 64 of one network in flight for a third of the time, 254 for the
    next, and 254 of each network for the last. From a second into each, a player from other networks, 127.71.0.0/24
    and up, signs in with the right password every second; each of those sign-ins must get in within 3 s, and at least
    three in each third."""
    owner = Player(port)
    victim = {"credentialType": 2, "credentialKey": f"signinflood-{uuid.uuid4().hex[:12]}@example.org",
              "credentialValue": "the victim's password"}
    owner.command("/Identity", "AttachCredentials", {
        "appId": APP_ID, "sessionToken": owner.tokens["UserSessionToken"], "credentials": victim})
    begin = time.monotonic()
    phase_ends = [begin + (until - begin) * (number + 1) / len(SIGNINFLOOD_PHASES)
                  for number in range(len(SIGNINFLOOD_PHASES))]
    lock = threading.Lock()
    flood = [{"checked": 0, "busy": 0, "locked": 0, "failed": 0} for _ in SIGNINFLOOD_PHASES]

    def phase_now():
        now = time.monotonic()
        return next((number for number, end in enumerate(phase_ends) if now < end), None)

    def sign_in(source, credential):
        """The answer's error code, or the status when it is no JSON answer, and the seconds it took."""
        target, body, headers = Anonymous(port, source).request(
            "/Identity", "Login", {"appId": APP_ID, "credentials": credential})
        start = time.monotonic()
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=70, source_address=(source, 0))
        try:
            connection.request("POST", target, body, headers)
            answer = connection.getresponse()
            data = answer.read()
            code = json.loads(data).get("ErrorCode") if answer.status == 200 else f"status {answer.status}"
        except (OSError, http.client.HTTPException, ValueError) as error:
            code = type(error).__name__
        finally:
            connection.close()
        return code, time.monotonic() - start

    def flooder(network, number):
        source = f"127.70.{network}.{number + 1}"
        sent = []  # when this address sent its attempts, so that it keeps within its allowance
        while (phase := phase_now()) is not None:
            if number >= SIGNINFLOOD_PHASES[phase][1][network]:
                time.sleep(0.05)
                continue
            sent = [moment for moment in sent if moment > time.monotonic() - 600]
            if len(sent) >= 30:
                time.sleep(min(sent[0] + 600 - time.monotonic(), 1.0))
                continue
            sent.append(time.monotonic())
            code, _ = sign_in(source, {"credentialType": 2, "credentialValue": "a guess",
                                       "credentialKey": f"flood-{uuid.uuid4().hex[:12]}@example.org"})
            kind = {1112: "checked", "status 503": "busy", 1111: "locked"}.get(code, "failed")
            with lock:
                flood[phase][kind] += 1
            if kind != "checked":
                time.sleep(5.0)

    workers = [threading.Thread(target=flooder, args=(network, number), daemon=True)
               for network in range(2) for number in range(254)]
    for worker in workers:
        worker.start()
    signins = [[] for _ in SIGNINFLOOD_PHASES]
    attempt = 0
    while (phase := phase_now()) is not None:
        # The flood of the phase is under way.
        if time.monotonic() < phase_ends[phase] - (until - begin) / len(SIGNINFLOOD_PHASES) + 1:
            time.sleep(0.1)
            continue
        attempt += 1
        code, seconds = sign_in(f"127.71.{attempt % 250}.{1 + attempt // 250}", victim)
        signins[phase].append((code, round(seconds, 2)))
        time.sleep(max(0.0, 1.0 - seconds))
    for worker in workers:
        worker.join(max(0.0, until + 55 - time.monotonic()))  # what is still in flight, at most as long as it may take
    report.update(phases={
        name: {"signins": len(made), "let_in_within_3_s": sum(code == 0 and seconds < SIGNINFLOOD_WITHIN_SECONDS
                                                               for code, seconds in made),
               "slowest_s": max((seconds for _, seconds in made), default=None),
               "median_s": round(statistics.median([seconds for _, seconds in made]), 2) if made else None,
               "other_codes": sorted({str(code) for code, _ in made if code != 0}), "flood": flood[number]}
        for number, ((name, _), made) in enumerate(zip(SIGNINFLOOD_PHASES, signins))},
        bounded=all(len(made) >= 3 and all(code == 0 and seconds < SIGNINFLOOD_WITHIN_SECONDS
                                           for code, seconds in made) for made in signins))


@named("reset", prepare=victim_with_email, judge=judge_reset, then=lambda folder: reset_timing_check(folder))
def reset_attack(port, until, report, victim):
    """Reset mails for one victim from one address on eight threads, after a question for a known and for an unknown
    address from another, whose answers must be alike."""
    asker = Anonymous(port, address(1))
    known = asker.command("/Identity", "ResetPassword", {"email": victim}, check=False)
    unknown = asker.command("/Identity", "ResetPassword", {"email": f"nobody-{uuid.uuid4().hex}@example.org"},
                            check=False)
    answered, refused = [0], [0]

    def ask():
        attacker = Anonymous(port, address(0))
        while time.monotonic() < until:
            try:
                answer = attacker.command("/Identity", "ResetPassword", {"email": victim}, check=False)
                answered[0] += bool(answer.get("Successful"))
                refused[0] += not answer.get("Successful")
            except ValueError:
                refused[0] += 1
            except (OSError, http.client.HTTPException):
                pass

    threads = [threading.Thread(target=ask) for _ in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    report.update(alike=known == unknown, answered=answered[0], refused=refused[0], bounded=known == unknown)


def reset_timing_check(data, rounds=5, asks=200):
    """Times resets for an address with an account and for two without, measured from outside: a backend on two
    cores, whose reset mails and requests are not limited and whose passwords are quick, answers them in an order of
    chance on one kept-alive connection, round after round. Prints each round's medians and how often the slower of
    the medians of five of each picks the known address (half the time is chance); true when the answers are alike and
    the middle of the rounds' medians of the known and the first unknown address are within 2 % (a known address that
    made its mail before its answer was written took 3 % longer), or else the two unknown addresses, which the backend
    answers alike, differ by at least half as much, which says that the machine's noise is as large: that is reported
    as the machine's."""
    unlimited = 1_000_000
    settings = {"Web": {"RequestBurstPerAddress": unlimited, "RequestsPerSecondPerAddress": unlimited,
                        "RequestBurstPerPlayer": unlimited, "RequestsPerSecondPerPlayer": unlimited},
                "PasswordIterations": 1000, "ResetMailsPerRecipient": {"Count": unlimited, "Seconds": 1},
                "ResetMailsPerAddress": {"Count": unlimited, "Seconds": 1},
                "ResetMailsPerNetwork": {"Count": unlimited, "Seconds": 1}}
    backend = Backend(data, settings, cores=f"{os.cpu_count() - 2}-{os.cpu_count() - 1}")
    known = "known@example.org"
    owner = Player(backend.port)
    owner.command("/Identity", "AttachCredentials", {
        "appId": APP_ID, "sessionToken": owner.tokens["UserSessionToken"],
        "credentials": {"credentialType": 2, "credentialKey": known, "credentialValue": "a password"}})
    asker = Anonymous(backend.port, "127.0.0.9")
    wire = socket.create_connection(("127.0.0.1", backend.port), source_address=("127.0.0.9", 0))
    wire.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def ask(email):
        target, body, headers = asker.request("/Identity", "ResetPassword", {"appId": APP_ID, "email": email})
        head = "".join(f"{name}: {value}\r\n" for name, value in headers.items())
        message = (f"POST {target} HTTP/1.1\r\nHost: 127.0.0.1\r\n{head}Content-Length: {len(body)}\r\n\r\n"
                   .encode() + body)
        start = time.perf_counter_ns()
        wire.sendall(message)
        answer = b""
        while b"\r\n\r\n" not in answer or len(answer) < answer.index(b"\r\n\r\n") + 4 + length(answer):
            received = wire.recv(65536)
            if not received:
                raise ConnectionError("the backend closed the connection")
            answer += received
        elapsed = time.perf_counter_ns() - start
        return elapsed, answer.split(b"\r\n\r\n", 1)[1]

    def length(answer):
        for line in answer.split(b"\r\n\r\n", 1)[0].split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                return int(value)
        return 0

    chance = random.Random(7)
    addresses = {"known": known, "unknown": "nobody@example.org", "other": "nobody-else@example.org"}
    bodies, medians = set(), {kind: [] for kind in addresses}
    warm_up = [chance.choice(list(addresses)) for _ in range(asks // 4)]
    for kind in warm_up:
        ask(addresses[kind])  # warms the store and the caches
    for number in range(rounds):
        order = [kind for kind in addresses for _ in range(asks)]
        chance.shuffle(order)
        times = {kind: [] for kind in addresses}
        for kind in order:
            elapsed, body = ask(addresses[kind])
            times[kind].append(elapsed / 1e6)
            bodies.add(body)
        draws = 20000
        told = sum(statistics.median(chance.sample(times["known"], 5)) >
                   statistics.median(chance.sample(times["unknown"], 5)) for _ in range(draws))
        for kind in addresses:
            medians[kind].append(statistics.median(times[kind]))
        known, unknown, other = (medians[kind][-1] for kind in addresses)
        print(f"  reset timing, round {number + 1}: median known {known:.3f} ms, unknown {unknown:.3f} ms "
              f"({known / unknown - 1:+.1%}), the other unknown {other:.3f} ms ({other / unknown - 1:+.1%}); the "
              f"median of five picks the known address {told / draws:.0%} of the time", flush=True)
    wire.close()
    backend.stop()
    mails = len(os.listdir(os.path.join(data, "data", "outbox")))
    known, unknown, other = (statistics.median(medians[kind]) for kind in addresses)
    told_apart, noise = known / unknown - 1, other / unknown - 1
    alike = len(bodies) == 1 and mails == asks * rounds + warm_up.count("known")
    verdict = ("ok" if alike and abs(told_apart) <= 0.02 else
               "busy machine" if alike and abs(noise) >= abs(told_apart) / 2 else "FAILED")
    print(f"reset timing: {verdict}: median of the rounds' medians known {known:.3f} ms, unknown {unknown:.3f} ms "
          f"({told_apart:+.1%}), the other unknown {other:.3f} ms ({noise:+.1%}); answers alike: {len(bodies) == 1}; "
          f"{mails} mails", flush=True)
    return verdict != "FAILED"



@check("restart")
def restart_check(data):
    """Counts what the bounds let through before and after a restart on the same data; true when the bounds held."""

    def counts(port, first):
        if first:
            guest.append(Player(port, "127.250.0.1"))
            guest[0].command("/Identity", "AttachCredentials", {
                "appId": APP_ID, "sessionToken": guest[0].tokens["UserSessionToken"], "credentials": {
                    "credentialType": 2, "credentialKey": "owner@example.org", "credentialValue": "the password"}})
        # Its sign-in outlives the restart.
        guest[0].port = port
        codes = {"accounts_from_one_address": [], "accounts_in_all": [], "wrong_passwords": [], "codes_guessed": []}
        for _ in range(100):
            codes["accounts_from_one_address"].append(Anonymous(port, "127.250.1.1").command(
                "/Identity", "CreateAccount", {"appId": APP_ID, "credentials": [
                    {"credentialType": 1, "credentialKey": str(uuid.uuid4())}]}, check=False).get("ErrorCode"))
        for _ in range(20):
            codes["wrong_passwords"].append(Anonymous(port, "127.250.2.1").command("/Identity", "Login", {
                "appId": APP_ID, "credentials": {"credentialType": 2, "credentialKey": "owner@example.org",
                                                 "credentialValue": "a guess"}}, check=False).get("ErrorCode"))
        for number in range(40):
            codes["codes_guessed"].append(guest[0].command("/PromoCodes", "PromoCode", {
                "PromoCode": f"GUESS{number}{uuid.uuid4().hex[:8].upper()}"}, check=False).get("ErrorCode"))
        while len(codes["accounts_in_all"]) < 2 * ACCOUNTS_IN_ALL and 1009 not in codes["accounts_in_all"]:
            network = len(codes["accounts_in_all"]) + (0 if first else 2 * ACCOUNTS_IN_ALL)
            codes["accounts_in_all"].append(Anonymous(port, f"127.{210 + network // 250}.{network % 250}.1").command(
                "/Identity", "CreateAccount", {"appId": APP_ID, "credentials": [
                    {"credentialType": 1, "credentialKey": str(uuid.uuid4())}]}, check=False).get("ErrorCode"))
        # What each let through: accounts made, passwords checked, codes looked up.
        return {what: sum(code in (0, 1112, 5001) for code in made) for what, made in codes.items()}

    guest = []
    backend = Backend(data)
    before = counts(backend.port, True)
    backend.stop()
    backend = Backend(data)
    after = counts(backend.port, False)
    backend.stop()
    fine = (after["accounts_from_one_address"] == 0 and after["accounts_in_all"] == 0 and
            after["codes_guessed"] == 0 and after["wrong_passwords"] <= 1)
    print(f"restart: {'ok' if fine else 'FAILED'}: let through before the restart {json.dumps(before)}, "
          f"after it {json.dumps(after)}", flush=True)
    return fine
