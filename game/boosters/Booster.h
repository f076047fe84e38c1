// One booster as the player sees it: its button, price, lock state, owned count, hint arrow and help
// panel, published to the UI registry under its button id; the boosters manager charges and runs it.
// The booster button module reads the published values through the data selectors listed in Connect.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "configuration/BoosterParams.h"
#include "configuration/vocabulary/BoosterType.h"
#include "engine/core/Object.h"
#include "engine/reactive/ReactiveProperty.h"

namespace VornExtensions::AutoGUI {
class ApiUI;
namespace Internal::Connections {
template <class... Values>
class APIConnectionAction;
}
}  // namespace VornExtensions::AutoGUI

namespace Stackfold {

class Booster {
public:
    using Connection = VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<int, Booster*>;

    // The help panel shows while HelpPanelVisible holds ShowHelpPanel.
    static constexpr char16_t ShowHelpPanel = u'b';
    static constexpr char16_t HideHelpPanel = u'a';

    // ownCountProperty is the saved count itself, so every change goes into the progress.
    Booster(const BoosterParams& boosterParams, Engine::ReactiveProperty<int>& ownCountProperty,
            std::function<void()> useAction, std::function<bool()> canUse);
    Booster(const Booster&) = delete;
    Booster& operator=(const Booster&) = delete;

    int UIButtonID;
    Stackfold::BoosterType BoosterType;
    Engine::ReactiveProperty<int> Price;
    int UnlockLevel;
    Engine::ReactiveProperty<bool> Locked{true};
    Engine::ReactiveProperty<char16_t> HelpPanelVisible{HideHelpPanel};
    Engine::ReactiveProperty<int>& OwnCount;
    Engine::ReactiveProperty<std::uint32_t> CurrentLevel{0};
    // Above 0: the button shows its hint arrow.
    Engine::ReactiveProperty<float> ShowArrow{-1.0f};
    // The answer to a press the player could not pay for; empty between two answers.
    Engine::ReactiveProperty<std::string> Refusal{""};
    std::function<void()> UseBoosterAction;
    std::function<bool()> CanUse;

    // Publishes the booster under UIButtonID: the price as the value, the booster as extra data, a
    // click that calls onClick(this), and data selectors for the unlock level (int) and for the
    // observable values, each as a pointer to its ReactiveProperty: OwnCount (int), Locked (bool),
    // CurrentLevel (uint32_t), ShowArrow (float), HelpPanelVisible (char16_t) and Refusal
    // (std::string).
    void Connect(VornExtensions::AutoGUI::ApiUI& apiUI, std::function<void(Booster*)> onClick);
    void Disconnect(VornExtensions::AutoGUI::ApiUI& apiUI);

    // The button's can-execute flag; false, and not writable, while the booster is not connected.
    bool CanExecute() const;
    // Says `answer` on the button, again for every press that is refused.
    void Refuse(const std::string& answer);
    void SetCanExecute(bool value);
    Connection* GetConnection() const { return connection.Get(); }

private:
    Engine::Ref<Connection> connection;
};

}  // namespace Stackfold
