// Builds the built-in meshes. Triangles are wound counter-clockwise about their outward normal; the
// winding is fixed up from the geometry, so each builder only lists which vertices form a triangle.
#include "engine/render/MeshGen.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {

// Measures mesh bounds and builds the shapes as vertex and index lists. A builder stores its
// vertices first and then names them in triples, because AddTriangle reads the stored positions to
// choose the winding. The box goes through AddConvexTriangle, which takes the outward direction
// from the triangle itself, while the flat shapes pass the way they face. Crate is RoundedBox with
// another pattern.
glm::vec3 MeshData::BoundsMin() const {
    glm::vec3 m(0.0f);
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies wholly to
    // one side of it; an empty mesh reports zero.
    if (!vertices.empty()) m = vertices.front().position;
    for (const auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 MeshData::BoundsMax() const {
    glm::vec3 m(0.0f);
    if (!vertices.empty()) m = vertices.front().position;
    for (const auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

namespace MeshGen {
namespace {

// Adds triangle (i, j, k) wound counter-clockwise about `outward`.
void AddTriangle(MeshData& mesh, std::uint16_t i, std::uint16_t j, std::uint16_t k, glm::vec3 outward) {
    const glm::vec3 a = mesh.vertices[i].position;
    const glm::vec3 n = glm::cross(mesh.vertices[j].position - a, mesh.vertices[k].position - a);
    // The cross product points to the side from which i, j, k run counter-clockwise, so exchanging
    // two indices turns the triangle over. A zero dot product leaves the given order.
    if (glm::dot(n, outward) < 0.0f) std::swap(j, k);
    mesh.indices.insert(mesh.indices.end(), {i, j, k});
}

glm::vec3 Centroid(const MeshData& mesh, std::uint16_t i, std::uint16_t j, std::uint16_t k) {
    return (mesh.vertices[i].position + mesh.vertices[j].position + mesh.vertices[k].position) / 3.0f;
}

// For a convex mesh around the origin, a triangle's centroid points outward.
void AddConvexTriangle(MeshData& mesh, std::uint16_t i, std::uint16_t j, std::uint16_t k) {
    // This does not suit a flat mesh through the origin: its centroids lie in its own plane, so
    // the dot product is zero and no winding is corrected.
    AddTriangle(mesh, i, j, k, Centroid(mesh, i, j, k));
}

}  // namespace

MeshData RoundedBox(glm::vec3 size, float radius, MeshPattern pattern) {
    const glm::vec3 h = glm::max(size * 0.5f, glm::vec3(1e-4f));
    // The upper limit leaves each face some area between its chamfers. For size (1, 0.25, 1) and
    // radius 0.11 the limit is 0.125 * 0.99 = 0.12375, so 0.11 stands and inner is (0.39, 0.015,
    // 0.39).
    const float r = std::clamp(radius, 1e-4f, std::min({h.x, h.y, h.z}) * 0.99f);
    const glm::vec3 inner = h - glm::vec3(r);

    MeshData mesh;
    mesh.vertices.resize(24);
    // Face f = axis * 2 + (positive side); four vertices per face, at the corners of the inset face.
    auto faceIndex = [](int axis, int sign) { return axis * 2 + (sign > 0 ? 1 : 0); };
    // The edge and corner loops find existing vertices through this same formula. Axis 1, sign 1,
    // corner (1, 1, -1) is face 3 with t1 = z and t2 = x, giving 3 * 4 + 0 + 1 = 13.
    auto vertexIndex = [&](int axis, int sign, glm::ivec3 corner) {
        const int t1 = (axis + 1) % 3, t2 = (axis + 2) % 3;
        return static_cast<std::uint16_t>(faceIndex(axis, sign) * 4 + (corner[t1] > 0 ? 2 : 0) +
                                          (corner[t2] > 0 ? 1 : 0));
    };
    // Side faces paint their boards horizontally: u runs around the box, v down from the top.
    const int uAxisOf[3] = {2, 0, 0};
    const int vAxisOf[3] = {1, 2, 1};
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {-1, 1}) {
            for (int c1 : {-1, 1}) {
                for (int c2 : {-1, 1}) {
                    glm::ivec3 corner(0);
                    corner[(axis + 1) % 3] = c1;
                    corner[(axis + 2) % 3] = c2;
                    corner[axis] = sign;
                    MeshVertex& v = mesh.vertices[vertexIndex(axis, sign, corner)];
                    // A vertex sits at full extent on its face's axis and is pulled in by r on the
                    // other two. A unit cube with r = 0.15 has one at (0.5, 0.35, 0.35).
                    for (int k = 0; k < 3; ++k)
                        v.position[k] = k == axis ? sign * h[k] : corner[k] * inner[k];
                    v.normal = glm::vec3(0.0f);
                    v.normal[axis] = static_cast<float>(sign);
                    const int ua = uAxisOf[axis], va = vAxisOf[axis];
                    // Corner signs map to 0 or 1, with v reversed so that the top of a side face
                    // (y = 1) gets 0.
                    v.uv = {corner[ua] * 0.5f + 0.5f, 0.5f - corner[va] * 0.5f};
                    v.pattern = static_cast<float>(pattern);
                }
            }
        }
    }
    // Faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {-1, 1}) {
            const int f = faceIndex(axis, sign) * 4;
            auto id = [&](int k) { return static_cast<std::uint16_t>(f + k); };
            // Corners 0 (-,-), 1 (-,+), 2 (+,-), 3 (+,+) in the face's tangent axes.
            AddConvexTriangle(mesh, id(0), id(2), id(3));
            // Both triangles use the diagonal from 0 to 3, so together they cover the rectangle
            // once.
            AddConvexTriangle(mesh, id(0), id(3), id(1));
        }
    }
    // Edge chamfers between face (a, sa) and face (b, sb), running along the third axis c.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            // The axis numbers add up to 3, so the remainder is the unused one: a = 0, b = 2
            // leaves c = 1.
            const int c = 3 - a - b;
            for (int sa : {-1, 1}) {
                for (int sb : {-1, 1}) {
                    glm::ivec3 lo(0), hi(0);
                    lo[a] = hi[a] = sa;
                    lo[b] = hi[b] = sb;
                    lo[c] = -1;
                    hi[c] = 1;
                    const auto a0 = vertexIndex(a, sa, lo), a1 = vertexIndex(a, sa, hi);
                    const auto b0 = vertexIndex(b, sb, lo), b1 = vertexIndex(b, sb, hi);
                    AddConvexTriangle(mesh, a0, a1, b1);
                    AddConvexTriangle(mesh, a0, b1, b0);
                }
            }
        }
    }
    // Corner triangles.
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            for (int sz : {-1, 1}) {
                const glm::ivec3 corner(sx, sy, sz);
                // Each corner joins one vertex from each of three faces, so no vertex is added.
                // The total is 12 face, 24 edge and 8 corner triangles.
                AddConvexTriangle(mesh, vertexIndex(0, sx, corner), vertexIndex(1, sy, corner),
                                  vertexIndex(2, sz, corner));
            }
        }
    }
    return mesh;
}

