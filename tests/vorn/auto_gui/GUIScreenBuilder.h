// Screen templates for the UI library's tests, built in code: a root with a canvas (1080 x 1920
// reference), a canvas group and the GUIScreen, and modules under Content(), a rectangle kept
// inside the safe area. Test support only: the game builds its screens from its own parts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"
#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/ImageModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/ProgressbarModule.h"
#include "vorn/auto_gui/modules/StagesModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/TextModule.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace VornExtensions::AutoGUI {

// Modules are listed in the screen as they are added:
//   auto prb = GUIScreenBuilder::MakeTemplate("GameplayScreenPrb", GUIScreenType::Gameplay, [](auto& b) {
//       b.Text(b.Content(), ID::GameplayMoves, "0", 64)->TMP->rectTransform()->Place({0.5f, 1}, {400, 90},
//       {0, -80}); b.Button(b.Content(), ID::GameplayRetryButton, "Retry");
//   });
//   guiSettings.AddGUIScreen(GUIScreenType::Gameplay, prb);
class GUIScreenBuilder {
public:
    using Fill = std::function<void(GUIScreenBuilder&)>;

    // A template whose root is a screen of `type`, filled by `fill`.
    static Engine::Template<GUIScreen> MakeTemplate(std::string name, GUIScreenType type, Fill fill);

    // Turns `root` into a screen of `type`: full-screen rectangle, canvas, scaler, canvas group,
    // the GUIScreen, and the safe-area content rectangle.
    GUIScreenBuilder(Engine::GameObject& root, GUIScreenType type);

    GUIScreen& Screen() const { return *screen; }
    Engine::UI::RectTransform* Root() const { return root; }
    Engine::UI::RectTransform* Content() const { return content; }

    // Adds M to an existing object, with the identifier, listed in the screen.
    template <class M>
    M* Module(Engine::GameObject& object, Modules::Identity::ID id, bool autoAwake = true) {
        M* module = object.AddComponent<M>();
        module->id = id;
        module->connection.AutoAwake = autoAwake;
        screen->AddModule(module);
        return module;
    }
    // Adds M on a new child object of `parent`.
    template <class M>
    M* Module(Engine::Transform* parent, Modules::Identity::ID id, const std::string& name,
              bool autoAwake = true) {
        return Module<M>(*Engine::UI::UiBuilder::Object(name, parent)->gameObject(), id, autoAwake);
    }

    // Ready-made widgets with their module. A module with show/hide hooks appears when bound, so a
    // widget nothing publishes stays hidden once its connection is disconnected.
    Modules::TextModule* Text(Engine::Transform* parent, Modules::Identity::ID id, const std::string& text,
                              float fontSize = -1);
    Modules::ButtonModule* Button(Engine::Transform* parent, Modules::Identity::ID id,
                                  const std::string& label,
                                  Engine::UI::ButtonStyle style = Engine::UI::ButtonStyle::Primary);
    Modules::ImageModule* Image(Engine::Transform* parent, Modules::Identity::ID id, const std::string& icon,
                                float size = 96);
    // A goal: picture, counter and a completed check.
    Modules::TargetModule* Target(Engine::Transform* parent, Modules::Identity::ID id, float size = 150);
    Modules::OnOffModule* OnOff(Engine::Transform* parent, Modules::Identity::ID id, const std::string& name);
    Modules::ProgressbarModule* Progressbar(Engine::Transform* parent, Modules::Identity::ID id);
    // `markers` stage markers in a row, each with completed / current / next looks.
    Modules::StagesModule* Stages(Engine::Transform* parent, Modules::Identity::ID id, int markers);
    // A booster button with every panel the module drives: variants, lock, price, owned count,
    // free-on-unlock, hint arrow and help panel.
    Modules::BoosterButtonModule* BoosterButton(Engine::Transform* parent, Modules::Identity::ID id,
                                                const std::string& icon);

private:
    GUIScreen* screen;
    Engine::UI::RectTransform* root;
    Engine::UI::RectTransform* content;
};

}  // namespace VornExtensions::AutoGUI
