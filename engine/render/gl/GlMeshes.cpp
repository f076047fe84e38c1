// Mesh upload and instanced drawing.
#include "engine/render/gl/GlMeshes.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/GlDrawMath.h"
#include "engine/render/gl/GlTextures.h"

namespace Engine {

// Keeps GPU copies of library meshes and draws a frame's mesh items with instancing. Start comes
// first; then, for each frame, Prepare sorts the items and fills the instance buffer, and
// DrawOpaque and DrawTransparent draw from it. The index lists point into frame.meshes, so the
// draw calls need the same unchanged frame that Prepare saw. Meshes are uploaded on first use by
// MeshFor, and the draws go through DrawRange. The GL context must be current throughout,
// including here, where the buffers, vertex arrays and the program are deleted.
GlMeshes::~GlMeshes() {
    for (auto& m : gpuMeshes) Destroy(m);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteProgram(program);
}

// Takes over the program, which the destructor deletes, but only borrows the library, textures and
// stats; they must stay alive as long as this object draws.
void GlMeshes::Start(GLuint linkedProgram, const MeshLibrary& meshLibrary, const GlTextureSet& textureSet,
                     RendererStats& rendererStats) {
    program = linkedProgram;
    library = &meshLibrary;
    textures = &textureSet;
    stats = &rendererStats;
    viewProjection = glGetUniformLocation(program, "uViewProjection");
    meshHeight = glGetUniformLocation(program, "uMeshHeight");
    lightDirection = glGetUniformLocation(program, "uLightDirection");
    lightColor = glGetUniformLocation(program, "uLightColor");
    lightIntensity = glGetUniformLocation(program, "uLightIntensity");
    ambient = glGetUniformLocation(program, "uAmbient");
    wrap = glGetUniformLocation(program, "uWrap");
    viewDirection = glGetUniformLocation(program, "uViewDirection");
    useTexture = glGetUniformLocation(program, "uUseTexture");
    glUseProgram(program);
    // A sampler's unit is stored in the program, so setting it once is enough, but glUniform1i
    // needs the program to be current.
    glUniform1i(glGetUniformLocation(program, "uTexture"), UnitMesh);
    glUseProgram(0);
    glGenBuffers(1, &instanceBuffer);
}

// GL ignores the name 0 when deleting, so this also works on an entry that was never uploaded. The
// reset clears the uploaded flag and the names, which keeps a second call from deleting them
// again.
void GlMeshes::Destroy(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

// Returns the uploaded mesh, building it again when the library's revision has changed, or null
// for an unknown id. Use the pointer at once: a later call with a higher id can resize the vector
// and move the entries.
const GlMeshes::GpuMesh* GlMeshes::MeshFor(MeshId id) {
    if (!library->Contains(id)) return nullptr;
    if (gpuMeshes.size() <= id) gpuMeshes.resize(id + 1u);
    GpuMesh& m = gpuMeshes[id];
    if (m.uploaded && m.revision == library->Revision(id)) return &m;
    Destroy(m);
    const MeshData& data = library->Get(id);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // The vertex array records the index buffer binding and the attribute pointers that follow, so
    // it must be bound before them.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, pattern)));
    // Attributes 4 to 7 are the model matrix columns, 8 the colour, 9 the shadow colour and 10 the
    // uv rectangle. The divisor advances them once per instance; DrawRange sets their pointers,
    // since the offset differs per draw.
    for (GLuint i = 4; i <= 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.height = {data.BoundsMin().y, data.BoundsMax().y};
    m.revision = library->Revision(id);
    m.uploaded = true;
    return &m;
}

void GlMeshes::PushInstance(const MeshDrawItem& item) {
    Instance inst;
    std::copy_n(glm::value_ptr(item.model), 16, inst.model);
    Put(inst.color, glm::vec4(glm::vec3(item.color), item.color.a * item.alpha));
    Put(inst.shadow, item.shadowColor);
    Put(inst.uvRect, item.uvRect);
    instances.push_back(inst);
}

void GlMeshes::Prepare(const RenderFrame& frame) {
    opaque.clear();
    transparent.clear();
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDrawItem& item = frame.meshes[i];
        // Skips unknown meshes and items with no opacity left, so neither takes a place in the
        // instance buffer.
        if (!library->Contains(item.mesh) || item.alpha * item.color.a <= 0.0f) continue;
        (item.IsTransparent() ? transparent : opaque).push_back(i);
    }
    // Brings equal mesh and texture pairs together so that DrawOpaque can draw each group in one
    // call.
    std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = frame.meshes[a];
        const auto& y = frame.meshes[b];
        return x.mesh != y.mesh ? x.mesh < y.mesh : x.texture < y.texture;
    });
    const glm::mat4& view = frame.camera.view;
    // Farthest first, because blending needs what lies behind to be drawn already. Depth is taken
    // at the model's origin, the translation column of its matrix.
    std::sort(transparent.begin(), transparent.end(), [&](std::size_t a, std::size_t b) {
        return ViewDepth(view, glm::vec3(frame.meshes[a].model[3])) >
               ViewDepth(view, glm::vec3(frame.meshes[b].model[3]));
    });
    instances.clear();
    // Opaque instances come first, in sorted order, then the transparent ones. Both draw methods
    // compute their buffer positions from this order.
    for (std::size_t i : opaque) PushInstance(frame.meshes[i]);
    for (std::size_t i : transparent) PushInstance(frame.meshes[i]);
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        SetCameraAndLight(frame);
    }
}

