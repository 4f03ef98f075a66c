# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""Drives the real program the way a screen reader does: only through the AT-SPI bridge.

Usage: /usr/bin/python3 typical_run.py PROGRAM LABDIR

Needs a D-Bus session with the accessibility bus launcher started (run_typical_run.sh starts
both). First the student's typical run: the admission test with four right answers, the
combination 10110011, the polarity and the value walkthrough, a block description on the
scheme, and out. Then a start in a directory without the laboratory files, where the help text
cannot be read, to hear the error box. Every step waits for the state that marks it done, at
most STEP_SECONDS scaled as waits.py says, and names itself when it fails; the program is killed
then and the script exits with status 1.
"""

import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import waits  # noqa: E402
from waits import StepFailed  # noqa: E402

STEP_SECONDS = 10.0
RUN_SECONDS = 60.0  # the scheme's reception, animated
TAB_KEYSYM = 0xFF09
CONTROL_KEYSYM = 0xFFE3

pyatspi = None  # imported once the accessibility bus is up


def wait_for(what, probe, process=None, seconds=STEP_SECONDS):
    return waits.wait_for(what, probe, seconds, {"the program": process} if process else None)


def start_accessibility_bus():
    """Starts the accessibility bus launcher, waits until it is on the session bus, and connects
    this script to the accessibility bus through it (never through a property an earlier launcher
    may have left on the X display). Once per run of this script: pyatspi keeps the bus it found."""
    global pyatspi
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    os.environ["AT_SPI_BUS_ADDRESS"] = accessibility_bus_address()
    import pyatspi as module

    pyatspi = module
    # Every call into the program waits for its answer as long as a step does, on its scale:
    # libatspi's defaults (0.8 s a call, 15 s after an application's start) are for an idle desktop.
    Atspi.set_timeout(waits.scaled_milliseconds(800), waits.scaled_milliseconds(15000))
    return launcher


def main_window_mapped():
    """The program's main window ("Декодер") is on the X display."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=False).stdout
    return '"Декодер"' in tree


def accessibility_bus_address():
    """Waits until the bus launcher is on the session bus and asks it where the accessibility bus is."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def launcher_registered():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 1000, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus launcher registers on the session bus", launcher_registered)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                              waits.scaled_milliseconds(5000), None)
    return reply.unpack()[0]


# --- Reading the tree -------------------------------------------------------------------------------

def role_text(role):
    return Atspi.role_get_name(role)


def children(accessible):
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            found.append(child)
    return found


def descendants(accessible):
    """Every descendant in document order: of two overlapping controls the one on top comes later."""
    stack = list(reversed(children(accessible)))
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def has_state(accessible, state):
    return accessible.getState().contains(state)


def is_showing(accessible):
    return has_state(accessible, pyatspi.STATE_SHOWING)


def is_enabled(accessible):
    return has_state(accessible, pyatspi.STATE_ENABLED) and has_state(accessible, pyatspi.STATE_SENSITIVE)


def shown(root, role, name=None):
    return [node for node in descendants(root)
            if node.getRole() == role and (name is None or node.name == name) and is_showing(node)]


def action_indexes(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(index): index for index in range(action.nActions)}


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


# --- One start of the program -----------------------------------------------------------------------

class Session:
    """The program under test and its application object in the AT-SPI registry."""

    def __init__(self, program, directory):
        # Qt 6.4 does not register on a bus given by AT_SPI_BUS_ADDRESS: the program looks the
        # accessibility bus up on the session bus itself.
        environment = dict(os.environ)
        environment.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            self.process = subprocess.Popen([program], cwd=directory, env=environment)
        except OSError as error:
            raise StepFailed(f"the program cannot be started: {error}") from error
        # The accessibility bus comes up once the program's window is on the display, as on a
        # desktop where the screen reader is turned on later: Qt 5 turns its bridge on only when
        # it sees the bus come up (with the bus there before it, it does not register); Qt 6
        # takes either way.
        self.launcher = None
        try:
            wait_for("the main window is on the display", main_window_mapped, self.process)
            self.launcher = start_accessibility_bus()
            self.app = self.wait("the program appears in the AT-SPI registry", self._application)
        except BaseException:
            # A program hung at its start is not left behind on the display.
            self.kill()
            raise
        # Ask the program every time instead of trusting what the library remembers.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _application(self):
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def wait(self, what, probe):
        return wait_for(what, probe, self.process)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # The launcher ends the accessibility bus and the registry it started when it is asked to.
        if self.launcher is not None and self.launcher.poll() is None:
            self.launcher.terminate()
            self.launcher.wait()

    def window(self, title, containing=None):
        """The shown window with this title; `containing` names a button that tells two apart."""

        def probe():
            for window in children(self.app):
                if window.name == title and is_showing(window):
                    if containing is None or shown(window, pyatspi.ROLE_PUSH_BUTTON, containing):
                        return window
            return None

        what = f'the window "{title}"' + (f' with "{containing}"' if containing else "")
        return self.wait(f"{what} is shown", probe)

    def closes(self, window):
        self.wait(f'the window "{window.name}" closes', lambda: not is_showing(window))

    def control(self, root, role, name, on_top=False):
        def probe():
            found = shown(root, role, name)
            return (found[-1] if on_top else found[0]) if found else None

        return self.wait(f'the {role_text(role)} "{name}" is shown in "{root.name}"', probe)

    def button(self, root, name, on_top=False):
        return self.control(root, pyatspi.ROLE_PUSH_BUTTON, name, on_top)

    def label(self, root, name):
        return self.control(root, pyatspi.ROLE_LABEL, name)

    def press(self, accessible, names=("Press", "Click", "Toggle")):
        """What a screen reader's "activate" does to a control."""
        indexes = action_indexes(accessible)
        for name in names:
            if name in indexes:
                accessible.queryAction().doAction(indexes[name])
                return
        raise StepFailed(f'the {role_text(accessible.getRole())} "{accessible.name}" offers no '
                         f'{"/".join(names)} action (it offers {sorted(indexes)})')

    def press_button(self, root, name, on_top=False):
        self.press(self.button(root, name, on_top))

    def exits(self):
        wait_for("the program exits", lambda: self.process.poll() is not None)
        if self.process.returncode != 0:
            raise StepFailed(f"the program exited with status {self.process.returncode}")


