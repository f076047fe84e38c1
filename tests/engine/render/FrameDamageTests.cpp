// Which part of the picture a new frame changes: nothing for the same frame, the old and the new
// place of a moved item, the whole picture for what cannot be bounded.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/FrameDamage.h"

namespace Engine {
namespace {

// Gives every mesh id the same box, one unit wide and centred on the origin, so the tests need no
// mesh library and a mesh's place in the picture follows from its model matrix and the camera
// alone.
FrameDamage::MeshBounds UnitCube() {
    return [](MeshId) { return std::pair(glm::vec3(-0.5f), glm::vec3(0.5f)); };
}

// Builds a new but equal frame on each call, so a test can change one copy and compare it with an
// untouched one. The order of the two UI commands matters: tests reach them with std::get as a
// rectangle at index 0 and a text at index 1, and the wrong type there would throw.
RenderFrame Scene() {
    RenderFrame frame;
    frame.camera.viewportSize = {540, 960};
    frame.camera.view = glm::lookAt(glm::vec3(0, 10, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    frame.camera.projection = glm::perspective(glm::radians(40.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    MeshDrawItem mesh;
    mesh.mesh = 0;
    frame.meshes.push_back(mesh);
    UiLayer layer;
    UiRect rect;
    rect.rect = {100, 200, 50, 40};
    layer.commands.push_back(rect);
    layer.commands.push_back(UiText::Plain({10, 10, 200, 40}, "Level 2", 32, Rgba(1)));
    frame.uiLayers.push_back(layer);
    return frame;
}

// Shared edges count as covered, so a damage rectangle that fits exactly passes as well as one
// with a margin.
bool Covers(const PixelRect& outer, const PixelRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Right() >= inner.Right() &&
           outer.Bottom() >= inner.Bottom();
}

TEST(FrameDamage, TheSameFrameChangesNothing) {
    EXPECT_TRUE(FrameDamage::Between(Scene(), Scene(), UnitCube()).Nothing());
}

TEST(FrameDamage, AMovedUiRectChangesItsOldAndNewPlaceOnly) {
    RenderFrame after = Scene();
    // The rectangle was at y 200 to 240 and is now at 260 to 300, so the union of both places is
    // {100, 200, 50, 100}. That is 5,000 pixels, and the area limit of 10,368 below leaves room
    // for a margin.
    std::get<UiRect>(after.uiLayers[0].commands[0]).rect.y = 260;
    const FrameDamage damage = FrameDamage::Between(Scene(), after, UnitCube());
    ASSERT_FALSE(damage.whole);
    EXPECT_TRUE(Covers(damage.rect, {100, 200, 50, 100})) << damage.rect.x << "," << damage.rect.y;
    EXPECT_LT(damage.rect.width * damage.rect.height, 540 * 960 / 50) << "a small part of the frame";
}

TEST(FrameDamage, AMovedMeshChangesWhereItIsProjected) {
    RenderFrame after = Scene();
    after.meshes[0].model = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));
    const FrameDamage damage = FrameDamage::Between(Scene(), after, UnitCube());
    ASSERT_FALSE(damage.whole);
    for (glm::vec3 centre : {glm::vec3(0), glm::vec3(1, 0, 0)}) {
        // Projects the centre by hand: dividing by w gives -1 to 1, which is scaled to pixels,
        // with y flipped because rows count from the top. The origin, at which the camera looks,
        // lands on (270, 480), and x = 1 about 93 pixels to its right.
        const glm::vec4 clip = after.camera.projection * after.camera.view * glm::vec4(centre, 1);
        const glm::vec2 pixel((clip.x / clip.w * 0.5f + 0.5f) * 540, (0.5f - clip.y / clip.w * 0.5f) * 960);
        EXPECT_TRUE(damage.rect.Contains(pixel)) << centre.x;
    }
}

TEST(FrameDamage, AMovedWorldTextChangesAroundItsOldAndNewPlaceOnly) {
    // The label is the sole difference between two frames made here, so all damage found comes
    // from it.
    auto withLabel = [](glm::vec3 at) {
        RenderFrame frame = Scene();
        WorldTextItem label;
        label.transform = glm::translate(glm::mat4(1.0f), at);
        label.text = "12";
        label.size = 0.4f;
        frame.texts = {label};
        return frame;
    };
    const FrameDamage damage = FrameDamage::Between(withLabel({0, 0, 0}), withLabel({1, 0, 0}), UnitCube());
    ASSERT_FALSE(damage.whole);
    const RenderFrame frame = Scene();
    for (glm::vec3 centre : {glm::vec3(0), glm::vec3(1, 0, 0)}) {
        const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(centre, 1);
        const glm::vec2 pixel((clip.x / clip.w * 0.5f + 0.5f) * 540, (0.5f - clip.y / clip.w * 0.5f) * 960);
        EXPECT_TRUE(damage.rect.Contains(pixel)) << centre.x;
    }
    EXPECT_LT(damage.rect.width * damage.rect.height, 540 * 960 / 8) << "a small part of the frame";
}

// A mesh that appears or goes (a drop's preview) changes where it is, wherever it is in the list.
TEST(FrameDamage, AMeshMoreOrFewerChangesWhereItIsOnly) {
    // Placed about 140 pixels to the right of Scene's own mesh, so the two can be told apart on
    // screen.
    MeshDrawItem far;
    far.mesh = 0;
    far.model = glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0, 0));
    RenderFrame one = Scene(), two = Scene();
    two.meshes.push_back(far);
    RenderFrame inFront = Scene();
    // Inserting at the front shifts Scene's mesh from index 0 to 1, though nothing about that mesh
    // has changed.
    inFront.meshes.insert(inFront.meshes.begin(), far);
    const glm::vec4 clip = one.camera.projection * one.camera.view * glm::vec4(1.5f, 0, 0, 1);
    const glm::vec2 pixel((clip.x / clip.w * 0.5f + 0.5f) * 540, (0.5f - clip.y / clip.w * 0.5f) * 960);
    // Both list positions are tried in both directions, once as a mesh that appears and once as
    // one that goes.
    const std::pair<const RenderFrame*, const RenderFrame*> cases[] = {
        {&one, &two}, {&two, &one}, {&one, &inFront}, {&inFront, &one}};
    for (const auto& [before, after] : cases) {
        const FrameDamage damage = FrameDamage::Between(*before, *after, UnitCube());
        ASSERT_FALSE(damage.whole);
        EXPECT_TRUE(damage.rect.Contains(pixel)) << "where the added mesh is";
        EXPECT_LT(damage.rect.width * damage.rect.height, 540 * 960 / 4);
    }
    EXPECT_TRUE(FrameDamage::Between(one, one, UnitCube()).Nothing());
}

TEST(FrameDamage, WhatCannotBeBoundedChangesTheWholeFrame) {
    struct Case {
        const char* what;
        void (*change)(RenderFrame&);
    };
    // Each change is applied to a fresh Scene, so one case cannot cause another's result. An added
    // UI command counts as a whole change, unlike an added mesh, which the test above expects to
    // be bounded.
    const Case cases[] = {
        {"camera", [](RenderFrame& f) { f.camera.view = glm::mat4(1.0f); }},
        {"clear colour", [](RenderFrame& f) { f.camera.clearColor = Rgba(0, 0, 0, 1); }},
        {"light", [](RenderFrame& f) { f.light.intensity = 0.9f; }},
        {"one UI command more", [](RenderFrame& f) { f.uiLayers[0].commands.push_back(UiRect{}); }},
        {"layer alpha", [](RenderFrame& f) { f.uiLayers[0].alpha = 0.5f; }},
        {"particles", [](RenderFrame& f) { f.particles.push_back({}); }},
    };
    for (const Case& c : cases) {
        RenderFrame after = Scene();
        c.change(after);
        EXPECT_TRUE(FrameDamage::Between(Scene(), after, UnitCube()).whole) << c.what;
    }
}

TEST(FrameDamage, ChangedTextCoversLinesThatOverflowItsBox) {
    RenderFrame after = Scene();
    auto& text = std::get<UiText>(after.uiLayers[0].commands[1]);
    text.runs[0].text = "Level 3";
    // Wrapping is turned off in both frames, which leaves the text itself as the difference. The
    // box spans x 10 to 210, yet the damage must reach from 0 to 540.
    text.wrap = false;
    RenderFrame before = Scene();
    std::get<UiText>(before.uiLayers[0].commands[1]).wrap = false;
    const FrameDamage damage = FrameDamage::Between(before, after, UnitCube());
    ASSERT_FALSE(damage.whole);
    EXPECT_EQ(damage.rect.x, 0.0f) << "an unwrapped line may run across the frame";
    EXPECT_EQ(damage.rect.width, 540.0f);
}

}  // namespace
}  // namespace Engine
