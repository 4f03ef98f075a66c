# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""The laboratory work done by ear: Orca driven by keys alone, its speech read from its debug log.

Usage: /usr/bin/python3 by_ear.py PROGRAM LABDIR LOCALEDIR TRANSCRIPT

Needs what typical_run.py needs (run_by_ear.sh starts it), Orca and a Russian locale built in
LOCALEDIR. Each step of RUN types its keys and waits until Orca has said every one of its words
(in any order, since the step began), or, where Orca says nothing of it, until the program shows
the step's state; a step that does not come true within STEP_SECONDS, scaled as waits.py says,
fails the run. TRANSCRIPT receives what Orca said after each step.
"""

import math
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import typical_run as run  # noqa: E402
import waits  # noqa: E402

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{[^{}]*\})?\s*$")
STEP_SECONDS = 30.0
SCHEME_SECONDS = 90.0  # the scheme's reception is animated

KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "space": 0x20, "Down": 0xFF54, "F10": 0xFFC7, "Escape": 0xFF1B,
           "Control": 0xFFE3, "0": 0x30, "1": 0x31}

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


# (keys, words Orca must say after them, or the Hides state they bring). Words are matched
# case-sensitively inside the speech. A key typed while the program's accessibility bridge still
# holds the one before (it asks Orca first) goes where the focus was then, so a key that moves
# the focus ends its step; Tab alone starts from wherever the focus is when it is handled.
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
    (["Down"], ["город Туманск"]),
    # Out of the menus a level a key: the submenu closes without a word, the menu bar's title is
    # named, and the window's button, the only place Tab could go, takes the focus back.
    (["Escape"], Hides("город Туманск")),
    (["Escape"], ["ИКМ-30 в деле"]),
    (["Escape"], ["Выход"]),
    (["Return"], ["ИКМ в жизни"]),
    (["Tab"], ["Выход"]),
    (["Return"], []),
]


class Orca:
    """Orca on the test's buses, speaking Russian, its speech read from its debug log."""

    def __init__(self, locale_directory, folder):
        self.log = os.path.join(folder, "orca-debug.log")
        environment = dict(os.environ, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LANGUAGE="ru",
                           LOCPATH=locale_directory, HOME=folder, XDG_CONFIG_HOME=folder,
                           XDG_DATA_HOME=folder, SPEECHD_ADDRESS=f"unix_socket:{folder}/speechd.sock",
                           LAB_ORCA_HANG_SECONDS=str(math.ceil(waits.Limit(10).allowed())))
        self.output = open(os.path.join(folder, "orca-output.txt"), "w")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LAUNCH_ORCA, "-u", os.path.join(folder, "prefs"),
             "--debug-file", self.log], env=environment, stdout=self.output, stderr=subprocess.STDOUT)
        self.read = 0

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                lines = log.readlines()
        except FileNotFoundError:
            return []
        # SPEECH OUTPUT: 'the text' {voice settings}
        found = (SPOKEN.search(line) for line in lines)
        return [match.group(1).strip() for match in found if match]

    def since_mark(self):
        return self.spoken()[self.read:]

    def heard(self, words=()):
        """Whether Orca has said something since the mark, and every one of `words`."""
        said = self.since_mark()
        return bool(said) and all(any(word in line for line in said) for word in words)

    def mark(self):
        self.read = len(self.spoken())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.output.close()


def type_key(name):
    run.pyatspi.Registry.generateKeyboardEvent(KEYSYMS[name], None, run.pyatspi.KEY_SYM)


def by_ear(program, lab_directory, locale_directory, transcript_path):
    with tempfile.TemporaryDirectory(prefix="ikm30-by-ear-") as folder:
        session = run.Session(program, lab_directory)
        orca = Orca(locale_directory, folder)
        transcript = [f"{'Ключ':<24} Что сказал Orca"]
        try:
            watched = {"the program": session.process, "Orca": orca.process}
            waits.wait_for("Orca starts speaking", orca.heard, STEP_SECONDS, watched)
            orca.mark()
            for keys, words in RUN:
                for key in keys:
                    type_key(key)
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
        finally:
            with open(transcript_path, "w", encoding="utf-8") as out:
                out.write("\n".join(transcript) + "\n")
            orca.stop()
            session.kill()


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
