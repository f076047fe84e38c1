// Sequence handle operations: forwards to the timeline.
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

// Forwards each building call to the shared SequenceCore and returns the same handle, so calls
// chain. Create registers a new timeline with the current TweenManager; a default-constructed
// handle has no timeline, and its building calls do nothing. The timeline's bool results are
// dropped here, so a refused tween or a late change shows only in the log, not in the chain.
Sequence Sequence::Create() {
    auto timeline = std::make_shared<SequenceCore>();
    TweenManager::Current().Add(timeline);
    return Sequence(std::move(timeline));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (core) Timeline()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core) Timeline()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (core) Timeline()->Insert(time, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core) Timeline()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core) Timeline()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core) Timeline()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (core) Timeline()->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace Engine
