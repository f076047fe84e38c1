#!/usr/bin/env python3
"""levels.py keeps the level files as the source of truth: `write` drafts only missing files and
names the ones edited by hand, `with_moves` changes NumberOfMoves and `mark` the Difficulty, and
nothing else."""
import json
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

    def test_mark_writes_the_reports_difficulty_and_nothing_else(self):
        kept = '{\n  "NumberOfMoves": 12,\n  "Difficulty": "easy",\n  "LevelGrid": [["0"]]\n}\n'
        fresh = '{\n  "NumberOfMoves": 20\n}\n'
        for n, text in ((1, kept), (2, fresh), (3, fresh)):
            with open(self.path(n), "w") as f:
                f.write(text)
        report = os.path.join(self.folder.name, "report.json")
        with open(report, "w") as f:
            json.dump({"levels": [{"file": "Level_1", "difficulty": "wall"},
                                  {"file": "Level_2", "difficulty": "hard"},
                                  {"file": "Level_3", "difficulty": "not a band"},
                                  {"file": "Level_9", "difficulty": "easy"}]}, f)
        self.assertEqual(levels.mark(report), 0)
        with open(self.path(1)) as f:
            self.assertEqual(f.read(), kept.replace('"easy"', '"wall"'))
        with open(self.path(2)) as f:
            self.assertEqual(json.load(f), {"Difficulty": "hard", "NumberOfMoves": 20})
        with open(self.path(3)) as f:
            self.assertEqual(f.read(), fresh)


if __name__ == "__main__":
    unittest.main()
