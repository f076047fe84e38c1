// The rotation freeze: remember on enable, restore every frame.
#include "utility/FreeRotateHandle.h"

#include "engine/core/Transform.h"

namespace Utility {

void FreeRotateHandle::OnEnable() {
    rot = transform()->rotation();
}

void FreeRotateHandle::Update() {
    transform()->SetRotation(rot);
}

}  // namespace Utility
