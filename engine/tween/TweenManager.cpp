// The per-World tween list and its frame step.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/SequenceCore.h"

namespace Engine {
namespace {

// The manager of each World. The World's frame hook holds the manager itself, so an entry expires
// with its World even when a later World reuses the same address.
std::vector<std::pair<const World*, std::weak_ptr<TweenManager>>>& Registry() {
    static std::vector<std::pair<const World*, std::weak_ptr<TweenManager>>> registry;
    return registry;
}

// Passes the visitor a tween before its children and goes down through sequences inside sequences.
// The visitor is taken by reference, so one collector gathers the results of the whole walk.
template <class Visit>
void VisitWithChildren(const std::shared_ptr<TweenCore>& tween, Visit& visit) {
    visit(tween);
    if (auto* sequence = dynamic_cast<SequenceCore*>(tween.get()))
        sequence->ForEachChild(
            [&](const std::shared_ptr<TweenCore>& child) { VisitWithChildren(child, visit); });
}

}  // namespace

TweenManager& TweenManager::For(World& world) {
    auto& registry = Registry();
    // Expired entries go before the search. A new World at a dead World's address then cannot
    // match the old entry, and the lock() below has a live manager to return.
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    for (auto& [owner, manager] : registry)
        if (owner == &world) return *manager.lock();
    auto manager = std::make_shared<TweenManager>();
    std::weak_ptr<TweenManager> weak = manager;
    // The lambda's copy of the shared pointer keeps the manager alive after this function returns.
    // The registry and both probes hold weak pointers, so they do not prolong its life.
    world.AddFrameHook(FramePhase::Tweens, [manager] { manager->Update(); }).Release();
    world
        .AddActivityProbe([weak] {
            auto alive = weak.lock();
            return alive && alive->AnyPlaying(/*decorations*/ false);
        })
        .Release();
    world
        .AddDecorationProbe([weak] {
            auto alive = weak.lock();
            return alive && alive->AnyPlaying(/*decorations*/ true);
        })
        .Release();
    registry.emplace_back(&world, weak);
    return *manager;
}

TweenManager& TweenManager::Current() {
    return For(World::Current());
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    // The flag is set here and not cleared, so a tween marked by its creator keeps its mark even
    // outside a decoration routine.
    if (World::HasCurrent() && World::Current().InDecorationRoutine()) tween->decoration = true;
    tweens.push_back(std::move(tween));
}

// A callback that calls Update again returns at once, so no tween is stepped twice in one pass.
// Purge waits until the loop is over, because erasing during it would shift the indexes still to
// be visited.
void TweenManager::Update() {
    if (updating) return;
    updating = true;
    // Indexing (not iterators): callbacks may add tweens, which only take part from the next step.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // This copy keeps the tween alive through its own callbacks. A reference into the vector
        // would dangle once a callback added a tween and the storage moved.
        std::shared_ptr<TweenCore> tween = tweens[i];
        // Checked at its turn, so a tween that an earlier callback in this pass killed, paused or
        // put into a sequence is skipped.
        if (tween->killed || tween->nested || tween->paused) continue;
        float dt = tween->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        try {
            tween->Step(dt);
        } catch (const std::exception& e) {
            // A setter that throws would throw every frame: the tween ends here.
            Debug::LogException(e);
            tween->KillSilently();
        } catch (...) {
            Debug::LogError("A tween threw an exception that is not a std::exception; it was killed");
            tween->KillSilently();
        }
    }
    updating = false;
    Purge();
}

// A tween that became nested leaves the list with its callbacks and accessors intact, since its
// sequence still needs them. The others are ended and then stripped of both.
void TweenManager::Purge() {
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& tween) {
        if (tween->nested) return true;  // its sequence owns it now
        if (!tween->killed && tween->TargetAlive()) return false;
        tween->KillSilently();
        tween->ReleaseResources();
        return true;
    });
}

template <class Action>
int TweenManager::ForEachOn(const Object* target, Action&& action) {
    // Tweens without a target hold null as well, so a null argument would otherwise match all of
    // them.
    if (!target) return 0;
    std::vector<std::shared_ptr<TweenCore>> matches;
    auto collect = [&](const std::shared_ptr<TweenCore>& tween) {
        if (!tween->killed && tween->target() == target) matches.push_back(tween);
    };
    // Matches are gathered before the action runs, because its callbacks may add to the list or
    // change a sequence. Nested entries are skipped here, as they are reached through their
    // sequence.
    for (size_t i = 0; i < tweens.size(); ++i)
        if (!tweens[i]->nested) VisitWithChildren(tweens[i], collect);
    int ended = 0;
    for (auto& tween : matches) {
        // An earlier action may have ended this one. With three matches, if ending the first also
        // kills the third, the result is 2.
        if (tween->killed) continue;
        action(*tween);
        ++ended;
    }
    return ended;
}

int TweenManager::Kill(const Object* target, bool complete) {
    return ForEachOn(target, [complete](TweenCore& tween) {
        if (complete)
            tween.Complete(true);
        else
            tween.Kill();
    });
}

int TweenManager::Complete(const Object* target, bool withCallbacks) {
    return ForEachOn(target, [withCallbacks](TweenCore& tween) { tween.Complete(withCallbacks); });
}

void TweenManager::KillAll(bool complete) {
    // Works on a copy, so tweens that callbacks add meanwhile are left running. Nested tweens are
    // left to their sequence.
    std::vector<std::shared_ptr<TweenCore>> all = tweens;
    for (auto& tween : all) {
        if (tween->nested || tween->killed) continue;
        if (complete)
            tween->Complete(true);
        else
            tween->Kill();
    }
}

void TweenManager::SetCapacity(size_t tweenCount, size_t sequenceCount) {
    tweens.reserve(tweenCount + sequenceCount);
}

// Counts paused tweens and those still in their delay. A sequence with three children counts as
// one.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        tweens.begin(), tweens.end(), [](const auto& tween) { return !tween->nested && tween->IsActive(); }));
}

// A paused tween does not count as playing, but one waiting out its delay does. An endless tween
// answers only to decorations = true.
bool TweenManager::AnyPlaying(bool decorations) const {
    return std::any_of(tweens.begin(), tweens.end(), [decorations](const auto& tween) {
        return !tween->nested && !tween->paused && tween->IsActive() && tween->IsDecoration() == decorations;
    });
}

}  // namespace Engine
