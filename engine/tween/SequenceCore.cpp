// The sequence timeline: placing children, and moving the content forwards or backwards so that
// every child touched in a step lands exactly where the sequence's playhead says.
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"

namespace Engine {

bool SequenceCore::CanChange(const char* operation) const {
    if (!started && !killed) return true;
    Debug::LogWarning(std::string("Sequence.") + operation +
                      " ignored: the sequence has already started or ended");
    return false;
}

bool SequenceCore::Place(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("Append/Join/Insert")) return false;
    if (!tween || tween.get() == this || tween->killed || tween->started || tween->nested) {
        Debug::LogWarning("A tween can join a sequence only before it starts, and only one sequence");
        return false;
    }
    tween->nested = true;
    tween->paused = false;
    if (tween->loops < 0) tween->loops = 1;  // an endless child would never let the sequence end
    Item item{std::max(0.0f, time), tween};
    item.length = tween->TotalLength();
    lastTweenStart = item.start;
    contentLength = std::max(contentLength, item.start + item.length);
    AddItem(std::move(item));
    return true;
}

void SequenceCore::AddItem(Item item) {
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](float start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(contentLength, tween);
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place(lastTweenStart, tween);
}
bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    return Place(time, tween);
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanChange("AppendInterval")) return false;
    contentLength += std::max(0.0f, seconds);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (!CanChange("PrependInterval")) return false;
    float shift = std::max(0.0f, seconds);
    for (Item& item : items) item.start += shift;
    lastTweenStart += shift;
    contentLength += shift;
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(contentLength, std::move(callback));
}

bool SequenceCore::InsertCallback(float time, std::function<void()> callback) {
    if (!CanChange("AppendCallback/InsertCallback")) return false;
    Item item{std::max(0.0f, time), nullptr, std::move(callback)};
    contentLength = std::max(contentLength, item.start);
    AddItem(std::move(item));
    return true;
}

float SequenceCore::ContentTimeAt(const PassPoint& point) const {
    if (contentLength <= 0) return 0;
    float fraction = point.time / contentLength;
    return contentLength * EasedFraction(point.forward ? fraction : 1 - fraction);
}

void SequenceCore::GotoLoopTime(float loopTime) {
    PassPoint target = PassAt(loopTime);
    while (currentPass < target.pass) {
        bool forward = loopType == LoopType::Restart || currentPass % 2 == 0;
        MoveContent(forward ? contentLength : 0);
        if (killed) return;
        ++currentPass;
        if (loopType == LoopType::Restart) {
            MuteCallbacks mute;  // putting the children back is not playing them
            MoveContent(0);
        }
        BeginPass();
    }
    MoveContent(std::clamp(ContentTimeAt(target), 0.0f, contentLength));
}

void SequenceCore::BeginPass() {
    for (Item& item : items) {
        item.fired = false;
        if (item.tween) item.tween->completed = false;
    }
}

// Forwards, children are brought up to the new time in timeline order and callbacks fire once per
// pass; backwards (yoyo), children go back in reverse order, so that where several children animate
// one value the earliest one has the last word at time 0.
void SequenceCore::MoveContent(float to) {
    float from = playhead;
    playhead = to;
    if (to >= from) {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& item = items[i];
            if (to < item.start) break;
            if (!item.tween) {
                if (!item.fired) {
                    item.fired = true;
                    Fire(item.callback);
                }
                continue;
            }
            TweenCore& child = *item.tween;
            if (child.killed) continue;
            // Compared by the end time, so that rounding never leaves a child a hair short of its end.
            float local = to >= item.start + item.length ? item.length : to - item.start;
            if (!child.started || local != child.position) child.Step(local - child.position);
        }
    } else {
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& item = items[i];
            if (item.start > from) continue;
            if (!item.tween) continue;  // callbacks fire on the way forwards only
            TweenCore& child = *item.tween;
            if (child.killed || !child.started) continue;
            float local = to <= item.start ? 0.0f : std::min(to - item.start, item.length);
            if (local != child.position) child.Step(local - child.position);
        }
    }
}

void SequenceCore::OnKilled() {
    for (Item& item : items)
        if (item.tween) item.tween->KillSilently();
}

void SequenceCore::ReleaseResources() {
    for (Item& item : items) {
        if (item.tween) item.tween->ReleaseResources();
        item.callback = {};
    }
    TweenCore::ReleaseResources();
}

}  // namespace Engine
