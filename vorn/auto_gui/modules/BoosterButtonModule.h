// A booster button: bound to the booster's action, it shows the price or the owned count, the
// locked state, the free-on-unlock-level panel, the hint arrow and the help panel. The game's
// booster publishes itself as extra data; see BoosterButtonModule for the selectors it needs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

// The action side binds the button and shows the active or inactive variant as the action can
// execute. The value is the price (int selector); the extra data gives, through data selectors,
// the unlock level (int) and five observable values held as ValueHolder<T>: the player's level
// (uint32_t), the owned count (int), locked (bool), the arrow hint (float, shown when positive),
// the help panel (char16_t, shown for 'b') and the refusal (std::string: each non-empty value is
// said in the refusal bubble for a moment, with a wiggle of the face).
class BoosterButtonModule : public AutoAwakeModule {
public:
    // The exact result type of the data selectors for the observable parts of a booster.
    template <class T>
    using ValueHolder = Engine::ReactiveProperty<T>*;

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> priceTMP;
    Engine::Ref<Engine::UI::Text> levelTMP;
    Engine::Ref<Engine::UI::Text> ownCountTMP;
    Engine::Ref<Engine::GameObject> locked;
    Engine::Ref<Engine::GameObject> unlocked;
    Engine::Ref<Engine::GameObject> ownCountPanel;
    Engine::Ref<Engine::GameObject> pricePanel;
    Engine::Ref<Engine::GameObject> activeVariant;
    Engine::Ref<Engine::GameObject> inactiveVariant;
    Engine::Ref<Engine::GameObject> arrowImageGO;
    Engine::Ref<Engine::GameObject> infiniyPanel;
    Engine::Ref<Engine::GameObject> arrowPanel;
    Engine::Ref<Engine::GameObject> helpPanel;
    // The bubble that answers a press the player cannot pay for, and its text.
    Engine::Ref<Engine::GameObject> refusalPanel;
    Engine::Ref<Engine::UI::Text> refusalTMP;
    Engine::Ref<Engine::UI::Image> activeImage;
    Engine::Ref<Engine::UI::Image> inactiveImage;

    CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<>& command) override;
    CompositeDisposablePtr Connect(const IDataPack& pack) override;

    int UnlockLevel() const { return unlockLevel; }

    // A press on a padlocked button wiggles the locked face, whose tag tells the unlock level.
    static constexpr float LockedWiggleDuration = 0.35f;
    static constexpr float LockedWiggleDegrees = 12.0f;
    // How long a refusal stays said.
    static constexpr float RefusalShowTime = 1.6f;

private:
    void SetupInfinity(std::uint32_t level);
    void SetupOwned(int ownedCount);
    void SetupAvalible(bool active);
    void SetupArrow(float ifPositiveThenUsed);
    void SetupHelpPanel(char16_t c);
    void TryShowingArrow();
    void WiggleIfLocked();
    void SetupRefusal(const std::string& answer);
    static void Wiggle(Engine::Transform* face);

    template <class T, class F>
    void SubscribeHolder(const IDataPack& pack, Engine::CompositeDisposable& composite, F onValue);

    int unlockLevel = 0;
    bool canExecute = false;
    bool shouldShowArrow = false;
};

}  // namespace VornExtensions::AutoGUI::Modules
