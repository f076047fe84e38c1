#!/usr/bin/env python3
"""The layer check against planted includes: each plant goes into a copy of the real file in a tree
laid out with the real CMakeLists.txt, and the check must name it; the unplanted copy passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "tools", "check_layers.py")

# (what is planted, into which file, the line, what the report must say)
PLANTS = [
    ("an SDL header in the engine's core", "engine/core/World.cpp", "#include <SDL2/SDL.h>",
     "only the back ends"),
    ("a GL header in the game", "game/board/Stack.cpp", "#include <GLES3/gl3.h>", "only the back ends"),
    ("the browser's header in configuration", "configuration/LevelSO.cpp", "#include <emscripten/emscripten.h>",
     "only the back ends"),
    ("a back end in the engine", "engine/core/World.cpp", '#include "engine/render/gl/GlRenderer.h"',
     "engine may not include backends"),
    ("the game in the engine", "engine/core/World.cpp", '#include "game/board/Stack.h"',
     "engine may not include game"),
    ("configuration in the collections", "collections/Array2DConsts.cpp",
     '#include "configuration/LevelSO.h"', "collections may not include configuration"),
    ("a higher game folder", "game/board/Stack.cpp", '#include "game/move/StackManager.h"',
     "game/board may not include game/move"),
]


def run(root):
    return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def tree(self, plant_file, line):
        root = tempfile.mkdtemp(prefix="stackfold-layers-")
        self.addCleanup(shutil.rmtree, root)
        shutil.copy(os.path.join(ROOT, "CMakeLists.txt"), root)
        # The included files must exist for a quoted include to count.
        for path in {plant_file, "engine/render/gl/GlRenderer.h", "game/board/Stack.h", "configuration/LevelSO.h",
                     "game/move/StackManager.h"}:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            shutil.copy(os.path.join(ROOT, path), os.path.join(root, path))
        if line:
            with open(os.path.join(root, plant_file), "a") as f:
                f.write("\n" + line + "\n")
        return root

    def test_the_real_files_pass(self):
        result = run(self.tree("engine/core/World.cpp", None))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_every_plant_is_named(self):
        for what, path, line, why in PLANTS:
            with self.subTest(what):
                result = run(self.tree(path, line))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(path, result.stdout)
                self.assertIn(why, result.stdout)


if __name__ == "__main__":
    unittest.main()
