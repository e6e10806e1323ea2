#!/usr/bin/python3
"""A game of TesraSudoku played with Orca's own keys and judged by what Orca says.

scripts/orca-game starts Orca, the game and what they need, then runs this. It
presses keys as a blind player does (xdotool on the game's display) and reads
Orca's speech from Orca's debug output, the lines "SPEECH OUTPUT: '...'". Nothing
is asked of the program itself: every check is on what Orca spoke.

The player moves Orca's flat review from item to item and line to line, clicks the
item under review with Orca's click, types digits with the digit keys, and answers
message boxes with Enter. A cell takes: the review to it (one key a cell passed on
the way), the click, and the digit.
"""

import argparse
import json
import re
import subprocess
import sys
import time

# The program's words, as it speaks them in its own language. --words replaces them
# (a JSON object with the same keys): each is a regular expression, and the cell's
# names must give the groups named below.
WORDS = {
    # A cell's name: its row, its column, then empty or its digit and whether it is a given.
    "cell": r"第(?P<row>[1-9])行第(?P<col>[1-9])列，(?:(?P<empty>空)|(?P<digit>[1-9])，(?P<kind>已知|填入))",
    "given": "已知",
    "entered": "填入",
    "new_game": "新游戏",
    "hint": r"提示 \((?P<left>\d+)\)",
    "check": r"检查 \((?P<left>\d+)\)",
    "done": "完成",
    "human_mode": "人脑解题",
    "computer_mode": "电脑解题",
    "solve": "电脑解题",
    "clear": "清除",
    "board_changed": r"棋盘已更新，(?P<empty>\d+)个空格",
    "check_caption": "检查结果",
    "check_result": r"此局中包含(?P<errors>\d+)个错误。",
    "not_solved": "抱歉，解题失败。再仔细检查检查。",
    "solved": "恭喜恭喜！解题成功！",
}

# Orca's keys, as xdotool sends them, in each keyboard layout.
KEYS = {
    "laptop": {
        "orca": "Caps_Lock",
        "home": ["ctrl+u"],          # the review to the window's first line
        "line": ["i"],               # the current line
        "next_line": ["o"],
        "item": ["k"],               # the current item
        "next_item": ["l"],
        "previous_item": ["j"],
        "click": ["7"],
        "route": ["9"],              # the pointer to the item under review
        "accessible": ["ctrl+k"],    # the object under review, with its states
        "where_am_i": ["Return"],
    },
    "desktop": {
        "orca": "Insert",
        "home": ["KP_Home"],
        "line": None, "next_line": None, "item": None, "next_item": None,
        "previous_item": None, "click": None, "route": None, "accessible": None, "where_am_i": None,
    },
}
# The desktop layout's keys go without the Orca key, except the review's start.
DESKTOP = {"line": "KP_Up", "next_line": "KP_Prior", "item": "KP_Begin", "next_item": "KP_Right",
           "previous_item": "KP_Left", "click": "KP_Divide", "where_am_i": "KP_Enter"}

# Orca's own words for a control that cannot be used now, in its English messages
# (Orca runs in the C locale here), as its releases have said it.
DISABLED = re.compile(r"\b(grayed|dimmed|unavailable|disabled)\b")

# Orca 43: "SPEECH OUTPUT: 'text'{voice}" or "[{voice}]"; Orca 48: "SPEECH OUTPUT: 'text' {voice}",
# or the text alone.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\s*(?:[\[{]|$))")

