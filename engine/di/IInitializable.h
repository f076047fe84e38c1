// Implemented by a container-created single that needs a start-up step once every binding exists
// (subscribing to the bus, first reads); the container calls Initialize() from its own Initialize().
#pragma once

namespace Engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Engine