# --- What every window must show a screen reader ------------------------------------------------------

def check_names(window, labels=None, buttons=None, radios=()):
    """The shown labels, buttons and radio buttons carry exactly the designed texts as names.

    Labels that show no text are left out; a button or a radio button must always have a name.
    """
    for role, expected in ((pyatspi.ROLE_LABEL, labels), (pyatspi.ROLE_PUSH_BUTTON, buttons),
                           (pyatspi.ROLE_RADIO_BUTTON, radios)):
        if expected is None:
            continue
        names = [node.name for node in shown(window, role)]
        if role != pyatspi.ROLE_LABEL and "" in names:
            raise StepFailed(f'"{window.name}": a {role_text(role)} has no accessible name')
        names = sorted(name for name in names if name)
        if names != sorted(expected):
            missing = sorted(set(expected) - set(names))
            unexpected = sorted(set(names) - set(expected))
            raise StepFailed(f'"{window.name}": the {role_text(role)} names differ from the designed texts; '
                             f"missing {missing}, unexpected {unexpected}, all: {names}")


def check_descriptions(window, tooltips):
    """A glyph button's name is its caption and its description is its tooltip."""
    for caption, tooltip in tooltips.items():
        buttons = shown(window, pyatspi.ROLE_PUSH_BUTTON, caption)
        if not buttons:
            raise StepFailed(f'"{window.name}": no button is named "{caption}"')
        if buttons[0].description != tooltip:
            raise StepFailed(f'"{window.name}": the button "{caption}" is described as '
                             f'"{buttons[0].description}", its tooltip is "{tooltip}"')


def check_pictures(window, count):
    """Every shown picture is exposed as an image with a name and a description of what it shows."""
    pictures = shown(window, pyatspi.ROLE_IMAGE)
    if len(pictures) != count:
        raise StepFailed(f'"{window.name}": {count} pictures are shown, {len(pictures)} are exposed as images')
    for picture in pictures:
        if not picture.name or not picture.description:
            raise StepFailed(f'"{window.name}": a picture has the name "{picture.name}" and the description '
                             f'"{picture.description}"; it needs both')


def describe(accessible):
    return f'{role_text(accessible.getRole())} "{accessible.name}"'


