"""An X server without a graphics card, and a finger on it: taps, drags and keys through the server's XTEST extension,
and pictures of the screen, spoken in the X protocol itself, so that the measure needs no library of its own."""
import os, socket, struct, subprocess, time, zlib

KEYSYMS = {"\n": 0xFF0D, "\b": 0xFF08, "\x1b": 0xFF1B}


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


class Screen:
    """Xvfb on a display of its own, for as long as it runs."""

    def __init__(self, width, height, log):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=log, stderr=log)
        os.close(write)
        with os.fdopen(read) as announced:
            self.display = ":" + announced.readline().strip()
        if self.display == ":":
            raise RuntimeError("Xvfb did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Finger:
    def __init__(self, display):
        self.connection = socket.socket(socket.AF_UNIX)
        self.connection.connect(f"/tmp/.X11-unix/X{display.lstrip(':').split('.')[0]}")
        self.connection.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self.read(8)
        if head[0] != 1:
            raise ConnectionError("the X server refused the connection")
        setup = self.read(struct.unpack("<H", head[6:8])[0] * 4)
        vendor, formats = struct.unpack("<H", setup[16:18])[0], setup[21]
        self.min_keycode, self.max_keycode = setup[26], setup[27]
        screen = 32 + (vendor + 3) // 4 * 4 + 8 * formats
        self.root = struct.unpack("<I", setup[screen:screen + 4])[0]
        self.width, self.height = struct.unpack("<HH", setup[screen + 20:screen + 24])
        self.xtest = self.extension(b"XTEST")
        self.keycodes = self.keyboard()

    def read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.connection.recv(count - len(data))
            if not chunk:
                raise ConnectionError("the X server closed the connection")
            data += chunk
        return data

    def reply(self):
        """The next reply, past any events and errors that come before it."""
        while True:
            head = self.read(32)
            if head[0] == 1:
                return head + self.read(struct.unpack("<I", head[4:8])[0] * 4)
            if head[0] == 0:
                raise RuntimeError(f"X error {head[1]}")

    def extension(self, name):
        padded = name + b"\0" * (-len(name) % 4)
        self.connection.sendall(struct.pack("<BxHHxx", 98, 2 + len(padded) // 4, len(name)) + padded)
        answer = self.reply()
        if not answer[8]:
            raise RuntimeError(f"the X server has no {name.decode()}")
        return answer[9]

    def keyboard(self):
        count = self.max_keycode - self.min_keycode + 1
        self.connection.sendall(struct.pack("<BxHBBxx", 101, 2, self.min_keycode, count))
        answer = self.reply()
        per = answer[1]
        symbols = struct.unpack(f"<{count * per}I", answer[32:32 + count * per * 4])
        codes = {}
        for index in range(count):
            for level, symbol in enumerate(symbols[index * per:index * per + min(per, 2)]):
                codes.setdefault(symbol, (self.min_keycode + index, level == 1))
        return codes

    def fake(self, kind, detail, x=0, y=0):
        self.connection.sendall(struct.pack("<BBHBBxxIIxxxxxxxxhhxxxxxxxx", self.xtest, 2, 9, kind, detail, 0,
                                            self.root if kind == 6 else 0, x, y))

    def sync(self):
        """Waits until the server has taken all that was sent."""
        self.connection.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus
        self.reply()

    def tap(self, x, y):
        self.fake(6, 0, x, y)
        self.fake(4, 1)
        self.sync()
        time.sleep(0.08)
        self.fake(5, 1)
        self.sync()

    def drag(self, points, step=0.016):
        self.fake(6, 0, *points[0])
        self.fake(4, 1)
        for x, y in points[1:]:
            time.sleep(step)
            self.fake(6, 0, x, y)
            self.sync()
        time.sleep(step)
        self.fake(5, 1)
        self.sync()

    def type(self, text):
        for character in text:
            code, shifted = self.keycodes[KEYSYMS.get(character, ord(character))]
            shift = self.keycodes[0xFFE1][0]
            if shifted:
                self.fake(2, shift)
            self.fake(2, code)
            self.fake(3, code)
            if shifted:
                self.fake(3, shift)
            self.sync()
            time.sleep(0.03)

    def picture(self, path, width=None, height=None):
        """Writes what the screen shows from its top left corner, as far as the width and the height, as a PNG."""
        width, height = width or self.width, height or self.height
        self.connection.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, 0, 0, width, height, 0xFFFFFFFF))
        pixels = self.reply()[32:]
        rows = bytearray()
        stride = width * 4
        for y in range(height):
            line = pixels[y * stride:(y + 1) * stride]
            row = bytearray(width * 3)
            row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
            rows += b"\0" + row
        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" +
                       png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                       png_chunk(b"IDAT", zlib.compress(bytes(rows), 3)) + png_chunk(b"IEND", b""))
