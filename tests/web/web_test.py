#!/usr/bin/env python3
"""The browser build in headless Chromium, against the headless driver.

    web_test.py SITE_FOLDER STARWISE_BINARY

For each screen (240x320, 480x640) a fresh browser profile opens the page,
taps English, opens a love reading and reads page 2. Every step is done the
same way on the desktop's headless driver, and the canvas must hold exactly
the pixels of the driver's shot of the same screen. A reload must come back
with the language kept (the main menu, not the language choice). Then the
page goes offline (the server stops and the network is cut) and must open
again from its service worker. Last, the language must be kept or saved
again after every fault of the browser's storage: writes refused (the quota
at one byte) and then allowed again, a damaged record, the storage deleted
while the page runs, a reload right after a save, and the record of an
earlier version of the page. Chromium is driven over its DevTools protocol.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

SCREENS = [(240, 320), (480, 640)]
TIMEOUT = 60


def fail(message):
    print("web test FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def read_png(path):
    """The RGB pixels of an 8-bit RGB or RGBA PNG, as rows of bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                fail("%s: PNG of depth %d colour type %d" % (path, depth, colour))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[x] for x in range(stride) if channels == 3 or x % 4 != 3))
        previous = line
    return width, height, rows


class Driver:
    """The desktop program's headless driver, one command at a time."""

    def __init__(self, binary, size, config):
        env = dict(os.environ, XDG_CONFIG_HOME=config, SDL_VIDEODRIVER="dummy")
        self.proc = subprocess.Popen([binary, "--headless", "%dx%d" % size, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send("state")
        line = self.proc.stdout.readline()
        if not line:
            fail("the headless driver ended")
        return json.loads(line)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


class Browser:
    def __init__(self, profile):
        self.profile = profile
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--remote-debugging-port=0",
             "--user-data-dir=" + profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + TIMEOUT
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.proc.poll() is not None:
                fail("chromium did not start")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        for _ in range(100):
            targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port))
            pages = [t for t in targets if t.get("type") == "page"]
            if pages:
                break
            time.sleep(0.1)
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=TIMEOUT,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []  # what the page said on its console, once Runtime is enabled

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            if message.get("id") == self.next_id:
                if "error" in message:
                    fail("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            fail("page script failed: %s" % json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")

    def wait_for(self, expression, what):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.05)
        fail("timed out waiting for " + what)

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("window.starwiseReady === true && window.starwiseFirstFrame !== undefined", "the first frame")

    def tap(self, x, y):
        """A tap at screen pixel (x, y) of the program, through the canvas's place on the page."""
        frames = self.evaluate("window.starwiseFrames")
        box = self.evaluate("(function(){var c=document.getElementById('screen'),r=c.getBoundingClientRect();"
                            "return [r.left,r.top,r.width/c.width,r.height/c.height];})()")
        cx, cy = box[0] + (x + 0.5) * box[2], box[1] + (y + 0.5) * box[3]
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=cx, y=cy, button="left", buttons=1, clickCount=1)
        self.wait_for("window.starwiseFrames > %d" % frames, "a frame after the tap")

    def canvas_rows(self):
        data = self.evaluate("(function(){var c=document.getElementById('screen');"
                             "var d=c.getContext('2d').getImageData(0,0,c.width,c.height).data,s='';"
                             "for(var i=0;i<d.length;i+=8192)s+=String.fromCharCode.apply(null,d.subarray(i,i+8192));"
                             "return [c.width,c.height,btoa(s)];})()")
        width, height, pixels = data[0], data[1], base64.b64decode(data[2])
        rows = []
        for y in range(height):
            line = pixels[y * width * 4:(y + 1) * width * 4]
            rows.append(bytes(line[x] for x in range(len(line)) if x % 4 != 3))
        return width, height, rows

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def compare(browser, driver, work, label):
    shot = os.path.join(work, label + ".png")
    driver.send("shot " + shot)
    driver.state()  # the shot is written once the next answer comes
    want = read_png(shot)
    got = browser.canvas_rows()
    if got[:2] != want[:2]:
        fail("%s: the canvas is %dx%d, the driver's screen %dx%d" % (label, got[0], got[1], want[0], want[1]))
    differ = sum(1 for y in range(want[1]) for x in range(want[0])
                 if got[2][y][3 * x:3 * x + 3] != want[2][y][3 * x:3 * x + 3])
    if differ:
        first = next((x, y) for y in range(want[1]) for x in range(want[0])
                     if got[2][y][3 * x:3 * x + 3] != want[2][y][3 * x:3 * x + 3])
        # Both pictures are kept for a look.
        keep = tempfile.mkdtemp(prefix="starwise-web-failed-")
        shutil.copy(shot, keep)
        url = browser.evaluate("document.getElementById('screen').toDataURL('image/png')")
        with open(os.path.join(keep, label + "-browser.png"), "wb") as out:
            out.write(base64.b64decode(url.split(",", 1)[1]))
        print("the desktop's and the browser's pictures are in " + keep, file=sys.stderr)
        fail("%s: %d pixels differ from the desktop's, the first at %s" % (label, differ, first))


