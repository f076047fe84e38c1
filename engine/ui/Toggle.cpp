// Toggle state changes and group exclusivity.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // An unchanged value notifies nobody but still refreshes the check mark, which may not match
    // yet.
    if (on == value) {
        ShowGraphic();
        return;
    }
    // The state is stored before the group hears of it, and the others are switched off before
    // this toggle's own listeners run. Those others do notify, even when this one was set without
    // notifying.
    on = value;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = groupRef.Get()) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    // The whole check object shows or hides, so a mark drawn on a filled box goes with it.
    if (Graphic* g = graphic.Get()) g->gameObject()->SetActive(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaves the old group first. Joining the new one while on switches its other toggles off.
    if (ToggleGroup* old = groupRef.Get()) old->Unregister(this);
    groupRef = newGroup;
    if (newGroup) {
        newGroup->Register(this);
        if (on) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = groupRef.Get();
    if (on && g && !g->allowSwitchOff) return;  // the group keeps one on
    SetIsOn(!on);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = groupRef.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* toggle) {
    // A toggle is listed once however often it registers.
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& r) { return r.Is(toggle); }))
        toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also sweeps out references to toggles that no longer exist.
    std::erase_if(toggles, [&](const Ref<Toggle>& r) { return r.Is(toggle) || !r.Alive(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Iterates over a copy because SetIsOn runs listeners, which may add or remove toggles.
    // Switching off never calls back into this method, so there is no recursion.
    auto snapshot = toggles;
    for (auto& ref : snapshot)
        if (Toggle* other = ref.Get(); other && other != toggle && other->isOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// The first one on in order of registration, or null.
Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Copied for the same reason as in NotifyToggleOn. allowSwitchOff is not consulted; it limits
    // clicks only.
    auto snapshot = toggles;
    for (auto& ref : snapshot)
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
}

}  // namespace Engine::UI