MeshData Tile(float size, float cornerRadius, int cornerSegments) {
    const float h = size * 0.5f;
    const float r = std::clamp(cornerRadius * size, 0.0f, h);
    const int segments = std::max(1, cornerSegments);
    MeshData mesh;
    auto addVertex = [&](float x, float z) {
        MeshVertex v;
        v.position = {x, 0.0f, z};
        v.normal = {0.0f, 1.0f, 0.0f};
        v.uv = {x / size + 0.5f, z / size + 0.5f};
        v.pattern = static_cast<float>(MeshPattern::TileInset);
        mesh.vertices.push_back(v);
    };
    // The centre must be vertex 0, since the fan below starts every triangle there and counts the
    // rim from 1.
    addVertex(0.0f, 0.0f);
    const float pi = 3.14159265358979f;
    const glm::vec2 centres[4] = {{h - r, h - r}, {-(h - r), h - r}, {-(h - r), -(h - r)}, {h - r, -(h - r)}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, and the straight sides arise between one arc's last
        // point and the next arc's first. Four segments give 4 * 5 = 20 rim vertices.
        for (int s = 0; s <= segments; ++s) {
            const float angle = (corner + static_cast<float>(s) / segments) * pi * 0.5f;
            addVertex(centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle));
        }
    }
    const auto ring = static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    for (std::uint16_t i = 0; i < ring; ++i) {
        // The remainder closes the rim: with ring = 20, i = 19 gives 1 + 20 % 20 = 1.
        const auto j = static_cast<std::uint16_t>(1 + (i + 1) % ring);
        AddTriangle(mesh, 0, static_cast<std::uint16_t>(1 + i), j, {0.0f, 1.0f, 0.0f});
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    const glm::vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (const auto& c : corners) {
        MeshVertex v;
        v.position = {c.x, c.y, 0.0f};
        v.normal = {0.0f, 0.0f, -1.0f};
        v.uv = {c.x + 0.5f, 0.5f - c.y};
        mesh.vertices.push_back(v);
    }
    // The corners go round the square in order, so two triangles from corner 0 fill it.
    AddTriangle(mesh, 0, 1, 2, {0.0f, 0.0f, -1.0f});
    AddTriangle(mesh, 0, 2, 3, {0.0f, 0.0f, -1.0f});
    return mesh;
}

MeshData Arrow() {
    MeshData mesh;
    // Shaft from the tail to the head's base, then the head.
    const glm::vec2 points[7] = {{-0.14f, -0.5f}, {0.14f, -0.5f}, {0.14f, 0.05f}, {-0.14f, 0.05f},
                                 {-0.4f, 0.05f},  {0.4f, 0.05f},  {0.0f, 0.5f}};
    for (const auto& p : points) {
        MeshVertex v;
        v.position = {p.x, 0.0f, p.y};
        v.normal = {0.0f, 1.0f, 0.0f};
        v.uv = {p.x + 0.5f, 0.5f - p.y};
        mesh.vertices.push_back(v);
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The head has its own three vertices and meets the shaft at z = 0.05. The points as listed
    // would face down, so AddTriangle swaps two indices in each triangle.
    AddTriangle(mesh, 0, 1, 2, up);
    AddTriangle(mesh, 0, 2, 3, up);
    AddTriangle(mesh, 4, 5, 6, up);
    return mesh;
}

MeshData Crate(glm::vec3 size, float radius) {
    return RoundedBox(size, radius, MeshPattern::Planks);
}

}  // namespace MeshGen
}  // namespace Engine
