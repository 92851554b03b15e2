#!/usr/bin/env python3
"""Checks the text tables under resources/ before they ship.

Tables checked:
  resources/langs.csv        the game's comma-separated table, read as the game's CSV reader reads it
  resources/HVLanguages.json the SDK's language table (one text per language and key)
  resources/HVCountry.json   the SDK's country table
  resources/SDKExtendsResConfig.json  the invitation's share texts, one per country of its own language
  localisation/KEYS.md       the key inventory: every key documented, every documented key present
  resources/Prefabs/         every player-facing Text with letters takes its text from a table
                             (a "localize" or "LocationController" component with a known key)

Errors (exit status 1): a text missing in a language, placeholders ({0}, %p1, %s ...), digits,
line breaks or rich-text tags that differ from the English text, unbalanced tags, cells the CSV
reader would change (backslashes, edge quotes, stray line feeds), duplicate or unreachable keys,
a text not in its language's script (English left in the Thai column, kana in the Chinese one, a
Cyrillic word with a Latin letter), a glossary term (prize pool, task, withdraw, level) worded
otherwise than in the language's other texts, a country whose players would share the English
invitation.
Warnings: button labels much longer than the English one (errors with --strict).

Usage: tools/check_texts.py [--strict] [repo_root]
"""

import argparse
import collections
import json
import math
import re
import sys
import unicodedata
from pathlib import Path

# Language columns of the game table, in the fixed column order 2 to 12.
GAME_LANGS = ["english", "chinesesimplified", "indonesian", "portuguese", "russian", "filipino",
              "malay", "spanish", "thai", "vietnamese", "japanese"]
# Text fields of an SDK language row, in their fixed order after "key".
SDK_LANGS = ["chinese", "english", "russian", "filipino", "korean", "malay", "portuguese",
             "japanese", "thai", "spanish", "indonesian", "vietnamese"]
COUNTRY_FIELDS = ["countrycode", "country", "languagestips", "languages"]
COUNTRY_CODES = ["NONE", "RU", "PH", "KR", "MY", "BR", "JP", "TH", "AR", "MX", "CO", "ID", "VN",
                 "ZH", "EN"]
# The SDK text field each country code reads.
COUNTRY_LANG = {"NONE": "english", "RU": "russian", "PH": "filipino", "KR": "korean", "MY": "malay",
                "BR": "portuguese", "JP": "japanese", "TH": "thai", "AR": "spanish", "MX": "spanish",
                "CO": "spanish", "ID": "indonesian", "VN": "vietnamese", "ZH": "chinese", "EN": "english"}

# Letters each language column may hold, and the ones a text of it must hold (Latin is allowed
# everywhere for loans such as "e-mail" or "ID"; Latin-script columns need nothing more).
LATIN_ONLY = ({"LATIN"}, set())
SCRIPTS = {
    "russian": ({"CYRILLIC", "LATIN"}, {"CYRILLIC"}),
    "thai": ({"THAI", "LATIN"}, {"THAI"}),
    "korean": ({"HANGUL", "LATIN"}, {"HANGUL"}),
    "chinese": ({"HAN", "LATIN"}, {"HAN"}),
    "chinesesimplified": ({"HAN", "LATIN"}, {"HAN"}),
    "japanese": ({"HAN", "KANA", "LATIN"}, {"HAN", "KANA"}),
}
# Texts every language may keep in Latin letters.
LATIN_LOANS = {"OK"}

