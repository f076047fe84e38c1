// Binds the game scene's services: declares the game messages, creates every manager once, eagerly,
// as a component under "Controllers" (PlayerInput under "Input"), and binds the factories that build
// stacks, blocks, boxes and the dock from the templates of the scene's template registry.
#pragma once

#include "engine/di/Installer.h"

namespace Engine {
class PublisherSdk;
}

namespace Stackfold {

class TemplateRegistry;

class ServiceInstaller : public Engine::Installer {
public:
    ServiceInstaller(Engine::PublisherSdk* publisherSdk, TemplateRegistry* templates)
        : publisherSdk(publisherSdk), templates(templates) {}
    void InstallBindings(Engine::Container& container) override;

private:
    Engine::PublisherSdk* publisherSdk;
    TemplateRegistry* templates;
};

}  // namespace Stackfold
