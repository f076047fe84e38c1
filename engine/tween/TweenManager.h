// Runs every tween of one World: created on first use, stepped in the frame's tween phase, and
// reporting activity so that the loop keeps drawing while something animates. The World owns it
// (through its frame hook), so it ends with the World. Tweens.h is the face game code uses.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

class World;

class TweenManager {
public:
    static TweenManager& For(World& world);
    static TweenManager& Current();  // of World::Current()

    void Add(std::shared_ptr<TweenCore> tween);
    // One tween step: each running tween advances by the frame's scaled or unscaled time. Tweens
    // created during the step wait for the next one.
    void Update();

    // Ends the tweens animating `target`, nested ones included. complete = true jumps each to its
    // end with callbacks first. Returns how many it ended.
    int Kill(const Object* target, bool complete = false);
    // Jumps the tweens animating `target` to their end and ends them.
    int Complete(const Object* target, bool withCallbacks = true);
    void KillAll(bool complete = false);

    // A hint for how many tweens and sequences may run at once; storage is reserved, never capped.
    void SetCapacity(size_t tweens, size_t sequences);
    size_t ActiveCount() const;
    // Playing tweens of one kind: decorations (endless loops, started by decoration routines) or the rest.
    bool AnyPlaying(bool decorations) const;

private:
    template <class Action>
    int ForEachOn(const Object* target, Action&& action);
    void Purge();

    std::vector<std::shared_ptr<TweenCore>> tweens;
    bool updating = false;
};

}  // namespace Engine
