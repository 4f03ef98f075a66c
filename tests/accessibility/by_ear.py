# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""The laboratory work done by ear: Orca driven by keys alone, its speech read from its debug log.

Usage: /usr/bin/python3 by_ear.py PROGRAM LABDIR LOCALEDIR TRANSCRIPT

Needs what typical_run.py needs (run_by_ear.sh starts it), Orca, speech-dispatcher, a PulseAudio
server (PULSE_SERVER, with the sink PULSE_SINK) and a Russian locale built in LOCALEDIR. Orca speaks
through a speech-dispatcher of the run's own, and the run fails unless that speech reaches the sink
and sounds there. Each step of RUN types its keys and waits until Orca has said every one of its words
(in any order, since the step began), or, where Orca says nothing of it, until the program shows
the step's state; a step that does not come true within STEP_SECONDS, scaled as waits.py says,
fails the run. TRANSCRIPT receives what Orca said after each step; Orca's debug log
(orca-debug.log) and speech-dispatcher's logs (speech-dispatcher/) are left beside it.
"""

import array
import collections
import contextlib
import ctypes
import json
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import typical_run as run  # noqa: E402
import waits  # noqa: E402

# An utterance in Orca's debug log, on a line of its own: "SPEECH OUTPUT: 'the text'", then the
# voice it is spoken in. Orca 43 writes the voice's settings straight after the quote, after the
# voice's name where it is not the default: "'text'{'established': False}", "'text' voice=uppercase{…}".
# Orca 48 writes them after a space, and with a speech server with the voice's family in braces of
# their own: "'text' {'established': False, 'family': {'name': None, …}}". The text may hold quotes
# and braces itself: it ends at the last quote that only voice settings follow.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{.*\})?\s*$")
# The end of Orca's work on a key's press, with the key's X keycode.
PRESS_TAKEN = re.compile(r"^\^{5} PROCESS ATSPI_KEY_PRESSED_EVENT: .* \((\d+)\) \^{5}$")
STEP_SECONDS = 30.0
MIN_SPEECH_SECONDS = 5.0  # the run's speech lasts minutes: less on the sink was not heard
SCHEME_SECONDS = 90.0  # the scheme's reception is animated
PR_SET_CHILD_SUBREAPER = 36  # <linux/prctl.h>
LOUD = 1000  # of 32767: a recorded piece peaking above this sounds

# The keys the run types, by their X keysyms.
KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "space": 0x20, "Down": 0xFF54, "Up": 0xFF52, "Right": 0xFF53,
           "F10": 0xFFC7, "Escape": 0xFF1B, "Control": 0xFFE3, "0": 0x30, "1": 0x31}
# The window's shortcuts: the program takes their press before its accessibility bridge sees it, so
# Orca 43 never gets the press. They are struck, not held.
SHORTCUTS = {"F10"}

# Orca's own start, then where the keys go: Orca starts after the window is open and active.
LAUNCH_ORCA = """
import builtins, os, runpy, sys
opened = builtins.open
def line_buffered(file, mode="r", *args, **keywords):
    # Orca writes its debug log through a buffered file: the test reads it while Orca runs.
    if mode == "w" and not args:
        keywords.setdefault("buffering", 1)
    return opened(file, mode, *args, **keywords)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[1:]
