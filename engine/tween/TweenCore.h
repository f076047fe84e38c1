// The state behind every tween and the one contract they share: Step(dt) moves the playhead, the
// kind only says how to capture its start (Begin) and how to show an eased fraction (Apply).
// Tween handles, sequences and the TweenManager drive cores; game code uses the handles.
#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Moves the playhead by dt seconds: starts after the delay, applies, completes at the end.
    // dt is negative only while a sequence plays its content backwards.
    void Step(float dt);
    // Jumps to the end (an endless tween: the end of its current forward pass) and ends the tween.
    // Without callbacks no OnStart, OnUpdate, OnComplete or OnKill runs, nested ones included.
    void Complete(bool withCallbacks);
    void Kill();          // ends it where it is; OnKill runs
    void KillSilently();  // ends it without any callback (its target is gone)

    // --- settings, to be made before the tween starts
    float duration = 0;
    float delay = 0;
    bool ignoreTimeScale = false;
    int loops = 1;            // -1: endless
    bool decoration = false;  // started by a decoration routine
    // An endless loop, or started by a decoration: it never keeps the frame loop at full rate.
    bool IsDecoration() const { return decoration || loops < 0; }
    LoopType loopType = LoopType::Restart;
    EaseCurve ease;
    std::function<float(float)> customEase;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // The object the tween animates: it stops silently once that object is gone, and
    // Tweens::Kill(target) finds it. Without a target the tween lives until it ends.
    void SetTarget(const Object* object);
    const Object* target() const { return targetId; }
    bool TargetAlive() const { return !targetId || (targetLife && *targetLife); }

    // --- state
    bool IsActive() const { return !killed && TargetAlive(); }
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, which drives it
    float position = 0;   // the playhead: delay first, then the passes

    // Length of one pass, of all passes, and of the whole tween with its delay (infinite when endless).
    virtual float PassLength() const { return duration; }
    float LoopsLength() const;
    float TotalLength() const { return delay + LoopsLength(); }

    // Drops callbacks and value accessors once the tween is over, so a callback that holds its own
    // handle does not keep the tween alive. The owner calls it outside any callback.
    virtual void ReleaseResources();

    // Runs a callback the way tweens do: not while callbacks are muted, exceptions go to the log.
    static void Fire(const std::function<void()>& callback);

    // While one lives, no tween callback runs (Complete without callbacks).
    struct MuteCallbacks {
        MuteCallbacks() { ++muteDepth; }
        ~MuteCallbacks() { --muteDepth; }
        MuteCallbacks(const MuteCallbacks&) = delete;
        MuteCallbacks& operator=(const MuteCallbacks&) = delete;
    };

protected:
    struct PassPoint {
        int pass;
        float time;  // 0 ... PassLength() within the pass
        bool forward;
    };
    PassPoint PassAt(float loopTime) const;
    float EasedFraction(float t) const { return customEase ? customEase(t) : ease.Evaluate(t); }

    virtual void Begin() {}                     // capture start values
    virtual void Apply(float /*eased*/) {}      // show the eased fraction 0 ... 1
    virtual void GotoLoopTime(float loopTime);  // sequences override: they move their content
    virtual void OnFinished() {}                // at the end, before OnComplete (delayed calls)
    virtual void OnKilled() {}                  // sequences end their children

private:
    void Finish();

    const Object* targetId = nullptr;
    std::shared_ptr<bool> targetLife;
    static inline int muteDepth = 0;
};

}  // namespace Engine
