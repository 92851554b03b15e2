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


# Rows of the SDK table that name a glossary term: (case, row, expected error or None)
POOL = {
    "english": "Invite friends to fill your prize pool!", "chinese": "邀请好友，充实你的奖金池！",
    "russian": "Пригласите друзей, чтобы наполнить призовой фонд!",
    "filipino": "Mag-imbita para lumaki ang prize pool mo!", "korean": "친구를 초대해 상금 풀을 채워 보세요!",
    "malay": "Jemput rakan untuk mengisi tabung hadiah anda!",
    "portuguese": "Convide amigos para aumentar seu prêmio acumulado!",
    "japanese": "友達を招待して賞金プールを増やそう！", "thai": "ชวนเพื่อนมาเติมกองรางวัลของคุณ!",
    "spanish": "¡Invita a tus amigos para llenar tu bolsa de premios!",
    "indonesian": "Undang teman untuk mengisi pot hadiahmu!", "vietnamese": "Mời bạn bè để tăng quỹ thưởng!",
}
TASKS = {
    "english": "No tasks today", "chinese": "今天没有任务", "russian": "Сегодня заданий нет",
    "filipino": "Walang task ngayong araw", "korean": "오늘은 미션이 없어요", "malay": "Tiada tugasan hari ini",
    "portuguese": "Sem tarefas hoje", "japanese": "今日のミッションはありません", "thai": "วันนี้ไม่มีภารกิจ",
    "spanish": "Hoy no hay tareas", "indonesian": "Tidak ada misi hari ini",
    "vietnamese": "Hôm nay không có nhiệm vụ",
}
GLOSSARY_CASES = [
    ("every language keeps its word", POOL, None),
    ("another Spanish word for the pool", dict(POOL, spanish="¡Invita a tus amigos para llenar tu bote!"),
     "[spanish]: \"prize pool\" is \"bolsa de premios\""),
    ("no term in the English text", dict(POOL, english="Invite friends!", spanish="¡Invita amigos!"), None),
    ("a task worded otherwise", dict(TASKS, korean="오늘은 임무가 없어요"), "[korean]: \"task\" is \"미션\""),
    ("the task in every language", TASKS, None),
    ("the level in another Japanese word",
     {"english": "Start your first level!", "japanese": "最初のレベルを始めよう！"}, "[japanese]: \"level\" is \"ステージ\""),
    ("either Portuguese word for a withdrawal", {"english": "Withdraw now", "portuguese": "Sacar agora"}, None),
    ("the game table's Chinese column", {"english": "Tap to withdraw", "chinesesimplified": "点击领取"},
     "[chinesesimplified]: \"withdraw\" is \"提现\""),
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

    def test_glossary(self):
        for name, row, expected in GLOSSARY_CASES:
            with self.subTest(name):
                report = check_texts.Report()
                check_texts.check_glossary("row", row, report)
                self.assert_finds(report, expected)

    def test_share_texts(self):
        for name, asset, expected in SHARE_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                path = Path(root) / "SDKExtendsResConfig.json"
                path.write_text(json.dumps(asset, ensure_ascii=False), encoding="utf-8")
                report = check_texts.Report()
                check_texts.check_share_texts(path, report)
                self.assert_finds(report, expected)


PREFAB_LABEL = '{"name": "Win", "components": [{"type": "Text", "text": "Claim"}%s]}'
PREFAB_CASES = [
    ("literal text", PREFAB_LABEL % "", True),
    ("text from the game table", PREFAB_LABEL % ', {"type": "localize", "key": "7"}', False),
    ("unknown key", PREFAB_LABEL % ', {"type": "localize", "key": "8"}', True),
    ("digits only", '{"name": "Win", "components": [{"type": "Text", "text": "100"}]}', False),
    ("not JSON", PREFAB_LABEL[:40], True),
]


class CheckPrefabsTest(unittest.TestCase):
    """The prefab part of the check on one-prefab trees: each case must be flagged, or must pass."""

    def test_cases(self):
        for name, text, flagged in PREFAB_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="texts_") as root:
                os.makedirs(os.path.join(root, "UI"))
                with open(os.path.join(root, "UI", "Win.json"), "w", encoding="utf-8") as f:
                    f.write(text)
                report = check_texts.Report()
                check_texts.check_prefabs(Path(root), {"7"}, set(), report)
                self.assertEqual(bool(report.errors), flagged, report.errors)


if __name__ == "__main__":
    unittest.main()
