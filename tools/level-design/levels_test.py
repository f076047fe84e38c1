#!/usr/bin/env python3
"""levels.py keeps the level files as the source of truth: `write` drafts only missing files and
names the ones edited by hand, `with_moves` changes NumberOfMoves and nothing else."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402


class WriteKeepsHandEdits(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        os.makedirs(os.path.join(root, "assets", "Levels"))
        os.makedirs(os.path.join(root, "assets", "_Configuration"))
        levels.ROOT = root
        levels.LEVELS = os.path.join(root, "assets", "Levels")

    def tearDown(self):
        self.folder.cleanup()

    def path(self, n):
        return os.path.join(levels.LEVELS, "Level_%d.json" % n)

    def test_drafts_missing_files_and_keeps_edited_ones(self):
        self.assertEqual(levels.write({}), 0)
        self.assertTrue(os.path.exists(self.path(1)))
        with open(self.path(3)) as f:
            edited = f.read().replace('"NumberOfMoves": ', '"NumberOfMoves": 1')
        with open(self.path(3), "w") as f:
            f.write(edited)
        os.remove(self.path(4))
        self.assertEqual(levels.write({}), 1)
        with open(self.path(3)) as f:
            self.assertEqual(f.read(), edited)
        self.assertTrue(os.path.exists(self.path(4)))

    def test_with_moves_changes_only_the_moves(self):
        text = '{\n  "NumberOfMoves": 12,\n  "LevelGrid": [["0", "b2"]],\n  "Note": "12"\n}\n'
        self.assertEqual(levels.with_moves(text, 30), text.replace(": 12,", ": 30,"))
        self.assertIn('"NumberOfMoves": 9', levels.with_moves('{"Goals": []}', 9))


if __name__ == "__main__":
    unittest.main()
