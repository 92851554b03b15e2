"""The prefab part of the text check on one-prefab trees: each case must be flagged, or must pass."""
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_texts  # noqa: E402

LABEL = '{"name": "Win", "components": [{"type": "Text", "text": "Claim"}%s]}'
CASES = [
    ("literal text", LABEL % "", True),
    ("text from the game table", LABEL % ', {"type": "localize", "key": "7"}', False),
    ("unknown key", LABEL % ', {"type": "localize", "key": "8"}', True),
    ("digits only", '{"name": "Win", "components": [{"type": "Text", "text": "100"}]}', False),
    ("not JSON", LABEL[:40], True),
]


class CheckPrefabsTest(unittest.TestCase):
    def test_cases(self):
        for name, text, flagged in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="texts_") as root:
                os.makedirs(os.path.join(root, "UI"))
                with open(os.path.join(root, "UI", "Win.json"), "w", encoding="utf-8") as f:
                    f.write(text)
                report = check_texts.Report()
                check_texts.check_prefabs(Path(root), {"7"}, set(), report)
                self.assertEqual(bool(report.errors), flagged, report.errors)


if __name__ == "__main__":
    unittest.main()
