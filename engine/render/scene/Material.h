// A material: the main colour, a second "shadow" colour, an optional texture and named colour
// properties. Renderers share one material or own a per-instance copy (MeshRenderer::material()).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Material : public Object {
public:
    Material() = default;
    explicit Material(Rgba mainColor) : color(mainColor) {}

    Rgba color{1.0f};
    Rgba shadowColor{0.0f};  // alpha 0: derived from the main colour
    Sprite texture;          // NoTexture: colour only
    std::string name;

    // "_Color" and "_ShadowColor" address the two colours; other names are free properties.
    Rgba GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Rgba value);
    std::shared_ptr<Material> Clone() const;

private:
    std::map<std::string, Rgba> extraColors;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
