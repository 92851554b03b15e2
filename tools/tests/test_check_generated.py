"""The generated-files check on small trees whose generators write one file each."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Stand-ins for the real generators (which take seconds): each writes what the real one would.
GENERATORS = {
    "gen_assets.py": ("Sprites/a.png", "png"),
    "gen_game_prefabs.py": ("Prefabs/UI/A.json", '{"generated": "tools/gen_game_prefabs.py"}\n'),
    "gen_levels.py": ("Levels/levels.json", '{"generated": "tools/gen_levels.py", "levels": []}\n'),
}
GENERATED = {path: text for path, text in GENERATORS.values()}
CASES = [
    ("as generated", {}, None),
    ("hand edit", {"Levels/levels.json": '{"generated": "tools/gen_levels.py", "levels": [1]}\n'},
     "Levels/levels.json differs"),
    ("layout no generator writes any more", {"Levels/Layout_Old.json": '{"generated": "tools/gen_levels.py"}\n'},
     "Layout_Old.json (only in the tree)"),
    ("sprite no generator writes any more", {"Sprites/old.png": "png"}, "old.png (only in the tree)"),
    ("hand-made file beside generated ones", {"Levels/notes.json": '{"comment": "by hand"}\n'}, None),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class CheckGeneratedTest(unittest.TestCase):
    def test_cases(self):
        for name, extra, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="generated_") as root:
                os.makedirs(os.path.join(root, "tools"))
                shutil.copy(os.path.join(TOOLS, "check_generated.py"), os.path.join(root, "tools"))
                for script, (path, text) in GENERATORS.items():
                    write(os.path.join(root, "tools", script),
                          f"import os\nos.makedirs(os.path.dirname({'resources/' + path!r}), exist_ok=True)\n"
                          f"open({'resources/' + path!r}, 'w').write({text!r})\n")
                for path, text in {**GENERATED, **extra}.items():
                    write(os.path.join(root, "resources", path), text)
                run = subprocess.run([sys.executable, os.path.join(root, "tools", "check_generated.py")],
                                     capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stdout)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(expected, run.stdout)


if __name__ == "__main__":
    unittest.main()