# Terms that read the same in every text of a language, so that the prize pool or the withdrawal of
# one screen is plainly the one of the next: English term -> each language's word for it (stems where
# the word bends; any of a tuple). The game table's Chinese column reads the "chinese" word.
GLOSSARY = {
    "prize pool": {"chinese": "奖金池", "russian": "призов", "filipino": "prize pool", "korean": "상금 풀",
                   "malay": "tabung hadiah", "portuguese": "prêmio acumulado", "japanese": "賞金プール",
                   "thai": "กองรางวัล", "spanish": "bolsa de premios", "indonesian": "pot hadiah",
                   "vietnamese": "quỹ thưởng"},
    "task": {"chinese": "任务", "russian": "задани", "filipino": "task", "korean": "미션", "malay": "tugasan",
             "portuguese": "tarefa", "japanese": "ミッション", "thai": "ภารกิจ", "spanish": "tarea",
             "indonesian": "misi", "vietnamese": "nhiệm vụ"},
    "withdraw": {"chinese": "提现", "russian": "выв", "filipino": "withdraw", "korean": "출금", "malay": "eluar",
                 "portuguese": ("saque", "sacar"), "japanese": "出金", "thai": "ถอน", "spanish": "retir",
                 "vietnamese": "rút"},
    "level": {"chinese": "关", "russian": "уров", "filipino": "level", "malay": "tahap", "portuguese": "fase",
              "japanese": "ステージ", "thai": "ด่าน", "spanish": "nivel", "indonesian": "level",
              "vietnamese": "màn"},
}

# The game's CSV reader: lines end at CR LF or LF CR; cells split at commas outside quotes.
LINE_SPLIT_RE = re.compile(r"\r\n|\n\r")
CELL_SPLIT_RE = re.compile(r',(?=(?:[^"]*"[^"]*")*(?![^"]*"))')

PLACEHOLDER_RE = re.compile(r"%p\d?|\{\d+(?::[^{}]*)?\}|%\d+\$[sd]|%[sd]")
TAG_RE = re.compile(r"<(/?)(color|b|i|size|material|quad)(=[^>]*)?>", re.IGNORECASE)
DIGITS_RE = re.compile(r"[0-9]+")

# A button label may grow to 130 % of the English one, or by this many columns for short words.
BUTTON_RATIO = 1.3
BUTTON_SLACK = 5


class Report:
    """Collects findings and prints them in one place."""

    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, where, text):
        self.errors.append(f"{where}: {text}")

    def warn(self, where, text):
        self.warnings.append(f"{where}: {text}")


def clean_cell(cell):
    """A cell's value as the reader produces it (edge quotes and backslashes gone)."""
    return cell.strip('"').replace("\\", "").replace('""', '"')


def display_width(text):
    """Rough rendered width in Latin-letter columns: wide CJK counts 2, combining marks 0."""
    width = 0
    for ch in text:
        if unicodedata.category(ch) in ("Mn", "Me", "Cf"):
            continue
        width += 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1
    return width


def script_of(ch):
    """The writing system of one letter, by its Unicode name."""
    name = unicodedata.name(ch, "")
    for mark, script in (("LATIN", "LATIN"), ("CYRILLIC", "CYRILLIC"), ("GREEK", "GREEK"), ("THAI", "THAI"),
                         ("HANGUL", "HANGUL"), ("HIRAGANA", "KANA"), ("KATAKANA", "KANA"), ("CJK", "HAN")):
        if mark in name:
            return script
    return "OTHER"


def check_script(where, lang, text, report):
    """A text left in English or pasted from another language shows in the wrong letters."""
    plain = PLACEHOLDER_RE.sub(" ", strip_tags(text))
    allowed, required = SCRIPTS.get(lang, LATIN_ONLY)
    found = {script_of(ch) for ch in plain if ch.isalpha()}
    if found - allowed:
        report.error(where, f"letters of {sorted(found - allowed)} in a {lang} text")
    elif required and found and not found & required and plain.strip() not in LATIN_LOANS:
        report.error(where, f"no letters of the {lang} script: left in another language?")
    for word in re.findall(r"[^\W\d_]+", plain):
        kinds = {script_of(ch) for ch in word} & {"LATIN", "CYRILLIC", "GREEK"}
        if len(kinds) > 1:
            report.error(where, f"the word \"{word}\" mixes {' and '.join(sorted(kinds))} letters")


