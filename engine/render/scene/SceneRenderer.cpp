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

// Sorts the enabled components of the world's active objects into the frame's draw lists, then
// fills in its camera and light. Drawables are appended as they are met, while the camera and
// light are only remembered and applied after the walk. The lists are not cleared here, so items
// already in the frame stay.
void SceneRenderer::Collect(const World& world, glm::ivec2 viewport, RenderFrame& frame) {
    // One walk over the scene: renderers in creation order, the first light, the main camera.
    Camera* camera = nullptr;
    Camera* firstCamera = nullptr;
    Light* light = nullptr;
    world.ForEachActiveObject([&](const GameObject& object) {
        for (const auto& owned : object.components()) {
            Component* component = owned.get();
            // Covers cameras and lights too, so a disabled main camera gives way to another
            // candidate.
            if (!component->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(component)) {
                if (r->mesh != InvalidMesh && r->alpha > 0) frame.meshes.push_back(r->DrawItem());
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(component)) {
                if (s->color.a > 0)
                    (s->decoration ? frame.decorationSprites : frame.sprites).push_back(s->DrawItem());
            } else if (auto* t = dynamic_cast<TextLabel*>(component)) {
                if (!t->text.empty()) frame.texts.push_back(t->DrawItem());
            } else if (auto* b = dynamic_cast<BlobShadow*>(component)) {
                frame.blobShadows.push_back(b->DrawItem());
            } else if (auto* p = dynamic_cast<ParticleSystem*>(component)) {
                if (p->ParticleCount() > 0) frame.particles.push_back(p->Batch());
            } else if (auto* c = dynamic_cast<Camera*>(component)) {
                if (!firstCamera) firstCamera = c;
                // A tagged camera wins even when untagged ones come earlier in the walk.
                if (!camera && object.CompareTag("MainCamera")) camera = c;
            } else if (auto* l = dynamic_cast<Light*>(component)) {
                if (!light) light = l;
            }
        }
    });
    if (!camera) camera = firstCamera;
    if (camera) {
        CameraParams params = camera->Params();
        params.pixelSize = glm::vec2(viewport);
        // 1920 x 1080 gives about 1.78; the fallback of 1 avoids dividing by a zero height.
        params.aspect =
            viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
        frame.camera = CameraMath::MakeCameraData(params, camera->backgroundColor);
        frame.background = camera->background;
    }
    // Must follow MakeCameraData, whose result replaces frame.camera, and stays outside the branch
    // so that a scene without a camera still gets its size.
    frame.camera.viewportSize = viewport;
    if (light) frame.light = light->Data();
}

}  // namespace Engine
