# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""How by_ear.py reads Orca's debug log and measures the speech it recorded."""

import array
import math
import os
import sys
import tempfile
import unittest

import by_ear

FAMILY = "'family': {'name': None, 'gender': None, 'lang': None, 'dialect': None, 'variant': None}"

# (a line of Orca's debug log, what Orca said in it, or None where the line is no utterance).
LINES = [
    # Orca 43: the voice straight after the quote; a key's name ends in a space; a voice by name.
    ("13:04:26.167868 - SPEECH OUTPUT: 'Чтение с экрана включено.'{'established': False}",
     "Чтение с экрана включено."),
    ("13:04:26.330586 - SPEECH OUTPUT: 'табуляция ' {'established': False}", "табуляция"),
    ("13:04:27.001000 - SPEECH OUTPUT: 'ИКМ' voice=uppercase{'average-pitch': 5.6}", "ИКМ"),
    # Orca 48 with its speech server: a space, then the voice with its family in braces of their own.
    ("13:10:53.428219 - SPEECH OUTPUT: 'Чтение с экрана включено.' {'established': False, " + FAMILY + "}",
     "Чтение с экрана включено."),
    ("13:10:54.077246 - SPEECH OUTPUT: 'табуляция' {'established': False}", "табуляция"),
    # Quotes and braces of the text's own.
    ("13:10:54.251437 - SPEECH OUTPUT: 'Тестирование диалог нажмите \"Готово\".' {'established': False, "
     + FAMILY + "}", 'Тестирование диалог нажмите "Готово".'),
    ("13:10:54.300000 - SPEECH OUTPUT: 'a 'b' {c} d' {'established': False, " + FAMILY + "}", "a 'b' {c} d"),
    # Say-all without a speech server: no voice at all.
    ("13:10:55.000000 - SPEECH OUTPUT: 'Итак,'", "Итак,"),
    # What Orca logs around an utterance.
    ("13:10:54.077266 - SPEECH DISPATCHER: Speaking 'табуляция' as string", None),
    ("13:10:53.831296 - SPEECH: Speak [Тестирование, {'established': 'False'}, кнопка], acss: None", None),
]

# (a line, the X keycode of a key press Orca has finished taking, or None).
KEY_LINES = [
    ("vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab' (23) vvvvv", None),
    ("^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab' (23) ^^^^^", 23),
    ("^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT: 'Tab' (23) ^^^^^", None),
    ("^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'space' (65) ^^^^^", 65),
    ("^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab' (23) ^^^^^", 23),
]


class OrcaLogTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "orca-debug.log")
        self.log = by_ear.OrcaLog(self.path)

    def append(self, data):
        with open(self.path, "ab") as out:
            out.write(data)

    def test_reads_what_orca_43_and_48_said_and_the_presses_they_took(self):
        self.append("".join(f"{line}\n" for line, _ in LINES + KEY_LINES).encode())
        self.log.read()
        self.assertEqual(self.log.utterances, [said for _, said in LINES if said is not None])
        self.assertEqual(dict(self.log.presses), {23: 2, 65: 1})

    def test_a_line_counts_once_orca_has_finished_it(self):
        self.log.read()  # no log yet
        line = "SPEECH OUTPUT: 'Счетного.'{'established': False}\n".encode()
        cut = line.index("Сч".encode()) + 1  # inside the letter С
        self.append(line[:cut])
        self.log.read()
        self.assertEqual(self.log.utterances, [])
        self.append(line[cut:])
        self.log.read()
        self.log.read()
        self.assertEqual(self.log.utterances, ["Счетного."])


class SoundingSecondsTest(unittest.TestCase):
    RATE = 16000

    def sounding(self, samples):
        data = array.array("h", samples)
        if sys.byteorder != "little":
            data.byteswap()
        with tempfile.NamedTemporaryFile(suffix=".raw") as recording:
            recording.write(data.tobytes() + b"\x01")  # a half sample at the end, as parec may leave
            recording.flush()
            return by_ear.sounding_seconds(recording.name, self.RATE)

    def tone(self, seconds, amplitude):
        return [round(amplitude * math.sin(2 * math.pi * 440 * n / self.RATE)) for n in range(int(seconds * self.RATE))]

    def test_counts_the_loud_part_of_a_recording(self):
        silence = [0] * self.RATE
        for name, samples, expected in [
            ("silence", silence, 0.0),
            ("a quiet hum", self.tone(1, by_ear.LOUD // 2), 0.0),
            ("half a second of speech", silence + self.tone(0.5, 12000) + silence, 0.5),
        ]:
            with self.subTest(name):
                self.assertAlmostEqual(self.sounding(samples), expected, delta=0.02)


if __name__ == "__main__":
    unittest.main()