def scale_of(state):
    return 2 if state["ScreenMode"] in (3, 4, 6) else 1


def tap_both(browser, driver, anchor, dx, dy):
    """Taps the same design point on both: the anchor from the driver's state, plus (dx, dy)."""
    state = driver.state()
    k = scale_of(state)
    x, y = (state[anchor][0] + dx) * k, (state[anchor][1] + dy) * k
    driver.send("tap %d %d" % (x, y))
    browser.tap(x, y)
    return driver.state()


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_screen(site, binary, size, work):
    label = "%dx%d" % size
    server = serve(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    config = tempfile.mkdtemp(prefix="config-", dir=work)
    browser = Browser(profile)
    driver = Driver(binary, size, config)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=1,
                     mobile=False)
        started = time.time()
        browser.open(url)
        first_frame = browser.evaluate("window.starwiseFirstFrame")
        print("%s: first frame %.0f ms after navigation (%.1f s with the wait)" % (label, first_frame,
                                                                                  time.time() - started))
        compare(browser, driver, work, label + "-language")
        state = tap_both(browser, driver, "LanguageOrigin", 100, 5)  # English
        if state["MainPage"] != 0 or state["Language"] != 0:
            fail(label + ": English did not lead to the main menu")
        compare(browser, driver, work, label + "-menu")
        state = tap_both(browser, driver, "PageOrigin", 100, 290)  # love
        if state["MainPage"] != 1:
            fail(label + ": the love reading did not open")
        tap_both(browser, driver, "PageOrigin", 60, 50)  # Libra
        tap_both(browser, driver, "SecondGridOrigin", 5, 5)  # with Aries
        state = tap_both(browser, driver, "ActionAnchor", 10, 10)
        if state["MainPage"] != 6 or state["ReadingPage"] != 1:
            fail(label + ": the reading did not start")
        compare(browser, driver, work, label + "-love-page-1")
        state = tap_both(browser, driver, "NextAnchor", 5, 5)
        if state["ReadingPage"] != 2:
            fail(label + ": no page 2")
        compare(browser, driver, work, label + "-love-page-2")

        # The language was stored: a reload opens the main menu, as a restart does.
        browser.wait_for("window.starwiseStored >= 1", "the settings to be stored")
        driver.close()
        driver = Driver(binary, size, config)
        browser.open(url)
        compare(browser, driver, work, label + "-reloaded")
        if driver.state()["MainPage"] != 0:
            fail(label + ": the driver did not keep the language either")

        if size == SCREENS[0]:
            # Offline: once the service worker holds the files, the page opens without the server.
            browser.wait_for("navigator.serviceWorker.ready.then(function(r){return caches.keys()})"
                             ".then(function(k){return Promise.all(k.map(function(n){return caches.open(n)"
                             ".then(function(c){return c.match('starwise.data')})}))})"
                             ".then(function(m){return m.some(function(x){return !!x})})", "the offline copy")
            server.shutdown()
            server.server_close()
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                         uploadThroughput=-1)
            browser.open(url)
            compare(browser, driver, work, label + "-offline")
            print("%s: opened offline from the service worker" % label)
    finally:
        driver.close()
        browser.close()
        try:
            server.shutdown()
            server.server_close()
        except Exception:
            pass
    print("%s: the canvas matched the desktop's pixels on every screen" % label)


SETTINGS_KEY = "starwise/GameValues"
SAVE_REFUSED = {0: "Starwise: Cannot save values", 1: "Starwise: Δεν είναι δυνατή η αποθήκευση των ρυθμίσεων"}


