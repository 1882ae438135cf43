"""Attacks on the store of blobs: guests who write all that they may keep, into a store with room and into one
that is full."""
import threading, time

from common import MB, Player, address, directory_bytes, named, upload


@named("storagefull", bounds=(0.95, 1000, 400), settings={"Storage": {"BytesInAll": 64 * MB}},
       prepare=lambda port, data: [data])


def storagefull_attack(port, until, report, data_folder):
    """As "storage", into a store that takes 64 MB in all, the guests all from one network; then ten newcomers, each
    from a network of its own, each write a save, today's archive of it and a log, of a megabyte each, all of which
    must be taken."""
    storage_attack(port, until, report, data_folder)
    day = time.gmtime()
    newcomers = {}
    for number in range(10):
        player, source = Player(port), f"127.90.{number}.2"
        for name, blob_id in [("GameSave", "PlayerState-11"),
                              ("GameSave", f"PlayerState-11-Archive-{day.tm_year}-{day.tm_mon}-{day.tm_mday}"),
                              ("LogFile", f"{day.tm_mon}_{day.tm_mday}_{day.tm_year}")]:
            what = upload(port, player, source, name, blob_id, MB)
            newcomers[what] = newcomers.get(what, 0) + 1
    report.update(newcomers_writes=newcomers,
                  bounded=report.get("bounded", False) and newcomers == {"upload 200": 30})


@named("storage", bounds=(0.95, 1000, 400), prepare=lambda port, data: [data])
def storage_attack(port, until, report, data_folder, guests=10, per_guest_mb=24):
    """Each guest asks for every address that it may write and fills it, from an address of its own."""
    days = [time.gmtime(time.time() + 86400 * offset) for offset in range(-20, 20)]
    archives = [f"PlayerState-11-Archive-{day.tm_year}-{day.tm_mon}-{day.tm_mday}" for day in days]
    blobs = ([("GameSave", "PlayerState-11", 2 * MB)] + [("GameSave", archive, 2 * MB) for archive in archives] +
             [("LogFile", f"{day.tm_mon}_{day.tm_mday}_{day.tm_year}", 2 * MB) for day in days] +
             [("ProfilePicture", "profile_picture", 1 * MB)])
    disk_before = directory_bytes(data_folder)
    counts = {}
    lock = threading.Lock()

    def count(what):
        with lock:
            counts[what] = counts.get(what, 0) + 1

    def fill(number):
        source = address(number)
        player = Player(port)
        for name, blob_id, size in blobs:
            if time.monotonic() > until:
                return
            count(upload(port, player, source, name, blob_id, size))

    start = time.monotonic()
    threads = [threading.Thread(target=fill, args=(number,)) for number in range(guests)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    seconds = time.monotonic() - start
    grown = (directory_bytes(data_folder) - disk_before) / MB
    report.update(guests=guests, seconds=round(seconds, 1), answers=counts, disk_growth_mb=round(grown, 1),
                  bounded=grown <= guests * per_guest_mb)