# Orca's script without its start, to start it as the test wants. Another Orca of this user, a
# desktop's or another run's on the same machine, speaks on buses of its own: this one neither
# waits for it nor kills it, and is named apart, since an Orca started with --replace kills every
# process of its user named "orca".
script = runpy.run_path("/usr/bin/orca", run_name="orca_script")["main"].__globals__
name_process = script["setProcessName"]
script["setProcessName"] = lambda name: name_process("orca-by-ear")
script["otherOrcas"] = lambda: []
# Orca kills itself when a stage of its start (its speech server's, say) takes longer than this;
# its 10 s are scaled as the test's own waits are.
from orca import settings
settings.timeoutTime = int(os.environ["LAB_ORCA_HANG_SECONDS"])
sys.exit(script["main"]())
"""

COMBINATION_KEYS = ["1", "0", "1", "1", "0", "0", "1", "1"]


class Hides:
    """The state of a step Orca is silent about: no window of the program shows `name` any more."""

    def __init__(self, name):
        self.name = name

    def __str__(self):
        return f'"{self.name}" is no longer shown'

    def __call__(self, session):
        return all(run.named(window, self.name) is None for window in run.children(session.app))


def highlighted(session, names):
    """Which of the menu items `names` has the focus, if any."""
    for window in run.children(session.app):
        for name in names:
            item = run.named(window, name)
            if item is not None and run.has_state(item, run.pyatspi.STATE_FOCUSED):
                return name
    return None


def into_submenu(session, keyboard):
    """Down into the submenu of the menu item F10 highlights (the keys typed). Qt 6.4 opens that
    submenu with the highlight and takes Down there, onto its item; Qt 6.8 takes Down in the menu,
    onto the next item, and Up and Right then go back and into the submenu."""
    item, below, submenu = "город Туманск", "Разнообразные системы ИКМ-30", "Пример использования ИКМ-30"
    keyboard.type("Down")
    if session.wait("Down highlights a menu item", lambda: highlighted(session, [item, below])) == item:
        return ["Down"]
    keyboard.type("Up")
    session.wait(f'"{submenu}" is highlighted again', lambda: highlighted(session, [submenu]))
    keyboard.type("Right")
    return ["Down", "Up", "Right"]


# (keys, words Orca must say after them, or the Hides state they bring). Words are matched
# case-sensitively inside the speech. A key typed while the program's accessibility bridge still
# holds the one before (it asks Orca first) goes where the focus was then, so a key that moves
# the focus ends its step; Tab alone starts from wherever the focus is when it is handled.
#
# Orca 43 takes each key before the program does (the bridge waits for it); Orca 48 takes keys
# from the X server beside the program, and on each press asks the program which window is active.
# So each key is held as a hand holds it, released once Orca has taken its press. Buttons are
# pressed with Enter, as a student presses them, and Space where a student ticks or answers: both
# click on their release, so that Orca 48 has its answer about the active window before the click
# opens or closes one, and names the new window's focused control.
RUN = [
    # The main window, then the test: each verdict, the next question in its whole text.
    (["Tab"], ["Тестирование"]),
    (["Return"], ["Тестирование диалог", "Какого типа декодеры", "Счетного"]),
    (["Control"], ["control"]),  # the clip stops: the student hears Orca alone
    (["Down"], ["Взвешивающего"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    (["space"], ["уведомление Правильно", "Линейную"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    (["space"], ["уведомление Неверно!", "Одиннадцать"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    (["space"], ["уведомление Правильно", "Первый"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    (["space"], ["уведомление Правильно", "Положительную"]),
    (["Down"], ["Отрицательную"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    (["space"], ["уведомление Неверно!", "В шестнадцатом"]),
    (["Down"], ["В нулевом"]),
    (["space"], ["выбрано"]),
    (["Tab"], ["Готово!"]),
    # The last verdict, then the main window with the result and the focus on "Теория".
    (["space"], ["уведомление Правильно", "Допуск получен: правильных ответов 4 из 6", "Теория"]),
    # The hub and the entry dialog: a refused combination, then 10110011.
    (["Return"], ["Ввод комбинации"]),
    (["Return"], ["Кодовая комбинация"]),
    (["1", "0", "1", "1", "Tab"], ["Продолжить"]),
    (["Return"], ["Кодовая комбинация должна содержать 8 символов ! Введите комбинацию снова"]),
    (["Tab", "Tab"], ["Кодовая комбинация"]),
    (COMBINATION_KEYS + ["Tab"], ["Продолжить"]),
    (["Return"], ["Ваша текущая комбинация: 10110011"]),
    # The polarity screen and the value walkthrough, page by page.
    (["Tab"], ["Определение полярности отсчета"]),
    (["Return"], ["ПОЛОЖИТЕЛЬНАЯ", "Продолжить"]),
    (["Return"], ["Определение полярности отсчета"]),
    (["Tab"], ["Определение величины отсчета"]),
    (["Return"], ["декодируется в два этапа", "Дальше"]),
    (["Return"], ["Первое:", "Сначала определяется сегмент", "т.е. номер сегмента", "3"]),
    (["Return"], ["Второе:", "Основной:", "64", "32, 16, 8, 4"]),
    (["Return"], ["Далее:", "Последние символы комбинации:"]),
    (["Return"], ["Итак,", "= 76"]),
    (["Tab"], ["Выход"]),
    (["Return"], ["Определение величины отсчета"]),
    (["Tab"], ["Выход"]),
    # Out of the hub the focus stands on "Схема".
    (["Return"], ["Схема"]),
    # The scheme's run: the question, the commentary, the button renamed.
    (["Return"], ["Структурная схема декодера ИКМ-30", "Комментарий"]),
    (["Tab"], ["Об элементах декодера"]),
    (["Tab"], ["Работа схемы"]),
    (["Return"], ["уведомление Какая будет полярность?", "Начать"]),
    (["Return"], ["Сейчас происходит прием кодовой комбинации", "Продолжить"]),
    (["Tab"], ["Выход"]),
    (["Return"], ["Схема"]),
    # The help, line by line.
    (["Tab", "Tab", "Tab"], ["Справка"]),
    (["Return"], ["Help", "ЛАБОРАТОРНАЯ РАБОТА"]),
    (["Down", "Down"], ["ЧТО ИЗУЧАЕТСЯ В РАБОТЕ"]),
    (["Tab"], ["Все ясно"]),
    (["Return"], ["Справка"]),
    # The gallery's menu by F10, its items spoken.
    (["Tab", "Tab", "Tab", "Tab"], ["ИКМ в жизни"]),
    (["Return"], ["Выход"]),
    (["F10"], ["Пример использования ИКМ-30"]),
    (into_submenu, ["город Туманск"]),
    # Out of the menus a level a key: the submenu closes without a word, the menu bar's title is
    # named, and the window's button, the only place Tab could go, takes the focus back.
    (["Escape"], Hides("город Туманск")),
    (["Escape"], ["ИКМ-30 в деле"]),
    (["Escape"], ["Выход"]),
    (["Return"], ["ИКМ в жизни"]),
    (["Tab"], ["Выход"]),
    (["Return"], []),
]


def end_process(process):
    """Asks a process to end, and kills it when it has not within 10 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class SpeechServer:
    """speech-dispatcher for this run alone: started on a socket in a runtime folder of the run's
    own, so that Orca reaches it and no other, and speaking through PULSE_SERVER into PULSE_SINK.

    A client never starts a server of its own here (SPEECHD_CMD names /bin/false), so the server
    stopped at the end is the only one the run had; its modules are its children."""

    def __init__(self, folder, log):
        # The server's modules outlive it when it leaves them: they come to this script then.
        if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise run.StepFailed(f"prctl(PR_SET_CHILD_SUBREAPER): {os.strerror(ctypes.get_errno())}")
        runtime = os.path.join(folder, "runtime")
        self.log = log
        os.makedirs(runtime, mode=0o700)
        shutil.rmtree(self.log, ignore_errors=True)
        os.makedirs(self.log)
        self.socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        self.environment = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=folder,
                                XDG_CACHE_HOME=folder, XDG_DATA_HOME=folder,
                                SPEECHD_ADDRESS=f"unix_socket:{self.socket}", SPEECHD_CMD="/bin/false")
        self.output = open(os.path.join(self.log, "output.txt"), "w")
        # --timeout: the server ends by itself a while after its last client, should this script
        # be killed before it stops the server.
        idle = math.ceil(waits.Limit(4 * SCHEME_SECONDS).allowed())
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", str(idle), "--communication-method", "unix_socket",
             "--socket-path", self.socket, "--log-dir", self.log, "--log-level", "2"], env=self.environment,
            stdout=self.output, stderr=subprocess.STDOUT)

    def wait_until_listening(self):
        waits.wait_for("speech-dispatcher listens on its socket", lambda: os.path.exists(self.socket), STEP_SECONDS,
                       {"speech-dispatcher": self.process})

    def stop(self):
        """Ends the server, which ends its modules. A module it leaves behind (it does not wait for
        one that failed to start) comes to this script, the subreaper, which kills and reaps it."""
        modules = [int(entry) for entry in os.listdir("/proc")
                   if entry.isdigit() and parent_of(int(entry)) == self.process.pid]
        end_process(self.process)
        for pid in modules:
            if parent_of(pid) == os.getpid():
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
        self.output.close()

    def tail(self, lines=5):
        """The last lines the server logged, for a failure (not its list of voices)."""
        try:
            with open(os.path.join(self.log, "speech-dispatcher.log"), errors="replace") as log:
                logged = [line.strip() for line in log if line.strip() and "LINE here:" not in line]
            return " / ".join(logged[-lines:])
        except OSError as error:
            return str(error)


