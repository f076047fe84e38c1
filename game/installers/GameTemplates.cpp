// The game's own templates by name.
#include "game/installers/GameTemplates.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleImage.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/BoardTemplates.h"
#include "game/gui/ComboPrb.h"
#include "game/move/DockPrb.h"
#include "game/templates/TemplateRegistry.h"
#include "game/tutorial/TutorialHandPrb.h"
#include "vorn/auto_gui/attraction/GUIAttraction.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Attraction::GUIAttraction;

// Defines the collect effect and fills the registry from which objects are later made by name. The
// effect's root carries both the attraction component and the particle image, with a child object
// as their common target. RegisterGameTemplates has to run before a factory asks for a template.
Engine::Template<GUIAttraction> NodeCollected_UI_VFX_Prefab() {
    return {"NodeCollected_UI_VFX_Prefab", [](Engine::GameObject& root) {
                // Replaced first, so that the Target child below is parented to the rect transform
                // and not to the transform it supersedes.
                root.ReplaceTransform<Engine::UI::RectTransform>();
                auto* effect = root.AddComponent<GUIAttraction>();
                auto* burst = root.AddComponent<Engine::UI::UIParticleImage>();
                burst->playOnAwake = false;
                burst->startSize = {56.0f, 76.0f};
                burst->startSpeed = {300.0f, 700.0f};
                burst->attractDuration = 0.5f;
                Engine::UI::RectTransform* target = Engine::UI::UiBuilder::Object("Target", root.transform());
                // The particles and the effect share this one object, so moving the effect's
                // target also changes where the particles are drawn.
                burst->attractorTarget = target;
                effect->target = target;
                effect->particleImage = burst;
                return effect;
            }};
}

// A template's own name must equal the string in the assets configuration that asks for it, since
// the factories in ServiceInstaller look templates up by that string.
void RegisterGameTemplates(TemplateRegistry& registry) {
    BoardTemplates::RegisterAll(registry);
    registry.Add(DockPrb());
    registry.Add(NodeCollected_UI_VFX_Prefab());
    registry.Add(TutorialHandPrb::TutorialHandController_Prefab());
}

}  // namespace Stackfold
