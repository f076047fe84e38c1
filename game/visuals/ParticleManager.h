// Holds the assets configuration for the scene's effects; the service installer creates it with the
// other managers. It has no behaviour of its own yet.
#pragma once

#include "engine/core/Component.h"

namespace Stackfold {

class AssetsConfiguration;

class ParticleManager : public Engine::Component {
public:
    void DependencyInjection(AssetsConfiguration* assets) { assetsConfiguration = assets; }

private:
    AssetsConfiguration* assetsConfiguration = nullptr;
};

}  // namespace Stackfold