# What Orca's event synthesiser did, from the same debug output. Orca 43 (Debian
# 12) names each pointer event that it asks the registry for, at a point of the
# screen ("abs" moves the pointer, "b1c" clicks): "EVENT SYNTHESIZER: Generating
# b1c mouse event at 792,462". Orca 48 (Debian 13) names its route or click, then
# the event, at coordinates relative to the object ("Attempting to generate new
# mouse event on ... at relative coordinates 39,15") or, where AT-SPI is older, at
# a point of the screen ("... legacy mouse event on ... at screen coordinates
# 792,462"). Both name an action performed on the object instead of a click:
# "EVENT SYNTHESIZER: press on [...] result: True", "AXEventSynthesizer: ' press '
# on [...] performed successfully".
MOUSE = re.compile(r"EVENT SYNTHESIZER: Generating (\w+) mouse event at (\d+),(\d+)")
ATTEMPT = re.compile(r"AXEventSynthesizer: Attempting to (route|click)\b")
SCREEN_POINT = re.compile(r"AXEventSynthesizer: Attempting to generate legacy mouse event on .* at screen coordinates (\d+),\s*(\d+)")
ACTION = re.compile(r"(?:EVENT SYNTHESIZER|AXEventSynthesizer): '?\s*(\w+)\s*'? on .*(?:result: True|performed successfully)")
# Orca 43 handles the press of a mouse button as a move to the window under the
# pointer and to the object there if it has the focus. When that event comes to it
# only after the program has acted on the click, it takes the new window or object
# for the focus without a word ("Notify: False"), and then the program's own events
# tell it nothing new: a box that the click opened is read only by its focused
# button, a cell that the click selected is not said at all.
PRESS_BEGINS = re.compile(r"EVENT MANAGER: Dequeued mouse:button:\dp ")
PRESS_ENDS = re.compile(r"\^{5} PROCESS OBJECT EVENT mouse:button:\dp ")
QUIET_FOCUS = re.compile(r"ORCA: Changing locusOfFocus from .* to \[(?P<role>[^|\]]+) \| (?P<name>.*)\]\. Notify: False")


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, condition, what):
        if condition:
            self.passed += 1
            say(f"  ok: {what}")
        else:
            self.failed += 1
            say(f"  FAILED: {what}")
        return condition


check = Checks()
transcript = []


def say(line):
    print(line, flush=True)
    transcript.append(line)


class Orca:
    """Orca's keys pressed, and what Orca said since."""

    def __init__(self, speech_file, layout):
        self.file = open(speech_file, encoding="utf-8", errors="replace")
        self.file.seek(0, 2)
        self.layout = layout
        self.keys_pressed = 0
        self.last_command = None
        self.synthesized = []
        self.in_press = False
        self.taken_quietly = []

    def heard(self):
        """What Orca spoke since last asked; what its synthesiser did goes to
        `synthesized`, in order: [event, (x, y) on the screen or None], the event
        "abs" or "b1c" (or another of the registry's names), or "action NAME"."""
        lines = []
        for line in self.file.readlines():
            line = line.rstrip()
            m = SPEECH.search(line)
            if m:
                lines.append(m.group(1))
            elif PRESS_BEGINS.search(line):
                self.in_press = True
            elif PRESS_ENDS.search(line):
                self.in_press = False
            elif self.in_press and (m := QUIET_FOCUS.search(line)):
                self.taken_quietly.append((m["role"], m["name"]))
            elif m := MOUSE.search(line):
                self.synthesized.append([m.group(1), (int(m.group(2)), int(m.group(3)))])
            elif m := ATTEMPT.search(line):
                self.synthesized.append(["abs" if m.group(1) == "route" else "b1c", None])
            elif (m := SCREEN_POINT.search(line)) and self.synthesized:
                self.synthesized[-1][1] = int(m.group(1)), int(m.group(2))
            elif m := ACTION.search(line):
                self.synthesized.append([f"action {m.group(1)}", None])
        return lines

    def wait(self, settle=0.7, timeout=8.0, until=None):
        """What Orca says from now until it has been quiet for `settle` seconds after
        saying something (or after saying what `until` matches), at most `timeout`."""
        said = []
        start = time.monotonic()
        last = None
        while time.monotonic() - start < timeout:
            new = self.heard()
            if new:
                said += new
                last = time.monotonic()
                for line in new:
                    say(f"  Orca: {line}")
            done = until is None or any(until(s) for s in said)
            if last is not None and done and time.monotonic() - last >= settle:
                break
            time.sleep(0.05)
        return said

    def press(self, *keys):
        """Presses one key or a combination ("ctrl+u"), as xdotool names them."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
            self.keys_pressed += 1

    def command(self, name, until=None, timeout=8.0):
        """One of Orca's commands; what Orca said in answer."""
        if self.layout == "desktop":
            key = DESKTOP.get(name)
            if key and "+" not in key:
                say(f"> {key} ({name.replace('_', ' ')})")
                if self.last_command == name:
                    time.sleep(0.6)
                self.last_command = name
                self.press(key)
                return self.wait(until=until, timeout=timeout)
            if name == "home":
                combo = ["Insert+KP_Home"]
            elif name == "route":
                combo = ["Insert+KP_Divide"]
            elif name == "accessible":
                combo = ["Insert+KP_Begin"]
            else:
                combo = [key]
            label = combo[0]
        else:
            combo = [f"Caps_Lock+{k}" for k in KEYS["laptop"][name]]
            label = "CapsLock+" + "+".join(KEYS["laptop"][name])
        # Orca takes a command pressed twice quickly as another command (spell the
        # line): the same command waits a moment.
        if self.last_command == name:
            time.sleep(0.6)
        self.last_command = name
        say(f"> {label} ({name.replace('_', ' ')})")
        for key in combo:
            self.hold_orca_key(key)
        return self.wait(until=until, timeout=timeout)

    def hold_orca_key(self, combo):
        parts = combo.split("+")
        orca = parts[0]
        rest = "+".join(parts[1:])
        subprocess.run(["xdotool", "keydown", orca, "key", rest, "keyup", orca], check=True)
        self.keys_pressed += 1
        # CapsLock, pressed as the Orca key, must not stay locked.
        if orca == "Caps_Lock":
            caps_off()

    def route(self, timeout=30.0):
        """Orca's route of the pointer to the item under review, waited for until the
        X server has the pointer where Orca aimed it, when Orca names a point of the
        screen: (the point or None, the seconds it took from the key), or None when
        Orca did not route.

        Orca 43's click reads the pointer before and after it asks the registry to
        click; when the two readings are the same and not the point it aimed at, it
        takes the click for failed and clicks again one pixel over, then performs the
        object's action. The registry's events reach the X server late when the
        machine is busy (the first after Orca starts, most), so a click on a button
        could land two or three times (New game dealt, then asked whether to end the
        game). With the pointer already on the point the first reading is the point,
        and Orca clicks once. Orca 48 reads no pointer back (and clicks a button by
        its action): there the route is done when Orca has made its event."""
        mark = len(self.synthesized)
        self.command("route", timeout=0)
        start = time.monotonic()
        routed = None
        while time.monotonic() - start < timeout:
            for line in self.heard():
                say(f"  Orca: {line}")
            routes = [point for kind, point in self.synthesized[mark:] if kind == "abs"]
            if routes and routes[-1] is not None:
                if pointer() == routes[-1]:
                    return routes[-1], time.monotonic() - start
            elif routes:
                # Orca 48's event relative to the object; a moment for the screen
                # point that follows when it falls back to the older call.
                routed = routed or time.monotonic()
                if time.monotonic() - routed > 0.5:
                    return None, time.monotonic() - start
            time.sleep(0.05)
        return None

    def key(self, key, until=None, timeout=8.0):
        self.last_command = None
        say(f"> key {key}")
        self.press(key)
        return self.wait(until=until, timeout=timeout)


