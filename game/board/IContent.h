// Something that stands on a board node and carries a colour: blocks implement it, and board code
// that only needs a position and a colour talks to this instead of the block's scene parts.
#pragma once

#include <glm/vec3.hpp>

#include "configuration/vocabulary/MatColor.h"

namespace Stackfold {

class IContent {
public:
    virtual ~IContent() = default;

    virtual glm::vec3 GetPosition() const = 0;
    virtual void SetPosition(const glm::vec3& position) = 0;
    virtual MatColor GetMatColor() const = 0;
    virtual void SetMatColor(MatColor matColor) = 0;
};

}  // namespace Stackfold
