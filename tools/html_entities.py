#!/usr/bin/env python3
"""Writes shelf/formats/html_entities_table.inc: every named character
reference of HTML5 (those ending in ";" and the older ones without it) with
its characters in UTF-8, sorted by name, from Python's own copy of the list
(html.entities.html5), so that no network is needed.

    python3 tools/html_entities.py > shelf/formats/html_entities_table.inc
"""
import html.entities


def c_string(text):
    # Octal escapes, as they end after three digits whatever follows.
    return '"' + "".join(
        chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\?' else "\\%03o" % b
        for b in text.encode("utf-8")
    ) + '"'


def main():
    print("// Made by tools/html_entities.py from Python's html.entities.html5; do not edit.")
    print("// {name as written after the \"&\", its characters in UTF-8}, sorted by name.")
    for name in sorted(html.entities.html5, key=lambda n: n.encode("ascii")):
        print("{%s, %s}," % (c_string(name), c_string(html.entities.html5[name])))


if __name__ == "__main__":
    main()