def check_tags(where, text, report):
    stack = []
    for m in TAG_RE.finditer(text):
        closing, name = m.group(1), m.group(2).lower()
        if not closing:
            stack.append(name)
        elif not stack or stack.pop() != name:
            report.error(where, f"closing tag </{name}> without its opening tag")
            return
    if stack:
        report.error(where, f"unclosed tag <{stack[-1]}>")


def strip_tags(text):
    return TAG_RE.sub("", text)


def tag_names(text):
    return collections.Counter((m.group(1) + m.group(2)).lower() for m in TAG_RE.finditer(text))


def check_glossary(where, texts, report):
    """A glossary term of the English text takes the language's agreed word."""
    for term, words in GLOSSARY.items():
        if not re.search(r"\b" + re.escape(term), texts["english"], re.IGNORECASE):
            continue
        for lang, text in texts.items():
            word = words.get("chinese" if lang == "chinesesimplified" else lang)
            choices = word if isinstance(word, tuple) else (word,) if word else ()
            if choices and not any(w in text.lower() for w in choices):
                report.error(f"{where} [{lang}]", f"\"{term}\" is \"{'/'.join(choices)}\" in the other "
                                                  f"{lang} texts")


def check_texts(where, texts, report, button=False):
    """Compares every language's text of one key with its English text."""
    english = texts["english"]
    ref_ph = collections.Counter(PLACEHOLDER_RE.findall(english))
    ref_digits = collections.Counter(DIGITS_RE.findall(strip_tags(english)))
    ref_tags = tag_names(english)
    ref_lines = english.count("\n")
    check_glossary(where, texts, report)
    for lang, text in texts.items():
        at = f"{where} [{lang}]"
        if not text.strip():
            report.error(at, "empty text")
            continue
        if text != text.strip(" \t"):
            report.error(at, "leading or trailing blank")
        if collections.Counter(PLACEHOLDER_RE.findall(text)) != ref_ph:
            report.error(at, f"placeholders {sorted(PLACEHOLDER_RE.findall(text))} differ from "
                             f"English {sorted(ref_ph.elements())}")
        digits = DIGITS_RE.findall(strip_tags(text))
        if collections.Counter(digits) != ref_digits:
            report.error(at, f"numbers {digits} differ from English "
                             f"{sorted(ref_digits.elements())}")
        if re.search(r"[{}]", PLACEHOLDER_RE.sub("", text)):
            report.error(at, "a brace that is not a placeholder would break the text formatting")
        if text.count("\n") != ref_lines:
            report.error(at, f"{text.count(chr(10))} line breaks, English has {ref_lines}")
        check_tags(at, text, report)
        check_script(at, lang, text, report)
        if tag_names(text) != ref_tags:
            report.error(at, "rich-text tags differ from the English text")
        if button and lang != "english":
            own, ref = display_width(strip_tags(text)), display_width(strip_tags(english))
            limit = math.ceil(max(BUTTON_RATIO * ref, ref + BUTTON_SLACK))
            if own > limit:
                report.warn(at, f"button label \"{text}\" is {own} columns wide, "
                                f"English \"{english}\" {ref} (limit {limit})")


def read_inventory(path, report):
    """Key -> kind for the game table and the SDK table, from the KEYS.md tables."""
    found = {"game": {}, "sdk": {}}
    if not path.exists():
        report.error(str(path), "missing")
        return found
    section = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            heading = line.lower()
            section = "game" if "game" in heading else "sdk" if "sdk" in heading else None
            continue
        m = re.match(r"\|\s*`([^`]+)`\s*\|\s*(\w+)\s*\|", line)
        if section and m:
            found[section][m.group(1)] = m.group(2).lower()
    return found


