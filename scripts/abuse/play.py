"""Attacks through the game's own commands, each of which makes the backend's one thread work for a few players or
one question: bot matches with the largest states, challenges over and over, questions for a thousand bulky
profiles, and a flood of guests who follow one player's link."""
import json, multiprocessing, time

from common import HOLDINGS, MB, SETTINGS, Player, address, ask, blob, directory_bytes, named
from common import ask as common_ask


def victim_and_kept_match(port, data):
    """A player, and a match that another finished with them, which only that player still lists."""
    victim, other = Player(port), Player(port)
    match = other.command("/SocialCompressed", "Match", {"OpponentPlayerId": victim.id},
                          "CreateCustomMatch")["NewMatch"]
    other.command("/SocialCompressed", "Match", {"MatchId": match["UniqueId"]}, "StartMatch")
    other.command("/SocialCompressed", "Match", {"MatchId": match["UniqueId"], "SerializedGameState": "move"},
                  "PassTurn")
    blob(port, "PUT", match["WriteStorageURL"]["FullUrl"], b"kept")
    other.command("/SocialCompressed", "Match", {"MatchId": match["UniqueId"]}, "ConcedeMatch")
    other.command("/SocialCompressed", "Match", {}, "ClearRecentMatches")
    return [victim, match["UniqueId"]]


def bulky_profiles(port, data):
    bulky = []
    for _ in range(250):
        player = Player(port)
        player.command("/SocialCompressed", "UpdateMeta",
                       {"ClientMeta": json.dumps("m" * (32 * 1024 - 2)), "Level": 1, "ProgressionScore": 0})
        bulky.append(player.id)
    return [bulky]


def inviter_and_link(port, data):
    inviter = Player(port)
    link = inviter.command("/Links", "Link", {"URL": f"AppAction=InvitedByPlayer&PlayerId={inviter.id}",
                                              "IsAppLink": True}, "Create")["StructuredLink"]["UniqueID"]
    return [inviter, link]


def data_folder(port, data):
    return [data]


@named("botmatches", bounds=(0.95, 1000, 400), prepare=data_folder)
def botmatches_attack(port, until, report, data_folder):
    """Starts bot matches that are due at once, each with the largest state and bot move that a match takes, until
    refused; then finishes the oldest to start the next. Every tenth round it asks for its start-up answer."""
    source = address(0)
    player = Player(port)
    state = json.dumps("s" * (HOLDINGS["MaxGameStateBytes"] - 2))
    largest = "b" * HOLDINGS["MaxGameStateBytes"]
    running, refused, finished, inits = [], 0, 0, []
    disk_before = directory_bytes(data_folder)
    due = None
    # As fast as one player's allowance of requests lets it: what it tests is what its matches hold, not the allowance.
    gap = 1 / SETTINGS["Web"]["RequestsPerSecondPerPlayer"]
    last = [0.0]

    def ask(*arguments):
        time.sleep(max(0.0, last[0] + gap - time.monotonic()))
        last[0] = time.monotonic()
        return common_ask(*arguments)

    while time.monotonic() < until:
        if due is None:
            scheduled = ask(player, source, "/SocialCompressed", "Match", {"SecondDelay": -10}, "ScheduleBotMatch")[0]
            due = scheduled["MyState"]["ScheduledBotMatches"][-1]["UniqueId"]
        answer = ask(player, source, "/SocialCompressed", "Match", {"PendingBotMatchId": due}, "ActivateBotMatch")[0]
        if not answer.get("Successful"):
            refused += 1
            ask(player, source, "/SocialCompressed", "Match",
                {"MatchId": running.pop(0), "SerializedGameState": state, "WinningPlayer": player.id}, "CompleteMatch")
            finished += 1
            continue
        due = None
        match = answer["NewMatch"]["UniqueId"]
        running.append(match)
        ask(player, source, "/SocialCompressed", "Match",
            {"MatchId": match, "StoreGameStateOnMatch": True, "SerializedGameState": state}, "StartMatch")
        ask(player, source, "/SocialCompressed", "Match",
            {"MatchId": match, "SerializedGameState": state, "BotTurnData": largest, "BotTurnDelay": 5}, "PassTurn")
        if len(running) % 10 == 0:
            _, size, seconds = ask(player, source, "/SocialCompressed", "Init",
                                   {"Level": 1, "DefaultMatchmakingScores": {"DefaultMatchmaking": 1200}})
            inits.append((seconds, size))
    answer, size, seconds = ask(player, source, "/SocialCompressed", "Init",
                                {"Level": 1, "DefaultMatchmakingScores": {"DefaultMatchmaking": 1200}})
    inits.append((seconds, size))
    report.update(running=len(answer["MatchState"]["MatchParticipant"]["ActiveMatches"]), refused=refused,
                  finished=finished, listed=len(answer["MatchState"]["MatchData"]),
                  init_ms_at_most=round(max(seconds for seconds, _ in inits) * 1000),
                  init_kb_at_most=max(size for _, size in inits) // 1024,
                  disk_growth_mb=round((directory_bytes(data_folder) - disk_before) / MB, 1))


