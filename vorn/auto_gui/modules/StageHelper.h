// One stage marker of a stages bar: completed, the current one, or one still to come. Also the
// ready-made extra data of stage connections, and the booster button's sprite pair.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace VornExtensions::AutoGUI::Modules::Helpers {

class StageHelper : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> completed;
    Engine::Ref<Engine::GameObject> actual;
    Engine::Ref<Engine::GameObject> next;

    void SetComplete() { Show(true, false, false); }
    void SetActual() { Show(false, true, false); }
    void SetNext() { Show(false, false, true); }

private:
    void Show(bool showCompleted, bool showActual, bool showNext) {
        if (completed) completed->SetActive(showCompleted);
        if (actual) actual->SetActive(showActual);
        if (next) next->SetActive(showNext);
    }
};

// Extra data for a stages connection: how many stages there are.
struct StageAdditionalData {
    int StagesCount = 0;
    explicit StageAdditionalData(int stagesCount) : StagesCount(stagesCount) {}
};

// The active and inactive looks of a booster button, for templates that swap sprites.
struct BoosterButtonSprites {
    Engine::Sprite Active;
    Engine::Sprite Inactive;
};

}  // namespace VornExtensions::AutoGUI::Modules::Helpers