def check_game_table(path, inventory, report):
    where = path.name
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(where, "starts with a byte-order mark: the header row would not be found")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.error(where, f"not UTF-8: {e}")
        return None
    lines = LINE_SPLIT_RE.split(text)
    if len(lines) <= 1:
        report.error(where, "lines must end with CR LF: the reader sees a single line and no rows")
        return None
    header = None
    rows = []
    for number, line in enumerate(lines, 1):
        at = f"{where}:{number}"
        if "\r" in line or "\n" in line:
            report.error(at, "a lone CR or LF inside the line (saved with the wrong line ends?)")
        raw_cells = CELL_SPLIT_RE.split(line)
        if header is None:
            first = clean_cell(CELL_SPLIT_RE.split(line.lower())[0])
            if first != "key":
                report.error(at, "line above the header row (ignored by the reader)")
                continue
            header = [c.lower() for c in CELL_SPLIT_RE.split(line.lower())]
            expected = ["key", "desc"] + GAME_LANGS
            if [clean_cell(c) for c in header] != expected:
                shown = [clean_cell(c) for c in header][:len(expected) + 1]
                report.error(at, f"header {shown} is not {expected}")
                return None
            continue
        if line == "" and number == len(lines):
            report.error(at, "the table ends with a line break: the reader files an empty row")
            continue
        if len(raw_cells) != len(header):
            report.error(at, f"{len(raw_cells)} cells, header has {len(header)} (a comma outside quotes?)")
        for cell in raw_cells:
            if "\\" in cell:
                report.error(at, f"backslash in {cell!r}: the reader removes every backslash")
            inner = cell[1:-1] if len(cell) >= 2 and cell[0] == cell[-1] == '"' else None
            if inner is None and '"' in cell:
                report.error(at, f"cell {cell!r} has quotes but is not quoted as a whole")
            if inner is not None and (inner.startswith('"') or inner.endswith('"')):
                report.error(at, f"cell {cell!r} starts or ends with a quote the reader trims")
        values = [clean_cell(c) for c in raw_cells]
        rows.append((at, dict(zip(GAME_LANGS, values[2:])), values[0], values[1] if len(values) > 1 else ""))
    if header is None:
        report.error(where, "no header row whose first cell is \"key\"")
        return None
    seen = {}
    keys = set()
    for at, texts, key, _desc in rows:
        if not key:
            report.error(at, "empty key")
            continue
        if key != key.lower():
            report.error(at, f"key \"{key}\" is not lower case: lookups use the key unchanged")
        if key.lower() in seen:
            report.error(at, f"key \"{key}\" repeats line {seen[key.lower()]}")
        seen[key.lower()] = at
        if key == "language":
            for lang, name in texts.items():
                if not name.strip():
                    report.error(at, f"display name of {lang} is empty")
            continue
        keys.add(key)
        check_texts(f"{at} \"{key}\"", texts, report, inventory.get(key) == "button")
    if "language" not in seen:
        report.error(where, "no \"language\" row: the language selector would show nothing")
    return keys


def read_json(path, where, report):
    """The file's JSON, or None after reporting why it can't be read."""
    try:
        value = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        report.error(where, f"unreadable: {e}")
        return None
    if value is None:
        report.error(where, "holds only null")
    return value


def check_sdk_table(path, inventory, report):
    where = path.name
    asset = read_json(path, where, report)
    if asset is None:
        return None
    rows = asset.get("dataArray")
    if not isinstance(rows, list) or not rows:
        report.error(where, "no dataArray rows")
        return None
    keys = set()
    for i, row in enumerate(rows):
        at = f"{where} row {i}"
        fields = list(row.keys()) if isinstance(row, dict) else []
        if fields != ["key"] + SDK_LANGS:
            report.error(at, f"fields {fields} are not key + {SDK_LANGS}")
            continue
        if not all(isinstance(v, str) for v in row.values()):
            report.error(at, "every field must be a string")
            continue
        key = row["key"]
        if not key.strip():
            report.error(at, "empty key")
            continue
        if key in keys:
            report.error(at, f"key \"{key}\" repeats: the later row would replace the earlier")
        keys.add(key)
        texts = {lang: row[lang] for lang in SDK_LANGS}
        check_texts(f"{at} \"{key}\"", texts, report, inventory.get(key) == "button")
    return keys


