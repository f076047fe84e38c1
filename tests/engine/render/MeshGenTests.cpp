// The built-in meshes: low-poly, well-formed, wound consistently, and closed where they are solids.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/render/MeshGen.h"
#include "engine/render/MeshLibrary.h"

namespace Engine {
namespace {

// Checks the geometry of the built-in meshes and the bookkeeping of the library that holds them. A
// new library already contains the built-ins, so each test makes its own and looks them up by name
// from one table. The table also says which meshes are solids, and only those must have no open
// edge. The remaining tests build meshes directly or register their own, and no state passes from
// one test to another.
struct BuiltIn {
    const char* name;
    bool closed;
};
constexpr BuiltIn BuiltIns[] = {{"RoundedBox", true}, {"Tile", false}, {"Quad", false},
                                {"Arrow", false},     {"Crate", true}, {"Slab", true}};

TEST(MeshGen, BuiltInsAreLowPolyWithValidIndicesAndUnitNormals) {
    MeshLibrary library;
    for (const auto& b : BuiltIns) {
        SCOPED_TRACE(b.name);
        const MeshId id = library.Find(b.name);
        // Ends the test before an invalid id reaches Get.
        ASSERT_NE(id, InvalidMesh);
        const MeshData& mesh = library.Get(id);
        EXPECT_GT(mesh.TriangleCount(), 0u);
        EXPECT_LT(mesh.TriangleCount(), 100u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (auto index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (const auto& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
}

TEST(MeshGen, TrianglesWindCounterClockwiseAboutTheirVertexNormals) {
    MeshLibrary library;
    for (const auto& b : BuiltIns) {
        SCOPED_TRACE(b.name);
        const MeshData& mesh = library.Get(library.Find(b.name));
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& c1 = mesh.vertices[mesh.indices[t + 1]];
            const auto& c2 = mesh.vertices[mesh.indices[t + 2]];
            // The cross product points to the side from which the corners run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Its length is twice the area, so a collapsed
            // triangle has no usable direction.
            const glm::vec3 n = glm::cross(c1.position - a.position, c2.position - a.position);
            ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << t / 3;
            // The sum is not divided by three, because only the sign of the dot product matters.
            const glm::vec3 average = a.normal + c1.normal + c2.normal;
            EXPECT_GT(glm::dot(n, average), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

TEST(MeshGen, SolidsAreClosed) {
    // Every edge of a closed mesh is used once in each direction by two triangles.
    MeshLibrary library;
    for (const auto& b : BuiltIns) {
        if (!b.closed) continue;
        SCOPED_TRACE(b.name);
        const MeshData& mesh = library.Get(library.Find(b.name));
        // Edges are keyed by vertex index, not position. Two vertices at the same place with
        // different indices would leave a gap here, so a solid's triangles must share their
        // vertices.
        std::map<std::pair<int, int>, int> edges;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            // The remainder closes the loop: triangle 0, 1, 2 gives edges 0-1, 1-2 and 2-0.
            for (int k = 0; k < 3; ++k) ++edges[{mesh.indices[t + k], mesh.indices[t + (k + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            // A second use in the same direction means a flipped neighbour or a third triangle on
            // the edge.
            EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " repeated";
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first << "-" << edge.second << " is open";
        }
    }
}

TEST(MeshGen, RoundedBoxFillsItsSizeAndKeepsFaceNormalsOnFlatFaces) {
    const MeshData box = MeshGen::RoundedBox({2.0f, 0.5f, 1.0f}, 0.1f);
    EXPECT_EQ(box.BoundsMin(), glm::vec3(-1.0f, -0.25f, -0.5f));
    EXPECT_EQ(box.BoundsMax(), glm::vec3(1.0f, 0.25f, 0.5f));
    EXPECT_EQ(box.vertices.size(), 24u);
    // The count fits two triangles for each of 6 faces and 12 edges, and one for each of 8
    // corners: 12 + 24 + 8 = 44.
    EXPECT_EQ(box.TriangleCount(), 44u);
    for (const auto& v : box.vertices) {
        // Each vertex lies on the face its normal names.
        const glm::vec3 onFace = v.position * v.normal;
        // For the normal (-1, 0, 0) a vertex at x = -1 gives 1, the box's half width, so the check
        // works for both signs.
        EXPECT_NEAR(onFace.x + onFace.y + onFace.z, glm::dot(glm::abs(v.normal), box.BoundsMax()), 1e-5f);
    }
}

TEST(MeshLibrary, RegisteringANameAgainReplacesTheMeshAndBumpsItsRevision) {
    MeshLibrary library;
    // Taken first because the library does not start empty.
    const std::size_t before = library.Count();
    const MeshId id = library.Register("Custom", MeshGen::Quad());
    EXPECT_EQ(library.Count(), before + 1);
    EXPECT_EQ(library.Revision(id), 0u);
    // The id stays the same, so a holder of it gets the new mesh and can tell the change by the
    // revision.
    EXPECT_EQ(library.Register("Custom", MeshGen::Arrow()), id);
    EXPECT_EQ(library.Revision(id), 1u);
    EXPECT_EQ(library.Get(id).vertices.size(), MeshGen::Arrow().vertices.size());
    EXPECT_EQ(library.Find("NoSuchMesh"), InvalidMesh);
}

TEST(MeshLibrary, RejectsIndicesPastTheVertices) {
    MeshLibrary library;
    MeshData broken = MeshGen::Quad();
    broken.indices.push_back(99);
    EXPECT_THROW(library.Register("Broken", broken), std::invalid_argument);
    // A rejected mesh must not leave its name behind.
    EXPECT_EQ(library.Find("Broken"), InvalidMesh);
}

}  // namespace
}  // namespace Engine