def synthesized(event):
    """One of Orca's synthesised events, as the transcript tells it."""
    kind, point = event
    return kind + (f" at {point[0]},{point[1]}" if point else "")


def pointer():
    """Where the X server has the pointer: (x, y)."""
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True, text=True).stdout
    where = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(where.get("X", -1)), int(where.get("Y", -1))


def caps_off():
    out = subprocess.run(["xset", "q"], capture_output=True, text=True).stdout if has_xset else ""
    if re.search(r"Caps Lock:\s+on", out):
        subprocess.run(["xdotool", "key", "Caps_Lock"], check=True)


has_xset = subprocess.run(["sh", "-c", "command -v xset"], capture_output=True).returncode == 0


def item_is(word):
    """An item of the review that is `word` (a word of a control's name): flat review
    goes word by word, and Orca adds nothing to a word but a full stop."""
    return lambda said: said.strip().rstrip(".").strip() == word


class Player:
    def __init__(self, orca, words, solver):
        self.orca = orca
        self.box_taken_quietly = []
        self.w = {k: re.compile(v) for k, v in words.items()}
        self.solver = solver

    def word(self, key):
        """The first word of a control's name, as the review gives it item by item."""
        return re.sub(r"\\(.)", r"\1", self.w[key].pattern).split(" ")[0]

    def review_cell(self, recent):
        """The cell under review, from the review's last items: {(row, col): (digit or
        '0', given)} for the one cell whose name they end with, or {}. A cell's name is
        one item where its language writes no spaces (Chinese), and an item a word
        where it does."""
        text = re.sub(r"\s+", " ", " ".join(s.strip().rstrip(".").strip() for s in recent[-8:])).strip()
        last = None
        for m in self.w["cell"].finditer(text):
            last = m
        if last is None or last.end() != len(text):
            return {}
        return {(int(last["row"]) - 1, int(last["col"]) - 1): (last["digit"] or "0", last["kind"] == self.w["given"].pattern)}

    def cells_in(self, text):
        """The cells named in what Orca said: {(row, col): (digit or '0', given)}."""
        cells = {}
        for m in self.w["cell"].finditer(text):
            cells[int(m["row"]) - 1, int(m["col"]) - 1] = (m["digit"] or "0", m["kind"] == self.w["given"].pattern)
        return cells

    def lines(self, most=30):
        """The review's lines from the window's first: Orca's review home, then the
        current line and line after line; each as Orca said it."""
        self.orca.command("home")
        line = " ".join(self.orca.command("line"))
        yield line
        for _ in range(most):
            nxt = " ".join(self.orca.command("next_line"))
            if not nxt or nxt == line:
                return
            line = nxt
            yield line

    def find_line(self, predicate, what):
        """The review on the first line of the window for which `predicate(text)` holds."""
        for line in self.lines():
            if predicate(line):
                return line
        check(False, f"a line with {what} in the review")
        return None

    def find_item(self, predicate, what, items=160):
        """The review on to the item for which `predicate(text)` holds, item by item
        from where it is (past the board's cells: a line holds nine, of up to six
        words each in some languages)."""
        said = " ".join(self.orca.command("item"))
        for _ in range(items):
            if predicate(said):
                return said
            said = " ".join(self.orca.command("next_item"))
        check(False, f"{what} among the items reviewed")
        return None

    def click(self, predicate, what, line_predicate=None, until=None):
        """Reviews to a control and clicks it with Orca's click, the pointer first
        routed to it (see the README: Orca's click alone may land twice); what Orca
        said then."""
        if line_predicate is not None:
            if self.find_line(line_predicate, what) is None:
                return []
            if self.find_item(predicate, what) is None:
                return []
        routed = self.orca.route()
        if routed is None:
            check(False, f"the pointer is on {what} before the click (it did not get where Orca's route aimed)")
        elif routed[0] is None:
            check(True, f"the pointer is routed to {what} before the click "
                  f"(by an event relative to it, after {routed[1]:.1f} s)")
        else:
            check(True, f"the pointer is on {what} before the click "
                  f"({routed[0][0]},{routed[0][1]}, after {routed[1]:.1f} s)")
        mark = len(self.orca.synthesized)
        quiet = len(self.orca.taken_quietly)
        said = self.orca.command("click", until=until, timeout=10)
        self.box_taken_quietly = [name for role, name in self.orca.taken_quietly[quiet:] if role in ("alert", "dialog")]
        done = [e for e in self.orca.synthesized[mark:] if e[0] != "abs"]
        check(len(done) == 1, f"Orca's click on {what} is one click"
              + ("" if len(done) == 1 else f", not {len(done)}: {', '.join(synthesized(e) for e in done)}"))
        return said

    def read_board(self):
        """The board as Orca's review reads it, line by line: 81 cells, or None."""
        board = {}
        for line in self.lines():
            board.update(self.cells_in(line))
            if len(board) == 81:
                break
        if len(board) != 81:
            return None, None
        digits = "".join(board[r, c][0] for r in range(9) for c in range(9))
        givens = [board[r, c][1] for r in range(9) for c in range(9)]
        return digits, givens

    def cell_said(self, said, row, col):
        """The content Orca said for cell (row, col), or None."""
        for text in said:
            cells = self.cells_in(text)
            if (row, col) in cells and len(cells) == 1:
                return cells[row, col][0]
        return None

    def goto_cell(self, row, col):
        """The review on to cell (row, col): from the review's place (Orca starts the
        review at the focus, so a cell after the one just typed is a few items on), or
        from the board's line."""
        recent = [" ".join(self.orca.command("item"))]
        for _ in range(12 * 6):
            here = self.review_cell(recent)
            if (row, col) in here:
                return True
            if here and next(iter(here)) > (row, col):
                break
            recent.append(" ".join(self.orca.command("next_item")))
        return self.click_free_find(row, col)

    def click_free_find(self, row, col):
        if self.find_line(lambda t: (row, 0) in self.cells_in(t), f"row {row + 1}") is None:
            return False
        recent = [" ".join(self.orca.command("item"))]
        for _ in range(9 * 6):
            if (row, col) in self.review_cell(recent):
                return True
            recent.append(" ".join(self.orca.command("next_item")))
        check(False, f"row {row + 1}, column {col + 1} among the items reviewed")
        return False

    def enter(self, row, col, digit):
        """One cell: reviewed to, clicked with Orca's click (which must type nothing),
        and typed; both heard."""
        keys_before = self.orca.keys_pressed
        if not self.goto_cell(row, col):
            check(False, f"the review reaches row {row + 1}, column {col + 1}")
            return False
        quiet = len(self.orca.taken_quietly)
        said = self.orca.command("click", until=lambda s: self.cell_said([s], row, col) is not None, timeout=10)
        content = self.cell_said(said, row, col)
        how = ""
        if content is None and any(role == "table cell" and (row, col) in self.cells_in(name)
                                   for role, name in self.orca.taken_quietly[quiet:]):
            say(f"  Orca took row {row + 1}, column {col + 1} for the focus without a word (the click's press "
                "came to it after the cell was selected): where am I")
            said = self.orca.command("where_am_i", until=lambda s: self.cell_said([s], row, col) is not None,
                                     timeout=10)
            content = self.cell_said(said, row, col)
            how = ", heard with where am I"
        check(content is not None and content != "7" or digit == "7" and content == "7",
              f"Orca's click selects row {row + 1}, column {col + 1} and types nothing (heard '{content}'{how})")
        said = self.orca.key(digit, until=lambda s: self.cell_said([s], row, col) == digit)
        heard = self.cell_said(said, row, col)
        check(heard == digit, f"the digit {digit} is heard on row {row + 1}, column {col + 1}")
        self.keys.append(self.orca.keys_pressed - keys_before)
        return heard == digit

    def answer_box(self, said, expected):
        """A message box that Orca read when it opened: its text, then Enter. Where
        Orca took the box for the focus before it opened (see QUIET_FOCUS) and read
        only its button, the player reads it with flat review, and the transcript
        says so."""
        text = " ".join(said)
        how = ""
        if re.search(expected, text) is None and self.box_taken_quietly:
            say(f"  Orca took the box {self.box_taken_quietly[-1]} for the focus before it opened (the click's "
                "press came to it late) and read only its button: the box read with flat review")
            text = " ".join(self.lines(most=6))
            how = " (with flat review)"
        ok = check(re.search(expected, text) is not None, f"the box is read{how}: '{expected}'")
        self.orca.key("Return")
        return ok

    def play(self, short):
        self.keys = []
        w = self.w
        self.orca.wait(timeout=10, until=lambda s: "Tesra Sudoku" in s)

        # Before a game, Hint is disabled and New game is not: the review's object
        # says so.
        for key, disabled in (("hint", True), ("new_game", False)):
            if self.find_line(lambda t: w[key].search(t) is not None, key) is None:
                continue
            if self.find_item(item_is(self.word(key)), key) is None:
                continue
            said = " ".join(self.orca.command("accessible"))
            check((DISABLED.search(said) is not None) == disabled,
                  f"the review's object {self.word(key)} says {'it is' if disabled else 'nothing of being'} disabled")

        # The deal: New game clicked from the review, the board's change heard.
        said = self.click(item_is(self.word("new_game")), "New game",
                          line_predicate=lambda t: w["new_game"].search(t) is not None,
                          until=lambda s: w["board_changed"].search(s) is not None)
        changed = [w["board_changed"].search(s) for s in said if w["board_changed"].search(s)]
        check(bool(changed), "the deal is heard: the board changed")
        check(not any(len(self.cells_in(s)) > 9 for s in said), "and not 81 cells read aloud")
        puzzle, givens = self.read_board()
        if not check(puzzle is not None, "the review reads 81 cells after the deal"):
            return
        check(all(g == (d != "0") for d, g in zip(puzzle, givens)) and puzzle.count("0") < 81,
              "every digit read is a given, read afresh after the deal")
        if changed:
            check(int(changed[0]["empty"]) == puzzle.count("0"), "the number of empty cells heard is the board's")
        say(f"  the puzzle read from the review: {puzzle}")
        solution = subprocess.run([self.solver], input=puzzle + "\n", capture_output=True, text=True).stdout.split("\t")[0]
        if not check(len(solution) == 81 and "0" not in solution, "the solver solves what was read"):
            return

        empty = [i for i in range(81) if puzzle[i] == "0"]
        # A wrong digit first, then the check counts it.
        r, c = divmod(empty[0], 9)
        wrong = next(d for d in "123456789" if d != solution[empty[0]] and d != "7")
        self.enter(r, c, wrong)

        # A hint: its cell and digit heard.
        said = self.click(item_is(self.word("hint")), "Hint",
                          line_predicate=lambda t: w["hint"].search(t) is not None,
                          until=lambda s: len(self.cells_in(s)) == 1 and w["entered"].search(s) is not None)
        hinted = [self.cells_in(s) for s in said if len(self.cells_in(s)) == 1]
        ok = bool(hinted)
        if ok:
            (hr, hc), (hd, hg) = next(iter(hinted[-1].items()))
            ok = hd == solution[9 * hr + hc] and not hg
        check(ok, "the hint's cell and digit are heard")

        # Check: the box read, one error.
        said = self.click(item_is(self.word("check")), "Check",
                          line_predicate=lambda t: w["check"].search(t) is not None,
                          until=lambda s: w["check_result"].search(s) is not None)
        self.answer_box(said, w["check_result"].pattern.replace(r"(?P<errors>\d+)", "1"))
        if short:
            return

        # Done, refused.
        said = self.click(item_is(self.word("done")), "Done",
                          line_predicate=lambda t: w["done"].search(t) is not None,
                          until=lambda s: w["not_solved"].search(s) is not None)
        self.answer_box(said, w["not_solved"].pattern)

        # The rest of the board, cell by cell, row by row.
        board, _ = self.read_board()
        if board is None:
            check(False, "the review reads the board")
            return
        for i in range(81):
            if board[i] != solution[i]:
                r, c = divmod(i, 9)
                self.enter(r, c, solution[i])
        board, _ = self.read_board()
        check(board == solution, "the board as the review reads it is the solution")
        said = self.click(item_is(self.word("done")), "Done",
                          line_predicate=lambda t: w["done"].search(t) is not None,
                          until=lambda s: w["solved"].search(s) is not None)
        self.answer_box(said, w["solved"].pattern)
        if self.keys:
            say(f"  keys a cell took: {sum(self.keys)} for {len(self.keys)} cells, "
                f"{sum(self.keys) / len(self.keys):.1f} a cell (fewest {min(self.keys)}, most {max(self.keys)})")

        # Computer-solving mode: its buttons found, a puzzle typed and solved.
        said = self.click(item_is(self.word("computer_mode")), "the computer-solving mode",
                          line_predicate=lambda t: w["computer_mode"].search(t) is not None and not self.cells_in(t),
                          until=lambda s: w["board_changed"].search(s) is not None)
        check(any(w["board_changed"].search(s) for s in said), "the switch empties the board, heard")
        solve_line = self.find_line(lambda t: w["solve"].search(t) is not None and self.cells_in(t), "Solve")
        check(solve_line is not None, "Solve is in the review after the switch")
        clear_line = self.find_line(lambda t: w["clear"].search(t) is not None, "Clear")
        check(clear_line is not None and w["hint"].search(clear_line) is None, "Clear is, and Hint is not")
        lines = list(self.lines())
        check(not any(w["new_game"].search(t) or w["done"].search(t) for t in lines),
              "New game and Done are out of the review")
        for i in range(81):
            if puzzle[i] != "0":
                r, c = divmod(i, 9)
                self.enter(r, c, puzzle[i])
        said = self.click(item_is(self.word("solve")), "Solve",
                          line_predicate=lambda t: w["solve"].search(t) is not None and self.cells_in(t),
                          until=lambda s: w["board_changed"].search(s) is not None)
        solved = [w["board_changed"].search(s) for s in said if w["board_changed"].search(s)]
        check(bool(solved) and int(solved[0]["empty"]) == 0, "the computer's solve is heard: no empty cell left")
        board, _ = self.read_board()
        check(board == solution, "the review reads the solution")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--short", action="store_true")
    parser.add_argument("--layout", default="desktop", choices=["laptop", "desktop"])
    parser.add_argument("--words")
    parser.add_argument("--speech", required=True)
    parser.add_argument("--solver", required=True)
    parser.add_argument("--transcript")
    args = parser.parse_args()
    words = dict(WORDS)
    if args.words:
        words.update(json.load(open(args.words, encoding="utf-8")))
    orca = Orca(args.speech, args.layout)
    player = Player(orca, words, args.solver)
    try:
        player.play(args.short)
    finally:
        if args.transcript:
            with open(args.transcript, "w", encoding="utf-8") as out:
                out.write("\n".join(transcript) + "\n")
    print(f"orca: {check.passed} passed, {check.failed} failed")
    return 1 if check.failed or not check.passed else 0


if __name__ == "__main__":
    sys.exit(main())