def check_country_table(path, report):
    where = path.name
    asset = read_json(path, where, report)
    if asset is None:
        return
    rows = asset.get("dataArray")
    if not isinstance(rows, list) or not rows:
        report.error(where, "no dataArray rows")
        return
    codes = set()
    for i, row in enumerate(rows):
        at = f"{where} row {i}"
        if not isinstance(row, dict) or list(row.keys()) != COUNTRY_FIELDS:
            report.error(at, f"fields are not {COUNTRY_FIELDS}")
            continue
        for field in COUNTRY_FIELDS:
            if not isinstance(row[field], str) or not row[field].strip():
                report.error(at, f"{field} is empty")
        code = row["countrycode"]
        if code not in COUNTRY_CODES:
            report.error(at, f"country code \"{code}\" is not a country code of the SDK")
        if code in codes:
            report.error(at, f"country code \"{code}\" repeats")
        codes.add(code)


def check_share_texts(path, report):
    """The invitation text per country: a country reading its own language needs its own text."""
    where = path.name
    asset = read_json(path, where, report)
    if asset is None:
        return
    share = asset.get("shareConfig") if isinstance(asset, dict) else None
    default = share.get("ShareContentDefault") if isinstance(share, dict) else None
    if not isinstance(default, str) or not default.strip():
        report.error(where, "shareConfig has no ShareContentDefault: an invitation would be empty")
    entries = asset.get("ShareContents", []) if isinstance(asset, dict) else []
    covered = set()
    for i, entry in enumerate(entries if isinstance(entries, list) else []):
        at = f"{where} ShareContents[{i}]"
        if not isinstance(entry, dict):
            report.error(at, "not an object")
            continue
        code, content = entry.get("CountryCode"), entry.get("content")
        if code not in COUNTRY_LANG:
            report.error(at, f"country code {code!r} is not a country code of the SDK")
            continue
        if not isinstance(content, str) or not content.strip():
            continue
        covered.add(code)
        check_script(f"{at} ({code})", COUNTRY_LANG[code], content, report)
    for code in COUNTRY_CODES:
        if COUNTRY_LANG[code] != "english" and code not in covered:
            report.error(where, f"no share text for {code}: its {COUNTRY_LANG[code]} players would "
                                f"send the English default")


def check_inventory(name, table_keys, documented, report):
    for key in sorted(table_keys - set(documented)):
        report.error(f"KEYS.md ({name})", f"key \"{key}\" is in the table but not documented")
    for key in sorted(set(documented) - table_keys):
        report.error(f"KEYS.md ({name})", f"documented key \"{key}\" is not in the table")


# Prefabs of developer and tester screens: their texts are not player texts.
DEV_PREFABS = {"Gallery.json", "UI/JudgePanel.json", "SDK/DesktopAdScreen.json",
               "SDK/Cashout/DesktopWithdrawPage.json", "SDK/Demo/ADController.json", "SDK/LumoLog.json"}
# Labels whose template text the code replaces (a formatted or animated text, see KEYS.md).
CODE_WRITTEN = {
    ("UI/UIGame.json", "UIGame/top/lv"),                 # i18n.t("22", level)
    ("UI/UIMain.json", "UIMain/Level"),                  # i18n.t("22", level) by MenuInfo
    ("UI/UINewLevel.json", "UINewLevel/Window/Level"),   # the level number
    ("UI/UINewLevel.json", "UINewLevel/Window/Goal"),    # the goal number
    ("SDK/LumoAdLoadView.json", "LumoAdLoadView/plate/Text"),    # "ad loading" and its dots
    ("SDK/LumoLoadingView.json", "LumoLoadingView/plate/Text"),  # the SDK's loading cover
    ("SDK/Cashout/LumoCreditCardView.json", "LumoCreditCardView/Root/card/labDeadLine"),  # DeadlineText
    ("SDK/Cashout/LumoCreditCardView.json", "LumoCreditCardView/Root/card/labCVV"),  # "CVV2: " + cvc
} | {("SDK/SignIn/LumoSignInView.json", f"LumoSignInView/Root/ItemLayout/item{d}/day/Text") for d in range(1, 8)}
# (the sign-in's day labels: "Dayx" formatted with the day)