def parent_of(pid):
    """The parent process of `pid`, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return None


def sounding_seconds(path, rate):
    """How long a recording (16-bit little-endian mono samples at `rate`) sounds: the length of its
    20 ms pieces that peak above LOUD."""
    samples = array.array("h")
    with open(path, "rb") as recording:
        data = recording.read()
    samples.frombytes(data[: len(data) - len(data) % 2])
    if sys.byteorder != "little":
        samples.byteswap()
    piece = rate // 50
    loud = sum(1 for start in range(0, len(samples), piece) if max(map(abs, samples[start:start + piece])) > LOUD)
    return loud * piece / rate


class SpeechOnSink:
    """What speech-dispatcher plays on the run's sink (PULSE_SINK, or the server's default): each
    of its streams there, recorded on its own with parec from the moment it is seen.

    Speech-dispatcher names its streams "speech-dispatcher-MODULE"; its dummy module's stream, which
    is there whatever is spoken, does not count."""

    RATE = 16000

    def __init__(self, folder):
        self.folder = folder
        self.sink = os.environ.get("PULSE_SINK") or self.pactl("get-default-sink").strip()
        self.recorders = {}  # stream index: (parec, file)
        self.elsewhere = set()

    @staticmethod
    def pactl(*arguments):
        done = subprocess.run(["pactl", *arguments], capture_output=True, text=True, check=False)
        if done.returncode != 0:
            raise run.StepFailed(f"pactl {' '.join(arguments)} failed: {done.stderr.strip()}")
        return done.stdout

    def look(self):
        """Starts recording each speech stream newly on the sink; true once one has been seen."""
        sinks = {sink["index"]: sink["name"] for sink in json.loads(self.pactl("-f", "json", "list", "sinks"))}
        for stream in json.loads(self.pactl("-f", "json", "list", "sink-inputs")):
            name = stream.get("properties", {}).get("application.name", "")
            if not name.startswith("speech-dispatcher-") or name == "speech-dispatcher-dummy":
                continue
            if sinks.get(stream["sink"]) != self.sink:
                self.elsewhere.add(f"{name} on {sinks.get(stream['sink'])}")
            elif stream["index"] not in self.recorders:
                path = os.path.join(self.folder, f"speech-{stream['index']}.raw")
                with open(path, "wb") as out:
                    parec = subprocess.Popen(
                        ["parec", f"--monitor-stream={stream['index']}", "--raw", "--format=s16le", "--channels=1",
                         f"--rate={self.RATE}"], stdout=out, stderr=subprocess.DEVNULL)
                self.recorders[stream["index"]] = (parec, path)
        return bool(self.recorders)

    def stop(self):
        for parec, _ in self.recorders.values():
            if parec.poll() is None:
                parec.terminate()
                parec.wait()

    def sounding_seconds(self):
        """How long the recorded speech sounded, in seconds."""
        return sum(sounding_seconds(path, self.RATE) for _, path in self.recorders.values())

    def missing(self):
        """Why no speech stream is on the sink, for a failure."""
        missing = f"no stream of speech-dispatcher on the sink {self.sink}"
        if self.elsewhere:
            missing += f"; speech-dispatcher plays on another sink: {', '.join(sorted(self.elsewhere))}"
        return missing


class OrcaLog:
    """What Orca has said and which key presses it has taken, read from its debug log as it grows:
    a line counts once Orca has finished writing it."""

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self.presses = collections.Counter()  # X keycode: presses taken
        self.read_to = 0
        self.unfinished = b""

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.read_to)
                data = log.read()
        except FileNotFoundError:
            return
        self.read_to += len(data)
        finished, _, self.unfinished = (self.unfinished + data).rpartition(b"\n")
        for line in finished.decode("utf-8", errors="replace").split("\n"):
            if spoken := SPOKEN.search(line):
                self.utterances.append(spoken.group(1).strip())
            elif taken := PRESS_TAKEN.match(line):
                self.presses[int(taken.group(1))] += 1


class Orca:
    """Orca on the test's buses, speaking Russian through the run's speech server."""

    def __init__(self, locale_directory, folder, speech, log):
        environment = dict(speech.environment, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LANGUAGE="ru",
                           LOCPATH=locale_directory,
                           LAB_ORCA_HANG_SECONDS=str(math.ceil(waits.Limit(10).allowed())))
        with contextlib.suppress(FileNotFoundError):
            os.remove(log)  # the last run's, read as this one's until Orca writes over it
        self.output = open(os.path.join(folder, "orca-output.txt"), "w")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LAUNCH_ORCA, "-u", os.path.join(folder, "prefs"),
             "--debug-file", log], env=environment, stdout=self.output, stderr=subprocess.STDOUT)
        self.log = OrcaLog(log)
        self.marked = 0

    def since_mark(self):
        self.log.read()
        return self.log.utterances[self.marked:]

    def heard(self, words=()):
        """Whether Orca has said something since the mark, and every one of `words`. Orca 48 says
        a role in a voice of its own, apart from the name ("уведомление" | "Правильно"): what it
        said is searched as one text."""
        said = self.since_mark()
        text = " ".join(said)
        return bool(said) and all(word in text for word in words)

    def mark(self):
        self.log.read()
        self.marked = len(self.log.utterances)

    def presses_taken(self, keycode):
        self.log.read()
        return self.log.presses[keycode]

    def stop(self):
        end_process(self.process)
        self.output.close()


class KeyboardState(ctypes.Structure):
    """Xlib's XKeyboardState."""

    _fields_ = [("key_click_percent", ctypes.c_int), ("bell_percent", ctypes.c_int),
                ("bell_pitch", ctypes.c_uint), ("bell_duration", ctypes.c_uint), ("led_mask", ctypes.c_ulong),
                ("global_auto_repeat", ctypes.c_int), ("auto_repeats", ctypes.c_char * 32)]