def choose_language(browser, driver, language):
    """From the main menu: the side menu, its language button, then a language;
    back on the main menu, which saves."""
    tap_both(browser, driver, "ActionAnchor", 40, 10)
    state = tap_both(browser, driver, "ActionAnchor", 10, 5)
    if state["MainPage"] != 19:
        fail("the side menu did not lead to the language choice")
    state = tap_both(browser, driver, "LanguageOrigin", 100, 5 + 24 * language)
    if state["MainPage"] != 0 or state["Language"] != language:
        fail("the language choice did not lead back to the main menu")


def expect_kept(browser, binary, config, url, work, label):
    """After a reload the page shows what a restart of the driver shows: the
    main menu in the language the driver last saved."""
    driver = Driver(binary, SCREENS[0], config)
    try:
        browser.open(url)
        if driver.state()["MainPage"] != 0:
            fail(label + ": the driver lost its language")
        compare(browser, driver, work, label)
    finally:
        driver.close()


def fresh_browser(work, name):
    """A browser of its own profile on the first screen, with its console
    recorded, and a settings folder for the driver beside it."""
    size = SCREENS[0]
    browser = Browser(tempfile.mkdtemp(prefix="profile-", dir=work))
    browser.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=1,
                 mobile=False)
    browser.call("Runtime.enable")
    return browser, tempfile.mkdtemp(prefix="config-" + name + "-", dir=work)


def plant_earlier_record(browser, contents_js, timestamp_js):
    """An entry where an earlier version of the page kept the record: its
    IndexedDB file system, database /settings, store FILE_DATA."""
    browser.evaluate(
        "new Promise(function (done) {"
        " var open = indexedDB.open('/settings', 21);"
        " open.onupgradeneeded = function () {"
        "  var db = open.result;"
        "  if (!db.objectStoreNames.contains('FILE_DATA')) db.createObjectStore('FILE_DATA'); };"
        " open.onsuccess = function () {"
        "  var t = open.result.transaction('FILE_DATA', 'readwrite');"
        "  t.objectStore('FILE_DATA').put({timestamp: %s, mode: 33188, contents: %s},"
        "   '/settings/Palmvane/Quillbyte/Starwise/GameValues');"
        "  t.oncomplete = function () { open.result.close(); done(true); }; };"
        " open.onerror = function () { done(true); }; })" % (timestamp_js, contents_js))


def refused_writes(url, binary, work):
    """Writes refused (the quota at one byte, and localStorage refusing as a
    full one does): said once, in Greek, however often Greek is chosen; saved
    at the next save once writes are allowed again."""
    origin = url.rstrip("/")
    browser, config = fresh_browser(work, "quota")
    driver = Driver(binary, SCREENS[0], config)
    try:
        browser.open(url)
        browser.call("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
        browser.evaluate("window.starwiseSetItem = Storage.prototype.setItem;"
                         "Storage.prototype.setItem = function () {"
                         " throw new DOMException('the quota is full', 'QuotaExceededError'); }; true")
        tap_both(browser, driver, "LanguageOrigin", 100, 29)  # Greek
        said = [line for line in browser.console if line == SAVE_REFUSED[1]]
        if len(said) != 1:
            fail("refused writes: said %d times in Greek (console: %s)" % (len(said), browser.console))
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter",
                     windowsVirtualKeyCode=13)  # the box's OK
        choose_language(browser, driver, 1)
        said = [line for line in browser.console if line == SAVE_REFUSED[1]]
        if len(said) != 1:
            fail("refused writes: said %d times, not once" % len(said))
        browser.evaluate("Storage.prototype.setItem = window.starwiseSetItem; true")
        browser.call("Storage.overrideQuotaForOrigin", origin=origin)
        stored = browser.evaluate("window.starwiseStored || 0")
        choose_language(browser, driver, 1)
        browser.wait_for("(window.starwiseStored || 0) > %d" % stored, "a save once writes were allowed again")
        driver.close()
        expect_kept(browser, binary, config, url, work, "quota-lifted")
    finally:
        driver.close()
        browser.close()
    print("storage: writes refused at a one-byte quota were said once and saved again once allowed")


