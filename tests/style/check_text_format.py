#!/usr/bin/env python3
"""Every text item of the app's QML that shows a bound text says it is plain text.

A Text (or a component built on Text) whose `text` is anything but a string literal may show
what came from outside: a lesson's subtitles, its key text, a remote message. Qt's default
format guesses rich text from the first tag it sees, and rich text loads the pictures it names
(from the network or the device). Such an item must declare `textFormat: Text.PlainText`, and no
QML may ask for rich, styled, markdown or guessed text at all.

Usage: check_text_format.py SOURCE_ROOT   (prints each offending item; exit 1 when any)
"""

import re
import sys
from pathlib import Path

TEXT_TYPES = ("Text", "Label", "TextEdit", "TextArea", "TextField")
OPENING = re.compile(r"(?:\bcomponent\s+\w+\s*:\s*)?\b(" + "|".join(TEXT_TYPES) + r")\s*\{")
FORBIDDEN = re.compile(r"\bText\.(RichText|StyledText|AutoText|MarkdownText)\b|\bQt\.(RichText|AutoText)\b")
LITERAL = re.compile(r"""^(?:qsTr\()?\s*("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')\s*\)?\s*;?\s*(?://.*)?$""")


def strip_strings_and_comments(source):
    """The source with string contents and comments blanked, same length and line breaks."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if c in "\"'`":
            quote = c
            out.append(c)
            i += 1
            while i < n and source[i] != quote:
                if source[i] == "\\" and i + 1 < n:
                    out.append("  ")
                    i += 2
                    continue
                out.append("\n" if source[i] == "\n" else " ")
                i += 1
            if i < n:
                out.append(quote)
                i += 1
        elif source.startswith("//", i):
            while i < n and source[i] != "\n":
                out.append(" ")
                i += 1
        elif source.startswith("/*", i):
            while i < n and not source.startswith("*/", i):
                out.append("\n" if source[i] == "\n" else " ")
                i += 1
            out.append("  ")
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def own_properties(source, blank, start, end):
    """An object's own (depth 1) bindings between its braces: name -> the rest of its line."""
    props = {}
    depth = 0
    i = start
    while i < end:
        newline = blank.find("\n", i, end)
        stop = end if newline < 0 else newline
        if depth == 0:
            match = re.match(r"\s*(\w+)\s*:\s*(.*)", source[i:stop])
            if match:
                props.setdefault(match.group(1), match.group(2).strip())
        for c in blank[i:stop]:
            if c in "{[(":
                depth += 1
            elif c in "}])":
                depth -= 1
        i = stop + 1
    return props


def matching_brace(blank, at):
    depth = 0
    for i in range(at, len(blank)):
        if blank[i] == "{":
            depth += 1
        elif blank[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(blank)


def problems_in(path):
    source = path.read_text(encoding="utf-8")
    blank = strip_strings_and_comments(source)
    found = []
    for match in FORBIDDEN.finditer(blank):
        line = blank.count("\n", 0, match.start()) + 1
        found.append(f"{path}:{line}: asks for a text format that may load what the text names")
    for match in OPENING.finditer(blank):
        brace = match.end() - 1
        close = matching_brace(blank, brace)
        props = own_properties(source, blank, brace + 1, close)
        line = blank.count("\n", 0, match.start()) + 1
        text = props.get("text")
        if text is not None and LITERAL.match(text):
            continue
        if props.get("textFormat", "").rstrip(";") != "Text.PlainText":
            what = "a bound text" if text is not None else "a text set where it is used"
            found.append(f"{path}:{line}: {match.group(1)} with {what} and no textFormat: Text.PlainText")
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    files = sorted((root / "src").rglob("*.qml"))
    if not files:
        print(f"no QML under {root / 'src'}")
        return 1
    found = [p for f in files for p in problems_in(f)]
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