// Walks the sorted list in runs: three items of one mesh and texture followed by one of another
// become two draws, of 3 and 1 instances. Depth and blend state are left to the caller.
void GlMeshes::DrawOpaque(const RenderFrame& frame) {
    for (std::size_t start = 0; start < opaque.size();) {
        const MeshDrawItem& first = frame.meshes[opaque[start]];
        std::size_t end = start + 1;
        while (end < opaque.size() && frame.meshes[opaque[end]].mesh == first.mesh &&
               frame.meshes[opaque[end]].texture == first.texture)
            ++end;
        if (const GpuMesh* mesh = MeshFor(first.mesh)) {
            glUseProgram(program);
            DrawRange(*mesh, first.texture, start, end - start);
        }
        start = end;
    }
}

void GlMeshes::DrawTransparent(const RenderFrame& frame) {
    SetCameraAndLight(frame);
    for (std::size_t k = 0; k < transparent.size(); ++k) {
        const MeshDrawItem& item = frame.meshes[transparent[k]];
        if (const GpuMesh* mesh = MeshFor(item.mesh)) {
            glUseProgram(program);
            // One draw per item keeps the back-to-front order. With 5 opaque items, the
            // transparent item at k = 2 reads instance 7.
            DrawRange(*mesh, item.texture, opaque.size() + k, 1);
        }
    }
}

void GlMeshes::PrepareTransparent() {
    // One instance at the middle of the stand-in, in clip space, for every mesh.
    Instance inst{};
    const glm::mat4 identity(1.0f);
    std::copy_n(glm::value_ptr(identity), 16, inst.model);
    Put(inst.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    Put(inst.shadow, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    Put(inst.uvRect, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    instances.assign(1, inst);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), instances.data(), GL_STREAM_DRAW);
    glUseProgram(program);
    // Overwrites the camera matrix, and the upload above replaces the instance buffer, so Prepare
    // must run again before a frame is drawn.
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    // As the see-through pass draws: blended, tested against depth but not writing it, culled,
    // inside a scissor.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, 1, 1);
    for (MeshId id = 0; id < library->Count(); ++id)
        if (const GpuMesh* mesh = MeshFor(id)) DrawRange(*mesh, NoTexture, 0, 1);
    // Scissor and depth mask also limit glClear, so leaving them set would restrict later clears.
    // Depth test, blending and the clockwise front face stay as set above.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    instances.clear();
}

// Expects the mesh program to be current. The draw call takes no first instance, so the attribute
// pointers are moved instead: an Instance is 28 floats or 112 bytes, so firstInstance 3 gives base
// 336 and its colour starts at byte 400.
void GlMeshes::DrawRange(const GpuMesh& mesh, TextureId texture, std::size_t firstInstance,
                         std::size_t count) {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at that moment, so this binding must come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(Instance);
    const std::size_t base = firstInstance * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(
            4 + i, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, shadow)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, uvRect)));
    glUniform2fv(meshHeight, 1, glm::value_ptr(mesh.height));
    // A texture that resolves to 0 is drawn untextured, with uUseTexture at 0.
    const GLuint tex = texture == NoTexture ? 0 : textures->Find(texture);
    glUniform1f(useTexture, tex != 0 ? 1.0f : 0.0f);
    if (tex != 0) {
        glActiveTexture(GL_TEXTURE0 + UnitMesh);
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    // The counters only grow here; 3 instances of a 36-index mesh add 36 triangles.
    ++stats->drawCalls;
    stats->meshInstances += static_cast<int>(count);
    stats->triangles += static_cast<int>(count) * mesh.indexCount / 3;
}

void GlMeshes::SetCameraAndLight(const RenderFrame& frame) {
    const glm::mat4 viewProjectionMatrix = frame.camera.projection * frame.camera.view;
    // The third column of the inverse view is the camera's backward axis in world space, so its
    // negation is the viewing direction.
    const glm::vec3 forward = -glm::vec3(glm::inverse(frame.camera.view)[2]);
    // Normalizing a zero vector would divide by zero, so a light without direction shines straight
    // down.
    const glm::vec3 light = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction)
                                                                      : glm::vec3(0.0f, -1.0f, 0.0f);
    glUseProgram(program);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix));
    glUniform3fv(lightDirection, 1, glm::value_ptr(light));
    glUniform3fv(lightColor, 1, glm::value_ptr(frame.light.color));
    glUniform1f(lightIntensity, frame.light.intensity);
    glUniform3fv(ambient, 1, glm::value_ptr(frame.light.ambient));
    glUniform1f(wrap, std::max(frame.light.wrap, 0.0f));
    glUniform3fv(viewDirection, 1, glm::value_ptr(glm::normalize(forward)));
}

}  // namespace Engine
