"""The text checker on small fixtures: each case is one fault it must find, or a clean text."""
import json
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_texts  # noqa: E402

# One text per language that the script rule accepts.
CLEAN = {
    "english": "Close", "chinese": "关闭", "russian": "Закрыть", "filipino": "Isara", "korean": "닫기",
    "malay": "Tutup", "portuguese": "Fechar", "japanese": "閉じる", "thai": "ปิด", "spanish": "Cerrar",
    "indonesian": "Tutup", "vietnamese": "Đóng",
}

# (case, language, text, expected error or None)
SCRIPT_CASES = [
    ("Russian e-mail loan", "russian", "Адрес e-mail", None),
    ("Thai with a placeholder", "thai", "ด่าน %p1", None),
    ("Japanese keeps OK", "japanese", "OK", None),
    ("Chinese with Latin ID", "chinesesimplified", "用户ID", None),
    ("English left in the Thai column", "thai", "Withdraw", "no letters of the thai script"),
    ("English left in the Russian column", "russian", "Withdraw", "no letters of the russian script"),
    ("Japanese in the Chinese column", "chinese", "出金しよう", "letters of ['KANA']"),
    ("Chinese in a Latin column", "indonesian", "提现", "letters of ['HAN']"),
    ("Korean in the Japanese column", "japanese", "출금", "letters of ['HANGUL']"),
    ("Latin O in a Cyrillic word", "russian", "Oтмена", "mixes CYRILLIC and LATIN"),
]


def share_asset(entries, default="Play with me!"):
    return {"shareConfig": {"OneLinkId_Android": "x", "OneLinkId": "y", "ShareContentDefault": default,
                            "ShareContent": "", "inviteCode": ""},
            "ShareContents": [{"CountryCode": c, "content": t} for c, t in entries]}


# A share text of every country that does not read English.
ALL_SHARES = [(code, CLEAN[lang]) for code, lang in check_texts.COUNTRY_LANG.items() if lang != "english"]

# (case, asset, expected error or None)
SHARE_CASES = [
    ("every country", share_asset(ALL_SHARES), None),
    ("Spanish only for MX", share_asset([e for e in ALL_SHARES if e[0] not in ("AR", "CO")]),
     "no share text for AR"),
    ("blank text counts as none", share_asset([e for e in ALL_SHARES if e[0] != "JP"] + [("JP", "  ")]),
     "no share text for JP"),
    ("unknown country", share_asset(ALL_SHARES + [("FR", "Joue avec moi")]), "'FR' is not a country code"),
    ("English under TH", share_asset([e for e in ALL_SHARES if e[0] != "TH"] + [("TH", "Play with me")]),
     "no letters of the thai script"),
    ("no default", share_asset(ALL_SHARES, default=""), "no ShareContentDefault"),
]


class CheckTextsTest(unittest.TestCase):
    def assert_finds(self, report, expected):
        if expected is None:
            self.assertEqual(report.errors, [])
        else:
            self.assertTrue(any(expected in e for e in report.errors), report.errors)

    def test_script(self):
        for name, lang, text, expected in SCRIPT_CASES:
            with self.subTest(name):
                report = check_texts.Report()
                check_texts.check_script("t", lang, text, report)
                self.assert_finds(report, expected)

    def test_script_rule_runs_on_table_rows(self):
        report = check_texts.Report()
        check_texts.check_texts("row", dict(CLEAN, thai="Close"), report)
        self.assertEqual(len(report.errors), 1, report.errors)
        self.assertIn("[thai]", report.errors[0])

    def test_share_texts(self):
        for name, asset, expected in SHARE_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                path = Path(root) / "SDKExtendsResConfig.json"
                path.write_text(json.dumps(asset, ensure_ascii=False), encoding="utf-8")
                report = check_texts.Report()
                check_texts.check_share_texts(path, report)
                self.assert_finds(report, expected)


if __name__ == "__main__":
    unittest.main()
