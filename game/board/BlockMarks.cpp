// The mark meshes.
#include "game/board/BlockMarks.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/MeshLibrary.h"

namespace Stackfold::BlockMarks {

namespace {

constexpr float Pi = 3.14159265f;

// Points on a circle in the XZ plane, starting towards +z.
std::vector<glm::vec2> Ring(int corners, float radius, float startDegrees = 90.0f) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < corners; ++i) {
        // Corners are spaced evenly from the start angle. Four corners from 45 degrees lie at 45,
        // 135, 225 and 315, a square with sides along the axes; from 90 degrees they make a
        // diamond.
        const float a =
            (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * Pi / 180.0f;
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

std::vector<glm::vec2> Star(float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones notches, 36 degrees apart, which makes five tips with
        // the first towards +z.
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * Pi / 180.0f;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

}  // namespace

Engine::MeshData FlatShape(const std::vector<glm::vec2>& outline) {
    Engine::MeshData mesh;
    auto vertex = [](glm::vec2 p) {
        Engine::MeshVertex v;
        v.position = glm::vec3(p.x, 0.0f, p.y);
        v.normal = glm::vec3(0, 1, 0);
        // The centre maps to (0.5, 0.5), and one world unit spans the whole texture.
        v.uv = p + glm::vec2(0.5f);
        return v;
    };
    mesh.vertices.push_back(vertex(glm::vec2(0)));
    for (glm::vec2 p : outline) mesh.vertices.push_back(vertex(p));
    // Indices are 16 bits wide, so the outline can hold at most 65535 points. An empty one gives
    // just the centre vertex and no triangles.
    const auto n = static_cast<std::uint16_t>(outline.size());
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint16_t a = static_cast<std::uint16_t>(1 + i);
        // The modulo closes the fan: with three points, the last triangle joins point 3 back to
        // point 1.
        const std::uint16_t b = static_cast<std::uint16_t>(1 + (i + 1) % n);
        // Counter-clockwise seen from above (+y): the triangle's normal must point up.
        const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position;
        // The centre is the origin, so both positions serve as edge vectors. Going from (0, 0, 1)
        // to (-1, 0, 0) the cross product's y is -1, so the two are swapped; outlines may
        // therefore run either way round.
        const bool up = glm::cross(pa, pb).y > 0;
        mesh.indices.insert(mesh.indices.end(), {0, up ? a : b, up ? b : a});
    }
    return mesh;
}

void RegisterMeshes() {
    auto& library = Engine::MeshLibrary::Current();
    // The circle answers for all five, which are registered together. Asking the library instead
    // of keeping a flag lets a different current library receive its own set.
    if (library.Find("Mark_Circle") != Engine::InvalidMesh) return;
    const float r = Size * 0.5f;
    library.Register("Mark_Circle", FlatShape(Ring(14, r)));
    library.Register("Mark_Triangle", FlatShape(Ring(3, r * 1.15f)));
    library.Register("Mark_Square", FlatShape(Ring(4, r * 1.2f, 45.0f)));
    library.Register("Mark_Star", FlatShape(Star(r * 1.2f, r * 0.5f)));
    library.Register("Mark_Diamond", FlatShape(Ring(4, r * 1.15f)));
}

std::string MeshFor(MatColor color) {
    RegisterMeshes();
    switch (color) {
        case MatColor::Blue:
            return "Mark_Circle";
        case MatColor::Green:
            return "Mark_Triangle";
        case MatColor::Red:
            return "Mark_Square";
        case MatColor::Yellow:
            return "Mark_Star";
        case MatColor::Purple:
            return "Mark_Diamond";
        default:
            return {};
    }
}

}  // namespace Stackfold::BlockMarks