def check_prefabs(prefabs, game_keys, sdk_keys, report):
    """Literal player-facing texts in prefabs: each Text with letters needs a table key."""
    for path in sorted(prefabs.rglob("*.json")):
        name = path.relative_to(prefabs).as_posix()
        if name in DEV_PREFABS:
            continue
        root = read_json(path, name, report)  # the game cannot load one it can't read either
        if root is None:
            continue
        stack = [(root, root.get("name", "?") if isinstance(root, dict) else "?")]
        while stack:
            node, where = stack.pop()
            if not isinstance(node, dict):
                continue
            comps = [c for c in node.get("components", []) if isinstance(c, dict)]
            texts = [c for c in comps if c.get("type") == "Text"]
            for text in texts:
                literal = str(text.get("text", ""))
                if not any(ch.isalpha() for ch in literal) or (name, where) in CODE_WRITTEN:
                    continue
                keyed = [c for c in comps if c.get("type") in ("localize", "LocationController")]
                if not keyed:
                    report.error(f"{name} {where}", f"literal text \"{literal}\" is not from a text table")
                for c in keyed:
                    if c["type"] == "localize" and c.get("key") not in game_keys:
                        report.error(f"{name} {where}", f"localize key \"{c.get('key')}\" is not in langs")
                    if c["type"] == "LocationController" and c.get("id") not in sdk_keys:
                        report.error(f"{name} {where}", f"LocationController id \"{c.get('id')}\" is not in HVLanguages")
            for child in node.get("children", []):
                if isinstance(child, dict):
                    stack.append((child, f"{where}/{child.get('name', '?')}"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=Path(__file__).resolve().parent.parent, type=Path)
    parser.add_argument("--strict", action="store_true", help="treat warnings as errors")
    args = parser.parse_args()
    report = Report()
    resources = args.root / "resources"
    inventory = read_inventory(args.root / "localisation" / "KEYS.md", report)

    counts = {}
    table_keys = {}
    for name, path, check, section in (
            ("langs", resources / "langs.csv", check_game_table, "game"),
            ("HVLanguages", resources / "HVLanguages.json", check_sdk_table, "sdk")):
        if not path.exists():
            report.error(str(path), "missing")
            continue
        keys = check(path, inventory[section], report)
        if keys is not None:
            table_keys[name] = set(keys)
            counts[name] = len(keys)
            check_inventory(name, keys, inventory[section], report)
    if (resources / "Prefabs").is_dir():
        check_prefabs(resources / "Prefabs", table_keys.get("langs", set()),
                      table_keys.get("HVLanguages", set()), report)
    share = resources / "SDKExtendsResConfig.json"
    if share.exists():
        check_share_texts(share, report)
    else:
        report.error(str(share), "missing")
    country = resources / "HVCountry.json"
    if country.exists():
        check_country_table(country, report)
    else:
        report.error(str(country), "missing")

    for line in report.warnings:
        print("warning:", line)
    for line in report.errors:
        print("error:", line)
    summary = ", ".join(f"{name}: {n} keys" for name, n in counts.items())
    failed = bool(report.errors) or (args.strict and bool(report.warnings))
    print(f"{'FAILED' if failed else 'ok'} ({summary}; {len(report.errors)} errors, "
          f"{len(report.warnings)} warnings)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
