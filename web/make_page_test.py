#!/usr/bin/python3
"""make_page.py on a small bundle: the same sources give the same page byte for byte whatever
package id the file packager drew, and a change to the packed data is a new worker version."""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
LOADER = 'loadPackage({"files":[{"filename":"/assets/a.json","start":0,"end":4}],"remote_package_size":4,"package_uuid":"%s"})'


def make_page(root, package_id, data=b"data"):
    bundle, out = root / "bundle", root / "page"
    bundle.mkdir(parents=True)
    (bundle / "stackfold.js").write_text(LOADER % package_id)
    (bundle / "stackfold.wasm").write_bytes(b"\0asm\1\0\0\0")
    (bundle / "stackfold.data").write_bytes(data)
    subprocess.run([sys.executable, str(HERE / "make_page.py"), str(bundle), str(HERE / "shell"), str(out)],
                   check=True, capture_output=True)
    return {p.name: p.read_bytes() for p in sorted(out.iterdir())}


def worker_version(page):
    return re.search(rb"var VERSION = '([0-9a-f]+)'", page["sw.js"]).group(1)


class MakePageTest(unittest.TestCase):
    def test_the_same_sources_give_the_same_page_whatever_the_package_id(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first = make_page(pathlib.Path(a), "162ff525-62ad-48be-ad5c-a4fee6fdbe6d")
            second = make_page(pathlib.Path(b), "9415822b-2c4c-4e2e-8237-01d9d246091d")
        self.assertEqual(sorted(first), sorted(second))
        for name in first:
            self.assertEqual(first[name], second[name], name)
        self.assertNotIn(b"162ff525", first["stackfold.js"])

    def test_other_data_is_a_new_version(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first = make_page(pathlib.Path(a), "162ff525-62ad-48be-ad5c-a4fee6fdbe6d")
            second = make_page(pathlib.Path(b), "162ff525-62ad-48be-ad5c-a4fee6fdbe6d", data=b"more")
        self.assertNotEqual(worker_version(first), worker_version(second))
        self.assertNotEqual(first["stackfold.js"], second["stackfold.js"])  # the package id follows the data

    def test_the_worker_names_every_offline_file_with_its_digest(self):
        import base64
        import hashlib
        import json
        with tempfile.TemporaryDirectory() as a:
            page = make_page(pathlib.Path(a), "162ff525-62ad-48be-ad5c-a4fee6fdbe6d")
        files = json.loads(re.search(rb"var FILES = (\{.*?\});", page["sw.js"], re.S).group(1))
        self.assertIn("index.html", files)
        self.assertIn("apple-touch-icon.png", files)
        for name, digest in files.items():
            self.assertEqual(digest, "sha256-" + base64.b64encode(hashlib.sha256(page[name]).digest()).decode(), name)


if __name__ == "__main__":
    unittest.main()
