// The booster's publication in the UI registry.
#include "game/boosters/Booster.h"

#include <utility>

#include "vorn/auto_gui/ApiUI.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

// Holds a booster's observable values and ties them to a button in the UI registry. Connect
// publishes the object by its own address, and the selectors hand out pointers to its properties,
// so Disconnect has to come before the booster is destroyed. OwnCount is a reference, so the
// property passed in must outlive the booster too. The stored actions are not run here; the owner
// decides when.
Booster::Booster(const BoosterParams& boosterParams, Engine::ReactiveProperty<int>& ownCountProperty,
                 std::function<void()> useAction, std::function<bool()> canUse)
    : UIButtonID(boosterParams.UIButtonID),
      BoosterType(boosterParams.BoosterType),
      Price(boosterParams.Price),
      UnlockLevel(boosterParams.Level),
      OwnCount(ownCountProperty),
      UseBoosterAction(std::move(useAction)),
      CanUse(std::move(canUse)) {}

void Booster::Connect(VornExtensions::AutoGUI::ApiUI& apiUI, std::function<void(Booster*)> onClick) {
    Connection& made = apiUI.Connect(static_cast<ID>(UIButtonID), Price, this);
    // onClick moves into the action and lives as long as the connection keeps it.
    made.AddAction([this, onClick = std::move(onClick)] { onClick(this); })
        .AddSelector<int>([](const int& price) { return price; })
        .AddDataSelector<int>([](Booster* const& b) { return b->UnlockLevel; })
        .AddDataSelector<Engine::ReactiveProperty<int>*>([](Booster* const& b) { return &b->OwnCount; })
        .AddDataSelector<Engine::ReactiveProperty<bool>*>([](Booster* const& b) { return &b->Locked; })
        .AddDataSelector<Engine::ReactiveProperty<std::uint32_t>*>(
            [](Booster* const& b) { return &b->CurrentLevel; })
        .AddDataSelector<Engine::ReactiveProperty<float>*>([](Booster* const& b) { return &b->ShowArrow; })
        .AddDataSelector<Engine::ReactiveProperty<char16_t>*>(
            [](Booster* const& b) { return &b->HelpPanelVisible; })
        .AddDataSelector<Engine::ReactiveProperty<std::string>*>(
            [](Booster* const& b) { return &b->Refusal; });
    // Remembered so that the can-execute calls reach this connection without another lookup by id.
    connection = &made;
}

void Booster::Disconnect(VornExtensions::AutoGUI::ApiUI& apiUI) {
    apiUI.Disconnect(static_cast<ID>(UIButtonID));
    connection.Reset();
}

// Without a connection the answer is false, both before Connect and after Disconnect.
bool Booster::CanExecute() const {
    const Connection* c = connection.Get();
    return c && c->CanExecute();
}

void Booster::Refuse(const std::string& answer) {
    // Cleared first: the same answer twice is two answers.
    Refusal.SetValue("");
    Refusal.SetValue(answer);
}

void Booster::SetCanExecute(bool value) {
    // Has no effect while unconnected, and the value is not kept for a later Connect.
    if (Connection* c = connection.Get()) c->SetCanExecute(value);
}

}  // namespace Stackfold
