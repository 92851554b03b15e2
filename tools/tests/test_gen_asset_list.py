"""The asset listing against aapt itself: both must skip the same files of a small assets tree."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import gen_asset_list  # noqa: E402

FRAMEWORK_RES = "/usr/share/android-framework-res/framework-res.apk"
FILES = ["Sprites/a.png", "README.md", "Notes.MD", ".hidden", "Levels/b.json~", "sandbox/patch.json",
         "Sandbox/patch.json", "Prefabs/DesktopAdScreen.json", "Prefabs/desktop_page.json",
         "Prefabs/Menu.json", "Res/Font/A.ttf"]


@unittest.skipUnless(shutil.which("aapt") and os.path.exists(FRAMEWORK_RES), "needs aapt (scripts/setup)")
class AssetListTest(unittest.TestCase):
    def test_same_files_as_aapt(self):
        with tempfile.TemporaryDirectory(prefix="asset_list_") as root:
            assets = os.path.join(root, "assets")
            for path in FILES:
                os.makedirs(os.path.dirname(os.path.join(assets, path)), exist_ok=True)
                open(os.path.join(assets, path), "w").close()
            manifest = os.path.join(root, "AndroidManifest.xml")
            with open(manifest, "w") as f:
                f.write('<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="a.b"/>')
            apk = os.path.join(root, "a.apk")
            subprocess.run(["aapt", "package", "-f", "-M", manifest, "-A", assets, "-I", FRAMEWORK_RES,
                            "--ignore-assets", gen_asset_list.IGNORE, "-F", apk], check=True, capture_output=True)
            listed = subprocess.run(["aapt", "list", apk], check=True, capture_output=True, text=True).stdout
            packaged = sorted(line[len("assets/"):] for line in listed.splitlines() if line.startswith("assets/"))
            self.assertEqual(gen_asset_list.listing(assets), packaged)


if __name__ == "__main__":
    unittest.main()
