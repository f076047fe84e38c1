// The renderer's meshes: each mesh of the library uploaded once (again when its revision changes),
// drawn instanced with one instance buffer per frame, opaque ones grouped by mesh and texture,
// transparent ones back to front. Used by GlRenderer.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

class GlTextureSet;

class GlMeshes {
public:
    GlMeshes() = default;
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    // Takes the linked mesh program, the library the meshes come from and the textures they sample.
    void Start(GLuint program, const MeshLibrary& library, const GlTextureSet& textures,
               RendererStats& stats);

    // Sorts the frame's visible meshes and uploads their instances; sets the camera and light.
    void Prepare(const RenderFrame& frame);
    void DrawOpaque(const RenderFrame& frame);
    bool HasTransparent() const { return !transparent.empty(); }
    void DrawTransparent(const RenderFrame& frame);
    // Uploads every mesh of the library not uploaded yet and draws one see-through instance of each
    // into the bound framebuffer with the state of the see-through pass. The software rasteriser
    // builds that pass's code on first use: about 0.5 ms in each of the first two frames that show a
    // see-through mesh (the drop preview's outlines, early in a drag). Done while idle, one of them
    // no longer waits for it.
    void PrepareTransparent();

private:
    struct GpuMesh {
        bool uploaded = false;
        unsigned revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec2 height{0.0f, 1.0f};
    };
    struct Instance {
        float model[16];
        float color[4];
        float shadow[4];
        float uvRect[4];
    };

    static void Destroy(GpuMesh& m);
    const GpuMesh* MeshFor(MeshId id);
    void PushInstance(const MeshDrawItem& item);
    void DrawRange(const GpuMesh& mesh, TextureId texture, std::size_t firstInstance, std::size_t count);
    void SetCameraAndLight(const RenderFrame& frame);

    GLuint program = 0;
    GLint viewProjection = -1, meshHeight = -1, lightDirection = -1, lightColor = -1, lightIntensity = -1,
          ambient = -1, wrap = -1, viewDirection = -1, useTexture = -1;
    const MeshLibrary* library = nullptr;
    const GlTextureSet* textures = nullptr;
    RendererStats* stats = nullptr;
    std::vector<GpuMesh> gpuMeshes;
    GLuint instanceBuffer = 0;
    std::vector<Instance> instances;
    std::vector<std::size_t> opaque, transparent;  // indices into the frame's meshes
};

}  // namespace Engine
