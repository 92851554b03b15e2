"""The co_await lambda check on one-file trees: each case is code it must flag, or must let pass."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_coroutines  # noqa: E402

CASES = [
    ("shared_ptr copied into an await", "co_await t.Await(\"x\", [logged] { return *logged; });", True),
    ("copy among others", "co_await Reach(\"x\", [this, judge] { return judge; });", True),
    ("default copy", "co_await WaitUntil{[=] { return ready; }};", True),
    ("over several lines", "co_await t.Reach(\n  \"x\",\n  [], Poking([ref] { Tap(ref); }));", True),
    ("no captures", "co_await t.Await(\"x\", [] { return true; });", False),
    ("this and references", "co_await t.Await(\"x\", [this, &count] { return count > 0; });", False),
    ("named predicate", "const std::function<bool()> in = [logged] { return *logged; };\n"
                        "co_await t.Await(\"x\", in);", False),
    ("lambda after the statement", "co_await NextFrame{};\nauto f = [p] { return p; };", False),
    ("commented out", "// co_await t.Await(\"x\", [p] { return p; });", False),
    ("address in a string", "co_await t.Fetch(\"http://host/a\", [p] { return p; });", True),
    ("glob in a string", "co_await t.Load(\"Sprites/*\", [p] { return p; });\nint n = 0; /* n */", True),
    ("quote inside a comment", "/* \"it's */ co_await t.Await(\"x\", [p] { return p; });", True),
    ("subscript, not a lambda", "co_await Wait(list[i]);", False),
]


class CheckCoroutinesTest(unittest.TestCase):
    def test_cases(self):
        for name, code, flagged in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="coroutines_") as root:
                os.makedirs(os.path.join(root, "game"))
                with open(os.path.join(root, "game", "a.cpp"), "w") as f:
                    f.write("Task T() {\n" + code + "\n}\n")
                self.assertEqual(bool(check_coroutines.findings(root)), flagged, code)


if __name__ == "__main__":
    unittest.main()