class Keyboard:
    """Types keys on the display as a hand does: a key is released once Orca has taken its press
    (Orca 48 would otherwise take a press after the program has acted on the whole key). The X
    server's autorepeat is off meanwhile, since a key held while Orca is busy would repeat."""

    def __init__(self, orca, watched):
        self.orca = orca
        self.watched = watched
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.argtypes, x11.XOpenDisplay.restype = [ctypes.c_char_p], ctypes.c_void_p
        x11.XKeysymToKeycode.argtypes, x11.XKeysymToKeycode.restype = [ctypes.c_void_p, ctypes.c_ulong], ctypes.c_ubyte
        x11.XGetKeyboardControl.argtypes = [ctypes.c_void_p, ctypes.POINTER(KeyboardState)]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XAutoRepeatOff.argtypes = x11.XAutoRepeatOn.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x11.XOpenDisplay(None)  # DISPLAY
        if not self.display:
            raise run.StepFailed(f"cannot open the display {os.environ.get('DISPLAY')} to type on it")
        self.keycodes = {}
        for name, keysym in KEYSYMS.items():
            self.keycodes[name] = self.x11.XKeysymToKeycode(self.display, keysym)
            if not self.keycodes[name]:
                self.close()
                raise run.StepFailed(f"the display has no key {name}")
        state = KeyboardState()
        self.x11.XGetKeyboardControl(self.display, ctypes.byref(state))
        self.repeated = bool(state.global_auto_repeat)
        self.x11.XAutoRepeatOff(self.display)
        self.x11.XSync(self.display, 0)

    def close(self):
        """Gives the display its autorepeat back."""
        if getattr(self, "repeated", False):
            self.x11.XAutoRepeatOn(self.display)
        self.x11.XCloseDisplay(self.display)

    def type(self, name):
        keycode = self.keycodes[name]
        if name in SHORTCUTS:
            run.pyatspi.Registry.generateKeyboardEvent(keycode, None, run.pyatspi.KEY_PRESSRELEASE)
            return
        taken = self.orca.presses_taken(keycode)
        run.pyatspi.Registry.generateKeyboardEvent(keycode, None, run.pyatspi.KEY_PRESS)
        try:
            waits.wait_for(f"Orca takes the press of {name}", lambda: self.orca.presses_taken(keycode) > taken,
                           STEP_SECONDS, self.watched)
        finally:
            run.pyatspi.Registry.generateKeyboardEvent(keycode, None, run.pyatspi.KEY_RELEASE)