@named("challenges", prepare=victim_and_kept_match)
def challenges_attack(port, until, report, victim, kept):
    """Challenges the victim, makes the first move so that the match shows in the victim's list, and concedes, as
    fast as one player's allowance of requests lets it, until the time is up; then looks whether the victim's list
    still shows the match that they finished with another."""
    source = address(0)
    player = Player(port)
    rounds = 0
    while time.monotonic() < until:
        time.sleep(4 / SETTINGS["Web"]["RequestsPerSecondPerPlayer"])
        match = ask(player, source, "/SocialCompressed", "Match", {"OpponentPlayerId": victim.id},
                    "CreateCustomMatch")[0]["NewMatch"]["UniqueId"]
        ask(player, source, "/SocialCompressed", "Match", {"MatchId": match}, "StartMatch")
        ask(player, source, "/SocialCompressed", "Match", {"MatchId": match, "SerializedGameState": "move"},
            "PassTurn")
        ask(player, source, "/SocialCompressed", "Match", {"MatchId": match}, "ConcedeMatch")
        rounds += 1
    listed = victim.command("/SocialCompressed", "Match", {}, "RefreshMatches")["MatchState"]["MatchData"]
    state = blob(port, "GET", listed[kept]["ReadStorageURL"]["FullUrl"]) if kept in listed else (0, b"")
    # Then it challenges the victim and moves without ever conceding, until refused, far past any limit: the victim
    # must still be able to begin a match of their own.
    held = 0
    while held < 100:
        time.sleep(3 / SETTINGS["Web"]["RequestsPerSecondPerPlayer"])
        answer = ask(player, source, "/SocialCompressed", "Match", {"OpponentPlayerId": victim.id},
                     "CreateCustomMatch")[0]
        if not answer.get("Successful"):
            break
        match = answer["NewMatch"]["UniqueId"]
        ask(player, source, "/SocialCompressed", "Match", {"MatchId": match}, "StartMatch")
        ask(player, source, "/SocialCompressed", "Match", {"MatchId": match, "SerializedGameState": "move"},
            "PassTurn")
        held += 1
    own = victim.command("/SocialCompressed", "Match", {"OpponentPlayerId": 101, "IsBotMatch": True},
                         "CreateCustomMatch", check=False)
    report.update(challenges=rounds, listed=len(listed), kept=kept in listed, kept_state=state[1].decode(),
                  unanswered_held=held, victims_own_match=own.get("ErrorCode", 0),
                  bounded=kept in listed and state == (200, b"kept")
                  and len(listed) <= HOLDINGS["FinishedMatchesListed"]
                  and held <= HOLDINGS["UnansweredChallengesPerChallenger"] and own.get("Successful", False))


@named("profiles", bounds=(0.95, 1000, 400), prepare=bulky_profiles)
def profiles_attack(port, until, report, bulky):
    """Four connections resolve a thousand ids, repeated among the bulky profiles, one question after another."""
    ids = [bulky[number % len(bulky)] for number in range(1000)]
    results = multiprocessing.get_context("fork").Queue()

    def resolve(number):
        player = Player(port)
        sizes, times, answered = [], [], []
        while time.monotonic() < until:
            answer, size, seconds = ask(player, address(number), "/SocialCompressed", "ResolveProfiles",
                                        {"PlayerIds": ids})
            sizes.append(size)
            times.append(seconds)
            answered.append(len(answer.get("Results", {})))
        results.put((sizes, times, answered))

    workers = [multiprocessing.get_context("fork").Process(target=resolve, args=(number,)) for number in range(4)]
    for worker in workers:
        worker.start()
    sizes, times, answered = [], [], []
    for _ in workers:
        more = results.get(timeout=60)
        sizes += more[0]
        times += more[1]
        answered += more[2]
    for worker in workers:
        worker.join()
    report.update(questions=len(times), answer_kb_at_most=max(sizes) // 1024, profiles_at_most=max(answered),
                  ms_at_most=round(max(times) * 1000), ms_median=round(sorted(times)[len(times) // 2] * 1000))


@named("links", bounds=(0.95, 1000, 400), prepare=inviter_and_link)
def links_attack(port, until, report, inviter, link):
    """New guests from a few addresses each follow the inviter's link; another connection resolves the inviter."""
    results = multiprocessing.get_context("fork").Queue()

    def click(number):
        clicks = refusals = 0
        while time.monotonic() < until:
            try:
                guest = Player(port)
                ask(guest, address(number), "/Links", "Link", {"UniqueId": link}, "Click")
                clicks += 1
            except (RuntimeError, ValueError):
                refusals += 1  # refused, or turned away over the address's allowance of requests
        results.put((clicks, refusals))

    workers = [multiprocessing.get_context("fork").Process(target=click, args=(number,)) for number in range(4)]
    for worker in workers:
        worker.start()
    times = []
    while time.monotonic() < until:
        times.append(ask(inviter, address(4), "/SocialCompressed", "ResolveProfiles",
                         {"PlayerIds": [inviter.id] * 1000})[2])
        time.sleep(max(0.0, 0.015 - times[-1]))  # within the inviter's allowance of requests
    clicks = refusals = 0
    for _ in workers:
        more = results.get(timeout=60)
        clicks += more[0]
        refusals += more[1]
    for worker in workers:
        worker.join()
    me = inviter.command("/SocialCompressed", "Init", {"Level": 1})["CurrentPlayer"]
    report.update(clicks=clicks, guests_refused=refusals, credits_kept=len(me["InstallAttributions"]),
                  resolve_ms_at_most=round(max(times) * 1000), resolves=len(times))
