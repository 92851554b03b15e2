"""The desktop-facility check on one-file trees: each case is code it must flag, or must let pass."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_platform  # noqa: E402

CASES = [
    ("game/a.cpp", "const char* home = std::getenv(\"HOME\");", True),
    ("game/a.cpp", "std::ifstream in(path);", True),
    ("game/a.cpp", "std::ofstream out(path);", True),
    ("game/a.cpp", "#include <fstream>", True),
    ("game/a.cpp", "auto dir = \"/usr/share/fonts\";", True),
    ("game/a.cpp", "*home = SDL_getenv(\"HOME\");", True),
    ("game/a.cpp", "/* cached */ auto p = std::filesystem::path(x);", True),
    ("game/a.cpp", "// getenv would not work on Android", False),
    ("game/a.cpp", "/*\n  reads no getenv here,\n  nor /usr/share\n*/\nint x = 0;", False),
    ("game/a.cpp", "auto s = std::stringstream();", False),
    ("engine/io/files.cpp", "std::ifstream in(path);", False),
    ("engine/platform/paths_desktop.cpp", "const char* h = getenv(\"HOME\");", False),
]


class CheckPlatformTest(unittest.TestCase):
    def test_cases(self):
        for path, code, flagged in CASES:
            with self.subTest(code), tempfile.TemporaryDirectory(prefix="platform_") as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w") as f:
                    f.write("void F() {\n" + code + "\n}\n")
                self.assertEqual(bool(check_platform.findings(root)), flagged, code)


if __name__ == "__main__":
    unittest.main()
