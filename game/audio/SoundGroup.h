// The clip groups of the audio configuration, named by what they sound for; the value is the index
// the configuration keeps the group under ("_clipsArray_<index>"). The game asks for a group and
// the sound manager picks one of the group's clips.
#pragma once

namespace Stackfold {

enum class SoundGroup {
    StackPick = 0,
    StackDrop = 1,
    BlockFlip = 2,
    Merge = 3,
    BoxBreak = 4,
    BombBlast = 5,
    Reshuffle = 6,
    LevelWin = 7,
    LevelLose = 8,
    ButtonTap = 9,
    Combo = 10,
    GoalCollect = 11,
    BoxHit = 12,
    Music = 13,
};

}  // namespace Stackfold
