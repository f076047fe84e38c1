// Walks the active scene once per frame and turns its renderers into a RenderFrame.
#include "engine/render/scene/SceneRenderer.h"

#include "engine/render/scene/BlobShadow.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextLabel.h"

namespace Engine {

void SceneRenderer::Collect(const World& world, glm::ivec2 viewport, RenderFrame& frame) {
    if (Camera* camera = Camera::main()) {
        CameraParams params = camera->Params();
        params.pixelSize = glm::vec2(viewport);
        params.aspect =
            viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
        frame.camera = CameraMath::MakeCameraData(params, camera->backgroundColor);
        frame.background = camera->background;
    }
    frame.camera.viewportSize = viewport;
    if (Light* light = world.FindObjectOfType<Light>()) frame.light = light->Data();

    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
        if (r->enabled() && r->mesh != kInvalidMesh && r->alpha > 0) frame.meshes.push_back(r->DrawItem());
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>())
        if (r->enabled() && r->color.a > 0) frame.sprites.push_back(r->DrawItem());
    for (TextLabel* r : world.FindObjectsOfType<TextLabel>())
        if (r->enabled() && !r->text.empty()) frame.texts.push_back(r->DrawItem());
    for (BlobShadow* r : world.FindObjectsOfType<BlobShadow>())
        if (r->enabled()) frame.blobShadows.push_back(r->DrawItem());
    for (ParticleSystem* r : world.FindObjectsOfType<ParticleSystem>())
        if (r->enabled() && r->ParticleCount() > 0) frame.particles.push_back(r->Batch());
}

}  // namespace Engine
