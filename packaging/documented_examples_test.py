#!/usr/bin/env python3
"""Runs every example of README.md and of the manual page against an installed
launcher, as a newcomer would type them, so that no example goes stale.

README.md: in an indented block, a line "$ ovencraftworks ..." is a command,
and the lines under it, up to the next command or the block's end, are what it
shows (standard output and standard error together); a line "..." stands for
any lines, none included. The manual: every line of an .EX block is a command,
which must succeed. Each document's commands run in order in a folder of
their own, with a fresh store of own recipes, the fixture files the examples name
(packaging/examples/), OVENCRAFT_PRINTER set to a file and LC_ALL=C.UTF-8. The
few that cannot run here (the suite itself, a named CUPS queue) are listed in
NOT_RUN.

    documented_examples_test.py LAUNCHER README.md MANUAL_PAGE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Examples that cannot run in a test: they start the full-screen suite, print
# on a CUPS queue that exists only on the reader's machine, fetch a page from
# the network, or open an editor on a terminal.
NOT_RUN = [
    re.compile(r"^(OVENCRAFT_PRINTER=\S+ )?ovencraftworks$"),
    re.compile(r"cups:kitchen"),
    re.compile(r"ovencraftworks import https?://"),
    re.compile(r"ovencraftworks edit "),
]


def readme_examples(text):
    """(command, expected lines) of each "$ ovencraftworks" line of the indented blocks."""
    examples = []
    current = None
    for line in text.splitlines():
        indented = line.startswith("    ")
        body = line[4:] if indented else None
        if indented and body.startswith("$ "):
            current = (body[2:], [])
            examples.append(current)
        elif indented and current is not None:
            current[1].append(body)
        elif line.strip() and current is not None:
            current = None
    return [(command, expected) for command, expected in examples if "ovencraftworks" in command]


def manual_examples(text):
    """The command lines of the manual page's .EX blocks, with roff's escapes undone."""
    commands = []
    inside = False
    for line in text.splitlines():
        if line.startswith(".EX"):
            inside = True
        elif line.startswith(".EE"):
            inside = False
        elif inside:
            commands.append(line.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\"))
    return commands


def matches(expected, shown):
    """Whether the lines shown are the lines expected, "..." standing for any lines."""
    if not expected:
        return not shown
    if expected[0] == "...":
        return any(matches(expected[1:], shown[k:]) for k in range(len(shown) + 1))
    return bool(shown) and shown[0] == expected[0] and matches(expected[1:], shown[1:])


def strip_comment(command):
    """The command without a trailing "# ..." remark (one outside quotes)."""
    quote = None
    for place, char in enumerate(command):
        if quote:
            quote = None if char == quote else quote
        elif char in "'\"":
            quote = char
        elif char == "#" and (place == 0 or command[place - 1] == " "):
            return command[:place].rstrip()
    return command


def main():
    launcher, readme, manual = sys.argv[1:4]
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "examples")
    work = tempfile.mkdtemp(prefix="ovencraft-examples-")
    failures = []
    ran = 0
    documents = [
        ("README.md", [(command, expected) for command, expected in
                       readme_examples(open(readme, encoding="utf-8").read())]),
        ("the manual", [(command, None) for command in
                        manual_examples(open(manual, encoding="utf-8").read())]),
    ]
    try:
        for number, (where, examples) in enumerate(documents):
            folder = os.path.join(work, str(number), "kitchen")
            shutil.copytree(fixtures, folder)
            environment = {
                "PATH": os.path.dirname(os.path.abspath(launcher)) + ":/usr/bin:/bin",
                "HOME": os.path.join(work, str(number)),
                "XDG_DATA_HOME": os.path.join(work, str(number), "data"),
                "LC_ALL": "C.UTF-8",
                "OVENCRAFT_PRINTER": "printout.txt",
                "TERM": "dumb",
            }
            for command, expected in examples:
                command = strip_comment(command)
                if any(rule.search(command) for rule in NOT_RUN):
                    continue
                done = subprocess.run(["bash", "-c", command], cwd=folder, env=environment,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT, text=True, timeout=60)
                ran += 1
                shown = done.stdout.splitlines()
                if done.returncode != 0:
                    failures.append(f"{where}: `{command}` exits with {done.returncode}:\n"
                                    + "\n".join(shown[:10]))
                elif expected is not None and not matches([l.rstrip() for l in expected], shown):
                    failures.append(f"{where}: `{command}` shows\n" + "\n".join(shown[:40])
                                    + "\nnot\n" + "\n".join(expected))
        if ran < 10:
            failures.append(f"only {ran} examples found to run: is the parsing broken?")
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    print(f"documented examples: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
