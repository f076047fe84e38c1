// Marks widgets that an ad overlay would hide or make unclickable. It has no behaviour of its own;
// tools and scenes read its flags.
#pragma once

#include "engine/core/Component.h"
#include "vorn/auto_gui/extensions/IInjectable.h"

namespace VornExtensions::AutoGUI::Settings {
class GUIAPIConfigurator;
}

class Vorn_HideForAds : public Engine::Component, public VornExtensions::AutoGUI::Extensions::IInjectable {
public:
    bool MakeInvisible = true;
    bool MakeUnclickable = true;

    void DependencyInjection(VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* configurator) {
        guiAPIConfigurator = configurator;
    }
    void InjectDependencies(Engine::Container& container) override;

protected:
    void Start() override {}

private:
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* guiAPIConfigurator = nullptr;
};
