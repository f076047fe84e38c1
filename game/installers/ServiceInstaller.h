// Binds the game scene's services: declares the game messages, creates every manager once, eagerly,
// as a component under "Controllers" (PlayerInput under "Input"), and binds the factories that build
// stacks, blocks, boxes and the dock from their templates.
#pragma once

#include "engine/di/Installer.h"

namespace Engine {
class PublisherSdk;
}

namespace Stackfold {

class ServiceInstaller : public Engine::Installer {
public:
    explicit ServiceInstaller(Engine::PublisherSdk* publisherSdk) : publisherSdk(publisherSdk) {}
    void InstallBindings(Engine::Container& container) override;

private:
    Engine::PublisherSdk* publisherSdk;
};

}  // namespace Stackfold
