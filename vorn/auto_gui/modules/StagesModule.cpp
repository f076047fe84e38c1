// Stages module binding.
#include "vorn/auto_gui/modules/StagesModule.h"

#include "vorn/auto_gui/GUIAssert.h"

namespace VornExtensions::AutoGUI::Modules {

// Prepares the markers once per connection, showing the first count of them, and then lets
// ShowStage set their states whenever a value arrives.
CompositeDisposablePtr StagesModule::Connect(const IDataPack& pack) {
    for (const auto& stage : stages)
        if (stage) stage->gameObject()->SetActive(false);
    const int count = pack.GetData<int>();
    auto current = pack.GetSelector<int>();
    // Guards the indexing up to count both below and in ShowStage, which does no check of its own.
    if (static_cast<int>(stages.size()) < count)
        throw Exceptions::GUIException("Stages count in gui is less than recived stages!");
    for (int i = 0; i < count; ++i)
        if (stages[static_cast<size_t>(i)]) stages[static_cast<size_t>(i)]->gameObject()->SetActive(true);

    auto composite = NewComposite();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<StagesModule>(this), count, current](const PackValue& x) {
            if (self) self->ShowStage(count, current(x));
        }));
    return composite;
}

// Stages count from 0: with count 5 and current 2, markers 0 and 1 are complete, 2 is current, 3
// and 4 are to come. A current of 5 completes them all.
void StagesModule::ShowStage(int count, int current) {
    for (int i = 0; i < count; ++i) {
        auto& stage = stages[static_cast<size_t>(i)];
        if (!stage) continue;
        if (i < current)
            stage->SetComplete();
        else if (i == current)
            stage->SetActual();
        else
            stage->SetNext();
    }
}

}  // namespace VornExtensions::AutoGUI::Modules
