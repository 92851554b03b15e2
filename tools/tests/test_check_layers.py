"""The layering check on small trees: each case is one fault it must find, or a clean tree."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_layers  # noqa: E402


def tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)


CASES = [
    ("clean", {"engine/core/a.h": "", "foundation/util/b.h": '#include "engine/core/a.h"\n'}, None),
    ("pair includes each other", {"game/board/a.h": '#include "game/play/b.h"\n',
                                  "game/play/b.h": '#include "game/board/a.h"\n'}, "include each other"),
    ("longer cycle", {"sdk/ui/a.h": '#include "sdk/ui/x/b.h"\n', "sdk/ui/x/b.h": '#include "sdk/ui/y/c.h"\n',
                      "sdk/ui/y/c.h": '#include "sdk/ui/a.h"\n'}, "include each other"),
    ("engine includes foundation", {"engine/core/a.h": '#include "foundation/util/b.h"\n',
                                    "foundation/util/b.h": ""}, "higher layer"),
    ("game past the facade", {"game/play/a.cpp": '#include "sdk/core/b.h"\n', "sdk/core/b.h": ""},
     "outside the facade"),
    ("facade may reach the SDK", {"game/sdk_facade/a.cpp": '#include "sdk/core/b.h"\n', "sdk/core/b.h": ""}, None),
    ("core includes views", {"sdk/core/a.cpp": '#include "sdk/ui/b.h"\n', "sdk/ui/b.h": ""}, "builds on it"),
    ("relative include", {"sdk/ui/a.cpp": '#include "../core/b.h"\n', "sdk/core/b.h": '#include "sdk/ui/c.h"\n',
                          "sdk/ui/c.h": ""}, "include each other"),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="layers_") as root:
                tree(root, files)
                found = check_layers.findings(root)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(expected in f for f in found), found)


if __name__ == "__main__":
    unittest.main()