def check_tab_order(session, window, stops):
    """Tab, typed through the registry, walks the designed controls in the designed order.

    The client area of a window is a further tab stop of its own; it is no designed control and
    is passed over here.
    """
    session.press(stops[0], ("SetFocus",))
    session.wait(f"the {describe(stops[0])} takes the focus", lambda: has_state(stops[0], pyatspi.STATE_FOCUSED))

    def focus_moved_from(previous):
        focused = [node for node in descendants(window) if has_state(node, pyatspi.STATE_FOCUSED)]
        return focused[-1] if focused and focused[-1] != previous else None

    visited = []
    current = stops[0]
    for _ in range(2 * len(stops) + 2):
        previous = current
        pyatspi.Registry.generateKeyboardEvent(TAB_KEYSYM, None, pyatspi.KEY_SYM)
        current = session.wait(f'Tab moves the focus on from the {describe(previous)} in "{window.name}"',
                               lambda: focus_moved_from(previous))
        if current.getRole() != pyatspi.ROLE_FILLER:
            visited.append(current)
        if current == stops[0]:
            break
    expected = stops[1:] + stops[:1]
    if visited != expected:
        raise StepFailed(f'"{window.name}": Tab visits {[describe(node) for node in visited]}, '
                         f"designed is {[describe(node) for node in expected]}")


def named(root, name):
    """A shown descendant of any role with this name (panels and their captions)."""
    found = [node for node in descendants(root) if node.name == name and is_showing(node)]
    return found[0] if found else None


def shows_verdict(test, question, verdict):
    """The question shows its verdict. The last one closes the window a second later, on a loaded
    machine before the verdict is seen: then it is looked for on the closed window."""
    return any(node.name == verdict and (is_showing(node) or not is_showing(test))
               for node in descendants(question))


def the_only(session, root, role):
    def probe():
        found = shown(root, role)
        return found[0] if len(found) == 1 else None

    return session.wait(f'"{root.name}" shows one {role_text(role)}', probe)


def check_quantization_table(session, value):
    """The painted table behind ">>" reads out, among the others, the row this combination uses."""
    session.press_button(value, ">>")
    table = session.window(TABLE_TITLE)
    view = session.wait(f'the table "{TABLE_NAME}" is exposed', lambda: named(table, TABLE_NAME))
    if TABLE_ROW not in view.description:
        raise StepFailed(f'the table is described as "{view.description}", without "{TABLE_ROW}"')
    session.press_button(table, "OK")
    session.closes(table)


class Heard:
    """The events a screen reader speaks from without the focus: a notification shown, a control
    exposed as visible again, a focused control's new name as text."""

    KINDS = ("object:state-changed:showing", "object:state-changed:visible", "object:property-change:accessible-name")

    def __init__(self):
        self.notices = []  # names of notifications shown
        self.visible = []  # controls exposed as visible again
        self.names = []  # new names sent as text
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def close(self):
        for kind in self.KINDS:
            pyatspi.Registry.deregisterEventListener(self.on_event, kind)

    def on_event(self, event):
        try:
            if event.type.startswith("object:state-changed:showing"):
                if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                    self.notices.append(event.source.name)
            elif event.type.startswith("object:state-changed:visible"):
                if event.detail1:
                    self.visible.append(event.source)
            elif isinstance(event.any_data, str):
                self.names.append(event.any_data)
        except (GLib.Error, RuntimeError, LookupError):
            pass  # a notification already replaced by the next one

    def notice(self, session, text, starts=False):
        """Waits for a notification shown after the one awaited before; it and any before it are used
        up, so that a verdict heard again is a new one, and one that came early is kept."""

        def shown_since():
            for index, name in enumerate(self.notices):
                if name == text or (starts and name.startswith(text)):
                    del self.notices[: index + 1]
                    return True
            return False

        session.wait(f'a notification "{text}" is shown', shown_since)

    def exposed(self, session, control):
        session.wait(f'the {describe(control)} is exposed as visible again', lambda: control in self.visible)


