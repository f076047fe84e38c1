// A unit of composition: binds what one part of the game needs (configuration, services, UI library).
// Scenes run their installers on one Container, then call Container::Initialize().
#pragma once

namespace Engine {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Engine
