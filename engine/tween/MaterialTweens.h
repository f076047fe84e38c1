// Colour and fade tweens of a material, for blocks that flash and hands that fade. The tween stops
// silently once the material is gone; it animates the material itself, so tween a per-instance copy
// (MeshRenderer::material()) to leave the shared one alone.
#pragma once

#include <string>

#include "engine/render/scene/Material.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {

// "_Color", "_ShadowColor" or any named colour property of the material.
inline Tween Color(const MaterialPtr& material, const std::string& property, const glm::vec4& to,
                   float duration) {
    Material* m = material.get();
    if (!m) return Tween();
    return Color(
        Ref<Object>(m), [m, property] { return m->GetColor(property); },
        [m, property](glm::vec4 c) { m->SetColor(property, c); }, to, duration);
}

inline Tween Color(const MaterialPtr& material, const glm::vec4& to, float duration) {
    return Color(material, "_Color", to, duration);
}

// The alpha of the main colour.
inline Tween Fade(const MaterialPtr& material, float to, float duration) {
    Material* m = material.get();
    if (!m) return Tween();
    return Fade(
        Ref<Object>(m), [m] { return m->color.a; }, [m](float a) { m->color.a = a; }, to, duration);
}

}  // namespace Engine::Tweens