def clip_streams(process):
    """The program's streams on the sound server of ./test.sh (PULSE_SERVER)."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True, check=True).stdout
    return listing.count(f'application.process.id = "{process.pid}"')


def clip_gives_way(session):
    """A clip plays; with the accessibility bridge on, as under a screen reader, a key stops it."""
    session.wait("the test's clip plays", lambda: clip_streams(session.process) > 0)
    pyatspi.Registry.generateKeyboardEvent(CONTROL_KEYSYM, None, pyatspi.KEY_SYM)
    session.wait("Ctrl stops the clip", lambda: clip_streams(session.process) == 0)


def focused(session, control):
    session.wait(f"the {describe(control)} has the focus", lambda: has_state(control, pyatspi.STATE_FOCUSED))


def progress(text):
    print(f"-- {text}", flush=True)


# --- The designed texts ---------------------------------------------------------------------------

MAIN_LABELS = ["ИКМ-30", "Лабораторная работа: декодер ИКМ-30", "Декодер"]
ADMISSION_NOTICE = ["  Для допуска к лабораторной работе нужно", "ответить не меньше чем на 4 вопроса из 6"]
MAIN_BUTTONS = ["Справка", "Тестирование", "Теория", "Схема", "ИКМ в жизни", "Выход"]
MAIN_TOOLTIPS = {
    "Справка": "Как пользоваться программой",
    "Тестирование": "Пройдите тестирование",
    "Теория": "Теоретические основы декодирования",
    "Схема": "Схема декодера",
    "Выход": "Выход из программы",
}

TEST_LABELS = [
    'Выберите правильный вариант и нажмите "Готово".',
    "ТЕСТ",
    "Какого типа декодеры применяются в стандартных системах передачи с ИКМ ?",
    "Какую характеристику квантования имеет декодер ИКМ-30 ?",
    "Сколько эталонных значений сигналов формирует генератор эталонных токов ?",
] + 2 * [
    "Какой разряд принятой кодовой группы включает ГЭТ соответствующей полярности ?",
    "Какую полярность имеет АИМ отсчет, если принятая кодовая группа имеет вид: 11011000 ?",
    "В каком сегменте находится АИМ отсчет, если принятая кодовая группа имеет вид: 00001111 ?",
]
TEST_OPTIONS = [
    "Счетного", "Взвешивающего", "Линейную", "Нелинейную", "Одиннадцать", "Восемь", "Шестнадцать",
    "Первый", "Восьмой", "Положительную", "Отрицательную", "В шестнадцатом", "В нулевом", "В седьмом",
]
# Four right answers and two wrong ones (the second and the fifth question), with their verdicts.
ANSWERS = [
    ("Взвешивающего", "Правильно"),
    ("Линейную", "Неверно!"),
    ("Одиннадцать", "Правильно"),
    ("Первый", "Правильно"),
    ("Отрицательную", "Неверно!"),
    ("В нулевом", "Правильно"),
]

HUB_BUTTONS = ["Ввод комбинации", "Определение полярности отсчета", "Определение величины отсчета", "Выход"]
COMBINATION = "10110011"

POLARITY_LABELS = [
    "Полярность отсчета (его знак) определяется по первому символу",
    "кодовой комбинации следующим образом:",
    'если первый символ "0", то полярность ОТРИЦАТЕЛЬНАЯ,',
    'если первый символ "1", то полярность ПОЛОЖИТЕЛЬНАЯ.',
    "Т.к первый символ в Вашей комбинации",
    "Ваша комбинация: 10110011",
    '"1", то полярность ПОЛОЖИТЕЛЬНАЯ.',
]

VALUE_FIRST_PAGE = [
    "Величина отсчета кодируется и, соответственно,",
    "декодируется в два этапа.",
    "(рекомендуется записывать дальнейшие рассуждения)",
]
VALUE_HEADINGS = ["Первое:", "Второе:", "Далее:", "Итак,"]
FORMULA = "  64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76"
TABLE_TITLE = "Таблица неравномерного квантования."
TABLE_NAME = "Таблица неравномерного квантования"
TABLE_ROW = "сегмент 3: основной 64, дополнительные 32, 16, 8, 4"
# The last page and, beside it, the picture's level marks: the main reference and the value.
VALUE_LAST_PAGE = [
    "4", "Итак,", FORMULA, "На рисунке показаны:", "Синим цветом - основной эталонный сигнал",
    "Красным цветом - сумма дополнительных эталонных сигналов", "  64", "76",
]

SCHEME_TITLE = "Структурная схема декодера ИКМ-30"
SCHEME_BLOCKS = ["ФЭС 1", "ФЭС 2", "Логика выбора ФЭС", "Цифровой экспандер", "Регистр памяти",
                 "Преобразователь последовательного кода в параллельный", "Усилитель"]
SCHEME_LABELS = (["Нажмите на кнопку и получите информацию", "        b1 . . . b12      ", "X", "X"]
                 + [f"b{number}" for number in range(1, 13)])
SCHEME_BUTTONS = SCHEME_BLOCKS + ["Об элементах декодера", "Работа схемы", "Выход"]


# --- The runs -----------------------------------------------------------------------------------------

def typical_run(program, lab_directory):
    session = Session(program, lab_directory)
    heard = Heard()
    try:
        progress("the main window")
        main = session.window("Декодер", containing="Тестирование")
        check_names(main, MAIN_LABELS + ADMISSION_NOTICE, MAIN_BUTTONS)
        check_descriptions(main, MAIN_TOOLTIPS)
        if is_enabled(session.button(main, "Теория")):
            raise StepFailed('"Теория" is enabled before the admission test')
        # The main window's tab order is not checked: it is shown without being activated, and
        # with no window manager under Xvfb nothing activates it, so Tab never reaches it. The
        # order is checked on the hub and the entry dialog, which activate themselves.

        progress("the admission test: four right answers, two wrong ones")
        session.press_button(main, "Тестирование")
        test = session.window("Тестирование")
        clip_gives_way(session)
        # Each line of a question is named with the question's whole text.
        check_names(test, TEST_LABELS, ["Готово!"] * 6, TEST_OPTIONS)

        for number, (option, verdict) in enumerate(ANSWERS, start=1):
            choice = session.control(test, pyatspi.ROLE_RADIO_BUTTON, option)
            question = choice.parent
            if named(question, f"Вопрос №{number}") is None:
                raise StepFailed(f'the caption "Вопрос №{number}" of the question with "{option}" is not exposed')
            session.press(choice)
            session.wait(f'"{option}" is checked', lambda: has_state(choice, pyatspi.STATE_CHECKED))
            session.press_button(question, "Готово!")
            session.wait(f'question {number} shows the verdict "{verdict}"',
                         lambda: shows_verdict(test, question, verdict))
            heard.notice(session, verdict)
        session.closes(test)
        heard.notice(session, "Допуск получен: правильных ответов 4 из 6.")
        focused(session, session.button(main, "Теория"))
        session.wait('"Теория" is enabled after four right answers',
                     lambda: is_enabled(session.button(main, "Теория")))
        session.wait('"Схема" is enabled after four right answers',
                     lambda: is_enabled(session.button(main, "Схема")))
        check_names(main, MAIN_LABELS, MAIN_BUTTONS)

        progress("the theory hub and the combination 10110011")
        session.press_button(main, "Теория")
        hub = session.window("Декодер", containing="Ввод комбинации")
        check_names(hub, ["   Кодовая комбинация не введена."], HUB_BUTTONS)
        if is_enabled(session.button(hub, "Определение полярности отсчета")):
            raise StepFailed('"Определение полярности отсчета" is enabled before a combination is entered')
        session.press_button(hub, "Ввод комбинации")
        entry = session.window("Ввод комбинации")
        check_names(entry, ["Введите кодовую комбинацию:"], ["Продолжить", "Отмена"])
        field = the_only(session, entry, pyatspi.ROLE_TEXT)
        field.queryEditableText().setTextContents("1011")
        session.wait("the entry field holds 1011", lambda: text_of(field) == "1011")
        session.press_button(entry, "Продолжить")
        heard.notice(session, "Кодовая комбинация должна содержать 8 символов ! Введите комбинацию снова")
        field.queryEditableText().setTextContents(COMBINATION)
        session.wait(f"the entry field holds {COMBINATION}", lambda: text_of(field) == COMBINATION)
        check_tab_order(session, entry,
                        [field, session.button(entry, "Продолжить"), session.button(entry, "Отмена")])
        session.press_button(entry, "Продолжить")
        session.closes(entry)
        session.label(hub, "Ваша текущая комбинация: 10110011")
        heard.notice(session, "Ваша текущая комбинация: 10110011")
        check_tab_order(session, hub, [session.button(hub, name) for name in HUB_BUTTONS])

        progress("the polarity")
        session.press_button(hub, "Определение полярности отсчета")
        polarity = session.window("Определение полярности отсчета")
        session.label(polarity, '"1", то полярность ПОЛОЖИТЕЛЬНАЯ.')
        check_names(polarity, POLARITY_LABELS, ["Продолжить"])
        check_pictures(polarity, 1)
        session.press_button(polarity, "Продолжить")
        session.closes(polarity)

        progress("the value walkthrough")
        session.press_button(hub, "Определение величины отсчета")
        value = session.window("Определение величины отсчета")
        check_names(value, VALUE_FIRST_PAGE, ["Дальше", "Выход"])
        check_pictures(value, 2)
        for heading in VALUE_HEADINGS:
            # Each page brings its own "Дальше", drawn over the one of the page before.
            session.press_button(value, "Дальше", on_top=True)
            page = session.label(value, heading).parent
            heard.exposed(session, page)
            if heading == "Второе:":
                check_quantization_table(session, value)
        session.label(value, FORMULA)
        check_names(value, labels=VALUE_LAST_PAGE)
        check_pictures(value, 2)
        session.press_button(value, "Выход")
        session.closes(value)
        session.press_button(hub, "Выход")
        session.closes(hub)
        focused(session, session.button(main, "Схема"))

        progress("the scheme and the memory register")
        session.press_button(main, "Схема")
        scheme = session.window(SCHEME_TITLE)
        check_names(scheme, SCHEME_LABELS, SCHEME_BUTTONS)
        check_descriptions(scheme, {"Выход": "Выход из программы"})
        check_pictures(scheme, 1)
        session.press_button(scheme, "Об элементах декодера")
        session.label(scheme, "Чтобы узнать о любом блоке схемы, нажмите на него")
        session.press_button(scheme, "Регистр памяти")
        memo = the_only(session, scheme, pyatspi.ROLE_TEXT)
        session.wait("the memo describes the memory register",
                     lambda: "Назначение регистра памяти - удер-" in text_of(memo))
        progress("the scheme's run")
        session.press_button(scheme, "Работа схемы")
        heard.notice(session, "Какая будет полярность?")
        run = session.button(scheme, "Начать")
        focused(session, run)
        session.press(run)
        heard.notice(session, "Сейчас происходит прием кодовой комбинации. Преобразователь", starts=True)
        # The button is renamed when the reception has ended, some seconds on.
        wait_for('the focused "Начать" is heard as "Продолжить"', lambda: "Продолжить" in heard.names,
                 session.process, seconds=RUN_SECONDS)
        session.press_button(scheme, "Выход")
        session.closes(scheme)

        progress("out")
        session.press_button(main, "Выход")
        session.exits()
    finally:
        heard.close()
        session.kill()


def error_box_is_announced(program):
    """Without the laboratory files the help text cannot be read: the error box must be heard."""
    activated = []

    def on_activate(event):
        activated.append(event.source)

    with tempfile.TemporaryDirectory(prefix="ikm30-empty-") as empty:
        session = Session(program, empty)
        pyatspi.Registry.registerEventListener(on_activate, "window:activate")
        try:
            progress("the error box of a missing help text")
            main = session.window("Декодер", containing="Справка")
            session.press_button(main, "Справка")

            def alert():
                boxes = [window for window in children(session.app)
                         if window.getRole() == pyatspi.ROLE_ALERT and is_showing(window)]
                return boxes[0] if boxes else None

            box = session.wait("an alert is shown", alert)
            session.label(box, "Cannot open file Data001.txt.")
            session.wait("the alert is announced as the active window", lambda: box in activated)
            ok = session.button(box, "OK")
            session.wait('"OK" has the focus', lambda: has_state(ok, pyatspi.STATE_FOCUSED))
            session.press(ok)
            session.closes(box)
            help_window = session.window("Help")
            session.press_button(help_window, "Все ясно")
            session.closes(help_window)
            session.press_button(main, "Выход")
            session.exits()
        finally:
            pyatspi.Registry.deregisterEventListener(on_activate, "window:activate")
            session.kill()


def main(arguments):
    parts = {"typical": typical_run, "error-box": lambda program, _: error_box_is_announced(program)}
    if len(arguments) != 4 or arguments[3] not in parts:
        print("usage: typical_run.py PROGRAM LABDIR typical|error-box", file=sys.stderr)
        return 2
    program, lab_directory, part = arguments[1], arguments[2], arguments[3]
    try:
        waits.environment_scale()  # a mistyped scale fails before the program starts
        parts[part](program, lab_directory)
    except StepFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr, flush=True)
        return 1
    except (GLib.Error, RuntimeError, LookupError, NotImplementedError) as error:
        print(f"FAIL: an AT-SPI call failed: {error!r}", file=sys.stderr, flush=True)
        return 1
    print(f"PASS: {part}: the program reaches a screen reader", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
