// A stages bar: shows as many stage markers as the extra data's int selector says, and marks
// those before the current stage (the value's int selector) complete, that one current and the
// rest still to come.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"
#include "vorn/auto_gui/modules/StageHelper.h"

namespace VornExtensions::AutoGUI::Modules {

class StagesModule : public AutoAwakeModule {
public:
    std::vector<Engine::Ref<Helpers::StageHelper>> stages;

    // Throws "Stages count in gui is less than recived stages!" when the template has fewer
    // markers than the stage count (after hiding every marker, before showing any).
    CompositeDisposablePtr Connect(const IDataPack& pack) override;

private:
    void ShowStage(int count, int current);
};

}  // namespace VornExtensions::AutoGUI::Modules
