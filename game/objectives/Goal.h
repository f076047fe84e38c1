// One goal of a level: the colour it counts, how many it asks for, and the observable counter,
// progress and text the goal widget shows.
#pragma once

#include <memory>
#include <string>

#include "configuration/GoalData.h"
#include "configuration/vocabulary/MatColor.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Sprite.h"

namespace VornExtensions::AutoGUI::Attraction {
class GUIAttractionPlayer;
}

namespace Stackfold {

class Goal {
public:
    // The collected fraction is shown on 0.45 .. 1 so that a started goal already reads as progress.
    static constexpr float progressMin = 0.45f;
    static constexpr float progressMax = 1.0f;

    Goal(const GoalData& goalData, MatColor nc, Engine::Sprite sprite);

    Engine::ReactiveProperty<float> ProgressRP{0.0f};
    Engine::ReactiveProperty<int> ItemCollected{0};
    Engine::ReactiveProperty<std::string> ProgressText{std::string()};
    MatColor GoalNodeColor;
    int GoalColorIndex;
    int GoalCount;
    Engine::Sprite VfxSprite;
    std::shared_ptr<VornExtensions::AutoGUI::Attraction::GUIAttractionPlayer> AttractionPlayer;

    void Collect(int nodeCount);
    void RefreshProgress();
    float ProgressOf(int collected) const;
};

}  // namespace Stackfold
