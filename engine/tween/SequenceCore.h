// A tween made of tweens: children and callbacks placed on one timeline that the sequence's own
// playhead (with its delay, loops and ease) drives. Sequence.h is the handle game code uses.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease.ease = Ease::Linear; }

    // Each returns false (and logs why) when the sequence has started or the tween cannot join:
    // it is gone, already started, or already in a sequence.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);  // with the previously added tween
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float time, std::function<void()> callback);

    float PassLength() const override { return contentLength; }
    void ReleaseResources() override;
    // Applies to the children too; Tweens::Kill(target) reaches nested tweens this way.
    template <class Visit>
    void ForEachChild(Visit&& visit) const {
        for (const Item& item : items)
            if (item.tween) visit(item.tween);
    }

protected:
    void GotoLoopTime(float loopTime) override;
    void OnKilled() override;

private:
    struct Item {
        float start;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        float length = 0;
        bool fired = false;
    };

    bool CanChange(const char* operation) const;
    bool Place(float time, const std::shared_ptr<TweenCore>& tween);
    void AddItem(Item item);
    float ContentTimeAt(const PassPoint& point) const;
    void MoveContent(float to);
    void BeginPass();

    std::vector<Item> items;  // ordered by start time, then by insertion
    float contentLength = 0;
    float lastTweenStart = 0;
    float playhead = 0;  // content time, 0 ... contentLength
    int currentPass = 0;
};

}  // namespace Engine
