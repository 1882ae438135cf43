"""Runs the attacks one after another, each on a backend of its own, with the well-behaved client beside it, and says of
each whether the client was served within its bounds. See scripts/abuse-test for what each attack does."""
import argparse, http.client, json, multiprocessing, os, sys, tempfile, threading, time

import common
from common import ATTACKS, CHECKS, MB, Backend, Machine, Player, accounts_in, directory_bytes, named

# Each family of attacks registers its own when it is read.
import accounts, answers, chat, connections, play, storage  # noqa: F401

# The order in which all of them run when none is named.
ORDER = ["header", "pool", "carriers", "sockets", "reconnect", "silent", "closing", "slowphones", "slowphonesburst", "commands", "commands16", "pings16", "slowbody", "slowbody4", "slowlarge", "accounts",
         "accounts16", "newcomers", "signins", "signinflood", "restart", "reset", "botmatches", "challenges",
         "storage", "storagefull", "profiles", "links", "idle", "slowreaders", "largereads", "largereads8", "handshakes", "crlf", "closepipeline"]


@named("none")
def none_attack(port, until, report):
    time.sleep(max(0.0, until - time.monotonic()))


assert sorted(ORDER + ["none"]) == sorted([*ATTACKS, *CHECKS]), "every attack has its place in the order"


def attacker(name, port, until, setup, results):
    report = {}
    try:
        ATTACKS[name].run(port, until, report, *setup)
    except Exception as error:
        report["error"] = repr(error)
    results.put(report)


def well_behaved(port, player, until):
    """Asks for the player's matches on a new connection every 20 ms; returns the latencies and the failures."""
    latencies, failures = [], []
    while time.monotonic() < until:
        start = time.perf_counter()
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10, source_address=("127.0.0.1", 0))
            connection.request("POST", *player.request("/SocialCompressed", "Match", {}, "RefreshMatches"))
            answer = connection.getresponse()
            data = answer.read()
            connection.close()
            if answer.status != 200 or not json.loads(data).get("Successful"):
                failures.append(f"status {answer.status}")
            else:
                latencies.append(time.perf_counter() - start)
        except (OSError, http.client.HTTPException) as error:
            failures.append(repr(error))
        time.sleep(max(0.0, 0.02 - (time.perf_counter() - start)))
    return latencies, failures


def run_attack(name, folder, seconds):
    """Runs one attack with the client beside it; returns "ok", "FAILED" or "busy machine"."""
    spec = ATTACKS[name]
    data = os.path.join(folder, name, "data")
    backend = Backend(os.path.join(folder, name), spec.settings)
    setup = spec.prepare(backend.port, data) if spec.prepare else []
    player = Player(backend.port)
    idle_bytes = backend.resident_bytes()
    cpu_before = backend.cpu_seconds()
    data_before = directory_bytes(data)
    accounts_before = accounts_in(data)
    until = time.monotonic() + seconds
    results = multiprocessing.get_context("fork").Queue()
    process = multiprocessing.get_context("fork").Process(
        target=attacker, args=(name, backend.port, until, setup, results))
    process.start()
    machine = Machine(backend, until)
    largest = [idle_bytes]

    def sample():
        while time.monotonic() < until:
            largest[0] = max(largest[0], backend.resident_bytes())
            machine.sample()
            time.sleep(0.25)

    sampler = threading.Thread(target=sample)
    sampler.start()
    time.sleep(1)  # The attack is under way.
    latencies, failures = well_behaved(backend.port, player, until)
    sampler.join()
    busy = machine.finish()
    report = results.get(timeout=120)
    process.join()
    cpu = backend.cpu_seconds() - cpu_before
    backend.stop()
    grown = (directory_bytes(data) - data_before) / MB
    if spec.judge:
        spec.judge(report, {"data": data, "grown_mb": grown, "accounts_before": accounts_before})

    latencies.sort()
    p99 = latencies[len(latencies) * 99 // 100] * 1000 if latencies else float("inf")
    p50 = latencies[len(latencies) // 2] * 1000 if latencies else float("inf")
    answered = len(latencies)
    asked = answered + len(failures)
    served, p99_bound, mb_bound = spec.bounds
    held_but_latency = (answered >= served * asked and largest[0] < mb_bound * MB and not report.get("error")
                        and not report.get("readers_cut_off") and report.get("bounded", True))
    if held_but_latency and p99 < p99_bound:
        verdict = "ok"
    elif held_but_latency and machine.explains(p99 - p99_bound):
        verdict = "busy machine"
    else:
        verdict = "FAILED"
    print(f"{name}: {verdict}: well-behaved client answered {answered} of {asked}, "
          f"p50 {p50:.1f} ms, p99 {p99:.1f} ms; backend {idle_bytes // MB} MB idle, {largest[0] // MB} MB at most, "
          f"{cpu / seconds:.0%} of a core; its data grew {grown:.1f} MB", flush=True)
    if verdict == "busy machine":
        print(f"  the p99 is past its {p99_bound} ms by less than the machine's delays: the backend's thread waited "
              f"{busy['backend_waited_for_cpu_ms_in_its_worst_second']} ms for a CPU in its worst second, and a timer "
              f"of ours fired {busy['timer_late_p99_ms']} ms late at the p99; run it again on a quieter machine",
              flush=True)
    print(f"  attack: {json.dumps(report)}", flush=True)
    print(f"  machine: {json.dumps(busy)}", flush=True)
    print(f"  slowest answers: {', '.join(f'{latency * 1000:.0f}' for latency in latencies[-5:])} ms")
    for failure in sorted(set(failures))[:5]:
        print(f"  {failures.count(failure)} x {failure}")
    if spec.then and not spec.then(os.path.join(folder, name + "-then")):
        verdict = "FAILED"
    return verdict


def main():
    parser = argparse.ArgumentParser(prog="scripts/abuse-test")
    parser.add_argument("--attack", action="append", choices=["none"] + ORDER,
                        help="one of them, or none for the client alone; all when none is named")
    parser.add_argument("--seconds", type=float, default=20, help="how long each attack lasts")
    parser.add_argument("--backend", default="build/play/bin/glimmerhop-backend", help="the program to attack")
    options = parser.parse_args()
    common.PROGRAM[0] = options.backend
    folder = tempfile.mkdtemp(prefix="glimmerhop-abuse-")
    verdicts = {}
    for name in options.attack or ORDER:
        if name in CHECKS:
            verdicts[name] = "ok" if CHECKS[name](os.path.join(folder, name)) else "FAILED"
        else:
            verdicts[name] = run_attack(name, folder, options.seconds)
    print(f"The backends' data and logs are in {folder}")
    busy = [name for name, verdict in verdicts.items() if verdict == "busy machine"]
    if busy:
        print(f"Past a latency bound only while the machine was busy: {', '.join(busy)}")
    sys.exit(1 if "FAILED" in verdicts.values() else 0)


if __name__ == "__main__":
    main()
