#!/usr/bin/env python3
"""Checks that no lambda with by-value captures is written inside a co_await expression.

GCC 12 (Debian 12's compiler, the release build's) destroys such a closure twice: a captured
shared_ptr loses a reference each time, is freed while still in use, and the heap is corrupted
later, far from the cause (clang, the sanitizer build's compiler, is not affected, so no sanitizer
sees it). Put the lambda in a named std::function first and co_await with that. Captures by
reference ([&], [&x]) and [this] are safe: their closures own nothing.
Usage: tools/check_coroutines.py [repo root]
"""
import os
import re
import sys

SCANNED = ["engine", "foundation", "localisation", "sdk", "game", "app", "tests", "bench"]
LAMBDA = re.compile(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable)")


# String and character literals are matched too, so that "http://" or "*/" in one is no comment.
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)


def without_comments(text):
    """The text with comments blanked out (line numbers kept)."""
    blank = lambda m: re.sub(r"[^\n]", " ", m.group(0)) if m.group(0)[0] == "/" else m.group(0)
    return TOKEN.sub(blank, text)


def co_await_expressions(text):
    """Yields (line, expression) for each co_await, up to the end of its statement."""
    text = without_comments(text)
    for m in re.finditer(r"\bco_await\b", text):
        i, depth = m.end(), 0
        while i < len(text):
            c = text[i]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
                if depth < 0:
                    break
            elif c == ";" and depth == 0:
                break
            i += 1
        yield text.count("\n", 0, m.start()) + 1, text[m.start():i]


def owning_captures(captures):
    """The captures of a capture list that copy something into the closure."""
    out = []
    for c in (part.strip() for part in captures.split(",")):
        if c and c != "this" and not c.startswith("&"):
            out.append(c)
    return out


def findings(root):
    out = []
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line, expr in co_await_expressions(text):
                    for lam in LAMBDA.finditer(expr):
                        owned = owning_captures(lam.group(1))
                        if owned:
                            out.append(f"{rel}:{line}: lambda capturing {', '.join(owned)} inside co_await")
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = findings(root)
    for f in found:
        print(f)
    if found:
        print("put each lambda in a named std::function before the co_await (see this script's header)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
