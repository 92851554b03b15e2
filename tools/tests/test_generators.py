"""The JSON generators, run into a scratch tree, write the committed files whatever the locale."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# (generator, a file it writes that holds non-ASCII text)
GENERATORS = [("gen_levels.py", "Levels/levels.json"), ("gen_game_prefabs.py", "Prefabs/UI/UIGame.json")]
# An ASCII locale with Python's UTF-8 defaults off, as under a Latin-1 or other non-UTF-8 locale.
ASCII_LOCALE = {"LC_ALL": "C", "PYTHONCOERCECLOCALE": "0", "PYTHONUTF8": "0"}


class GeneratorsTest(unittest.TestCase):
    def test_ascii_locale(self):
        for script, output in GENERATORS:
            with self.subTest(script), tempfile.TemporaryDirectory(prefix="generators_") as root:
                os.makedirs(os.path.join(root, "tools"))
                shutil.copy(os.path.join(ROOT, "tools", script), os.path.join(root, "tools"))
                run = subprocess.run([sys.executable, os.path.join(root, "tools", script)],
                                     env=dict(os.environ, **ASCII_LOCALE), capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertTrue(filecmp.cmp(os.path.join(root, "resources", output),
                                            os.path.join(ROOT, "resources", output), shallow=False), output)


if __name__ == "__main__":
    unittest.main()