def by_ear(program, lab_directory, locale_directory, transcript_path):
    transcript = [f"{'Ключ':<24} Что сказал Orca"]
    logs = os.path.dirname(os.path.abspath(transcript_path))
    with tempfile.TemporaryDirectory(prefix="ikm30-by-ear-") as folder, contextlib.ExitStack() as cleanup:
        # Undone in reverse order: the transcript written, Orca, the program, the speech server.
        speech = SpeechServer(folder, os.path.join(logs, "speech-dispatcher"))
        cleanup.callback(speech.stop)
        sink = SpeechOnSink(folder)
        cleanup.callback(sink.stop)
        session = run.Session(program, lab_directory)
        cleanup.callback(session.kill)
        speech.wait_until_listening()
        orca = Orca(locale_directory, folder, speech, os.path.join(logs, "orca-debug.log"))
        cleanup.callback(orca.stop)
        cleanup.callback(write_transcript, transcript_path, transcript)

        watched = {"the program": session.process, "Orca": orca.process, "speech-dispatcher": speech.process}
        waits.wait_for("Orca starts speaking", orca.heard, STEP_SECONDS, watched)
        try:
            waits.wait_for(f"speech-dispatcher plays on the sink {sink.sink}", sink.look, STEP_SECONDS, watched)
        except run.StepFailed as failure:
            raise run.StepFailed(f"{failure}: {sink.missing()}; its log ends: {speech.tail()}") from failure
        orca.mark()
        keyboard = Keyboard(orca, watched)
        cleanup.callback(keyboard.close)
        for keys, words in RUN:
            if callable(keys):
                keys = keys(session, keyboard)
            else:
                for key in keys:
                    keyboard.type(key)
            if isinstance(words, Hides):
                waits.wait_for(f"after {'+'.join(keys)} {words}", lambda: words(session), STEP_SECONDS, watched)
            elif words:
                scheme_run = any("Сейчас происходит" in word for word in words)
                seconds = SCHEME_SECONDS if scheme_run else STEP_SECONDS
                try:
                    waits.wait_for(f"after {'+'.join(keys)} Orca says {words}", lambda: orca.heard(words),
                                   seconds, watched)
                except run.StepFailed as failure:
                    said = " | ".join(orca.since_mark())
                    raise run.StepFailed(f"{failure}; it said: {said}") from failure
            else:
                session.exits()
            transcript.append(f"{' '.join(keys):<24} " + " | ".join(orca.since_mark()))
            orca.mark()
            sink.look()

        # What Orca said was heard: the speech streams carried sound, not only silence.
        sink.stop()
        sounded = sink.sounding_seconds()
        transcript.append(f"{'':<24} В приёмнике {sink.sink} речь звучала {sounded:.1f} с")
        if sounded < MIN_SPEECH_SECONDS:
            raise run.StepFailed(f"speech-dispatcher's streams on the sink {sink.sink} sounded {sounded:.1f} s, "
                                 f"less than {MIN_SPEECH_SECONDS:g} s; its log ends: {speech.tail()}")


def write_transcript(path, transcript):
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(transcript) + "\n")


def main(arguments):
    if len(arguments) != 5:
        print("usage: by_ear.py PROGRAM LABDIR LOCALEDIR TRANSCRIPT", file=sys.stderr)
        return 2
    try:
        waits.environment_scale()  # a mistyped scale fails before the program starts
        by_ear(*arguments[1:])
    except run.StepFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr, flush=True)
        return 1
    print("PASS: the laboratory work is heard by ear from the main window to its exit", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
