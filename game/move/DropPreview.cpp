// Ghost outlines: a flat rounded-square ring per landing place, kept and reused across drags.
#include "game/move/DropPreview.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Stackfold {

namespace {

// Shows flat rings where blocks would land, drawn from a pool of renderers that grows and is not
// trimmed. Awake registers the one mesh they share, Show places and activates the first renderers
// of the pool, and ShownLandings reads the places back from them. The count in shown ties these
// together: outlines below it are active, the rest are inactive, and Show alone changes it.
constexpr float OuterHalf = 0.46f;
constexpr float RingWidth = 0.09f;
constexpr float CornerRadius = 0.14f;
constexpr int CornerSegments = 4;
// The house accent, so the ring stands out on the pale tiles and on every block colour.
const Engine::Rgba OutlineColor{0.45f, 0.33f, 0.95f, 0.9f};
const Engine::Rgba OutlineShadow{0.3f, 0.2f, 0.75f, 0.9f};

// A band between two rounded squares, lying flat and facing up.
Engine::MeshData OutlineRing() {
    // Vertices are stored in pairs, outer at even and inner at odd indices: 4 corners of 5 steps
    // give 20 pairs, 40 vertices.
    Engine::MeshData mesh;
    const float pi = 3.14159265358979f;
    const float inner = OuterHalf - RingWidth;
    const glm::vec2 corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= CornerSegments; ++s) {
            // Each corner sweeps a quarter turn: corner 1 at step 2 gives 1.5 * 90 = 135 degrees,
            // towards its centre at (-1, 1). Neighbouring corners share an end angle but not a
            // centre, which leaves the straight side between them.
            const float angle =
                (static_cast<float>(corner) + static_cast<float>(s) / CornerSegments) * pi * 0.5f;
            const glm::vec2 direction(std::cos(angle), std::sin(angle));
            for (float half : {OuterHalf, inner}) {
                // The radius shrinks with the square, from 0.14 to about 0.113 at the inner half
                // of 0.37, so the inner edge is a scaled copy of the outer.
                const float radius = CornerRadius * half / OuterHalf;
                const glm::vec2 p = corners[corner] * (half - radius) + direction * radius;
                Engine::MeshVertex v;
                v.position = {p.x, 0.0f, p.y};
                v.uv = {p.x + 0.5f, p.y + 0.5f};
                mesh.vertices.push_back(v);
            }
        }
    const auto ring = static_cast<std::uint16_t>(mesh.vertices.size() / 2);
    for (std::uint16_t i = 0; i < ring; ++i) {
        // The modulo joins the last pair, 19, back to pair 0 and closes the ring.
        const auto j = static_cast<std::uint16_t>((i + 1) % ring);
        const std::uint16_t outerI = 2 * i, innerI = 2 * i + 1, outerJ = 2 * j, innerJ = 2 * j + 1;
        // Counter-clockwise seen from above.
        mesh.indices.insert(mesh.indices.end(), {outerI, innerJ, outerJ, outerI, innerI, innerJ});
    }
    return mesh;
}

}  // namespace

void DropPreview::Awake() {
    Engine::MeshLibrary& meshes = Engine::MeshLibrary::Current();
    // The library is shared, so a later preview finds the mesh already there and reuses it.
    if (meshes.Find(OutlineMesh) == Engine::InvalidMesh) meshes.Register(OutlineMesh, OutlineRing());
}

Engine::MeshRenderer* DropPreview::Outline(size_t index) {
    while (outlines.size() <= index) {
        Engine::GameObject* object = Engine::World::Current().CreateGameObject(
            "Outline " + std::to_string(outlines.size()), transform());
        auto material = std::make_shared<Engine::Material>(OutlineColor);
        material->shadowColor = OutlineShadow;
        outlines.push_back(object->AddComponent<Engine::MeshRenderer>(OutlineMesh, material));
        // New outlines start inactive; Show turns on the ones it has placed.
        object->SetActive(false);
    }
    return outlines[index];
}

void DropPreview::Show(const std::vector<glm::vec3>& landings) {
    for (size_t i = 0; i < landings.size(); ++i) {
        Engine::MeshRenderer* outline = Outline(i);
        outline->transform()->SetPosition(landings[i] + glm::vec3(0.0f, Lift, 0.0f));
        outline->gameObject()->SetActive(true);
    }
    // Hides what the previous call showed beyond this one: after three landings, a call with one
    // hides outlines 1 and 2. An empty list hides them all.
    for (size_t i = landings.size(); i < shown; ++i) outlines[i]->gameObject()->SetActive(false);
    shown = landings.size();
}

void DropPreview::Hide() {
    Show({});
}

// Takes the lift off again, so the points match those given to Show apart from float rounding.
std::vector<glm::vec3> DropPreview::ShownLandings() const {
    std::vector<glm::vec3> landings;
    for (size_t i = 0; i < shown; ++i)
        landings.push_back(outlines[i]->transform()->position() - glm::vec3(0.0f, Lift, 0.0f));
    return landings;
}

}  // namespace Stackfold
