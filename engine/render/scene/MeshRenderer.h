// Draws a mesh from the MeshLibrary with its transform and material. `sharedMaterial` may be used
// by many renderers; `material()` gives this renderer its own copy on first use.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/scene/Material.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const std::string& meshName, MaterialPtr materialToShare);

    MeshId mesh = InvalidMesh;
    MaterialPtr sharedMaterial = std::make_shared<Material>();
    float alpha = 1;
    glm::mat4 meshOffset{1.0f};  // local placement of the mesh inside the object (size, centre)

    void SetMesh(const std::string& meshName);
    Material* material();  // per-instance copy, made on first call
    MeshDrawItem DrawItem() const;

private:
    const Material* ownedCopy = nullptr;  // the copy material() made, while it is still in use
};

}  // namespace Engine