def damaged_record(url, binary, work):
    """A damaged record, and a damaged entry where an earlier version kept
    one: the language choice, and the next save replaces them."""
    browser, config = fresh_browser(work, "damaged")
    driver = Driver(binary, SCREENS[0], config)
    try:
        browser.open(url)
        browser.evaluate("localStorage.setItem('%s', 'not a record'); true" % SETTINGS_KEY)
        plant_earlier_record(browser, "'x'", "12345")
        browser.open(url)
        compare(browser, driver, work, "damaged-language-choice")
        tap_both(browser, driver, "LanguageOrigin", 100, 5)  # English
        browser.wait_for("(window.starwiseStored || 0) >= 1", "the damaged record to be replaced")
        driver.close()
        expect_kept(browser, binary, config, url, work, "damaged-replaced")
    finally:
        driver.close()
        browser.close()
    print("storage: a damaged record was replaced at the next save")


def deleted_storage(url, binary, work):
    """The storage deleted while the page runs: the next save writes it again."""
    browser, config = fresh_browser(work, "deleted")
    driver = Driver(binary, SCREENS[0], config)
    try:
        browser.open(url)
        tap_both(browser, driver, "LanguageOrigin", 100, 5)  # English, saved
        browser.wait_for("(window.starwiseStored || 0) >= 1", "the first save")
        browser.evaluate("new Promise(function (done) { localStorage.clear();"
                         " var r = indexedDB.deleteDatabase('/settings');"
                         " r.onsuccess = r.onerror = r.onblocked = function () { done(true); }; })")
        stored = browser.evaluate("window.starwiseStored")
        choose_language(browser, driver, 1)
        browser.wait_for("window.starwiseStored > %d" % stored, "a save after the storage was deleted")
        driver.close()
        expect_kept(browser, binary, config, url, work, "deleted-saved-again")
    finally:
        driver.close()
        browser.close()
    print("storage: deleted while the page ran, the settings were saved again")


def reload_during_save(url, binary, work):
    """A reload straight after the tap that saves: nothing waits to be stored."""
    browser, config = fresh_browser(work, "reload")
    driver = Driver(binary, SCREENS[0], config)
    try:
        browser.open(url)
        state = driver.state()
        x, y = state["LanguageOrigin"][0] + 100, state["LanguageOrigin"][1] + 5  # English
        driver.send("tap %d %d" % (x, y))
        box = browser.evaluate("(function(){var c=document.getElementById('screen'),r=c.getBoundingClientRect();"
                               "return [r.left,r.top,r.width/c.width,r.height/c.height];})()")
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", type=kind, x=box[0] + (x + 0.5) * box[2],
                         y=box[1] + (y + 0.5) * box[3], button="left", buttons=1, clickCount=1)
        browser.call("Page.reload")
        driver.close()
        expect_kept(browser, binary, config, url, work, "reloaded-during-save")
    finally:
        driver.close()
        browser.close()
    print("storage: a reload right after a save kept the language")


def earlier_version(url, binary, work):
    """The record an earlier version of the page kept in IndexedDB is taken over."""
    browser, config = fresh_browser(work, "earlier")
    try:
        browser.open(url)
        record = [1] + [0] * 31 + [7] + [0] * 7 + [1, 0, 0, 0]  # Greek chosen
        browser.evaluate("localStorage.clear(); true")
        plant_earlier_record(browser, "new Uint8Array(%s)" % json.dumps(record), "new Date()")
        folder = os.path.join(config, "Palmvane", "Quillbyte", "Starwise")
        os.makedirs(folder)
        with open(os.path.join(folder, "GameValues"), "wb") as out:
            out.write(bytes(record))
        expect_kept(browser, binary, config, url, work, "earlier-version")
    finally:
        browser.close()
    print("storage: the record of an earlier version was taken over")


STORAGE_FAULTS = [refused_writes, damaged_record, deleted_storage, reload_during_save, earlier_version]


def storage_faults(site, binary, work):
    """Every storage fault leaves the language kept, or saved again at the
    next save; a refused save is said once, in the reader's language."""
    server = serve(site)
    try:
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        for fault in STORAGE_FAULTS:
            fault(url, binary, work)
    finally:
        server.shutdown()
        server.server_close()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, binary = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="starwise-web-")
    try:
        for size in SCREENS:
            run_screen(site, binary, size, work)
        storage_faults(site, binary, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
