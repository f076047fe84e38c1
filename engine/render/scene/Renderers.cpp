// Draw items of the scene's renderer components and the camera/light settings.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/scene/BlobShadow.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextLabel.h"

namespace Engine {

// ---------------------------------------------------------------- camera and light

Camera* Camera::main() {
    // Callers must be ready for null, both without a world and when no camera is enabled.
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    // A tagged camera ends the search at once; the first enabled one is only kept as a fallback,
    // so a tagged camera later in the list still wins.
    for (Camera* camera : World::Current().FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::aspect() const {
    return Screen::Aspect();
}

// Built afresh on each call from the transform and the current screen size, so the conversions in
// the header follow a moved camera or a resized window without any cached state.
CameraParams Camera::Params() const {
    CameraParams p;
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.fieldOfView = fieldOfView;
    p.aspect = aspect();
    p.nearClip = nearClip;
    p.farClip = farClip;
    p.pixelSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return p;
}

LightData Light::Data() const {
    LightData data;
    data.direction = transform()->forward();
    data.color = color;
    data.intensity = intensity;
    data.ambient = ambient;
    data.wrap = wrap;
    return data;
}

// ---------------------------------------------------------------- materials and meshes

Rgba Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_ShadowColor") return shadowColor;
    auto it = extraColors.find(property);
    // An unknown property reads as zero in all channels, alpha included, and is not added to the
    // map.
    return it == extraColors.end() ? Rgba(0) : it->second;
}

void Material::SetColor(const std::string& property, Rgba value) {
    if (property == "_Color")
        color = value;
    else if (property == "_ShadowColor")
        shadowColor = value;
    else
        extraColors[property] = value;
}

// Fields are copied one by one into a new object, so a field added to Material must be added here
// too or per-renderer copies will lose it.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->color = color;
    copy->shadowColor = shadowColor;
    copy->texture = texture;
    copy->name = name;
    copy->extraColors = extraColors;
    return copy;
}

MeshRenderer::MeshRenderer(const std::string& meshName, MaterialPtr materialToShare)
    : sharedMaterial(std::move(materialToShare)) {
    SetMesh(meshName);
}

// The name is resolved once and only the id is kept, so the library must be set up and hold the
// mesh before this call.
void MeshRenderer::SetMesh(const std::string& meshName) {
    mesh = MeshLibrary::Current().Find(meshName);
}

// The first call clones the shared material and later calls return that same clone. If another
// material is then assigned to sharedMaterial, the next call clones that one, and pointers from
// earlier calls no longer refer to what is drawn.
Material* MeshRenderer::material() {
    // A material assigned after the last copy is shared again: copy that one.
    if (!sharedMaterial || sharedMaterial.get() != ownedCopy) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        // This address is only compared, not dereferenced; sharedMaterial holds the ownership.
        ownedCopy = sharedMaterial.get();
    }
    return sharedMaterial.get();
}

MeshDrawItem MeshRenderer::DrawItem() const {
    MeshDrawItem item;
    item.mesh = mesh;
    // The offset stands on the right, so it applies first, in the object's own space, and the
    // object's transform then moves the result.
    item.model = transform()->localToWorldMatrix() * meshOffset;
    // Without a material the item keeps its default colours and texture.
    if (sharedMaterial) {
        item.color = sharedMaterial->color;
        item.shadowColor = sharedMaterial->shadowColor;
        item.texture = sharedMaterial->texture.texture;
        item.uvRect = sharedMaterial->texture.uv;
    }
    item.alpha = alpha;
    return item;
}

SpriteDrawItem SpriteRenderer::DrawItem() const {
    SpriteDrawItem item;
    item.sprite = sprite;
    item.transform = transform()->localToWorldMatrix();
    item.size = size;
    item.pivot = pivot;
    item.tint = color;
    item.billboard = billboard;
    return item;
}

WorldTextItem TextLabel::DrawItem() const {
    WorldTextItem item;
    item.transform = transform()->localToWorldMatrix();
    item.text = text;
    item.size = size;
    item.color = color;
    item.align = align;
    item.bold = bold;
    item.outlineWidth = outlineWidth;
    item.outlineColor = outlineColor;
    return item;
}

// Only x and z follow the object, so the shadow stays on the ground while the object rises. Its
// rotation is ignored, and size follows the world scale: 0.9 at scale 2 gives 1.8.
BlobShadowItem BlobShadow::DrawItem() const {
    BlobShadowItem item;
    glm::vec3 p = transform()->position();
    glm::vec3 scale = transform()->lossyScale();
    item.position = {p.x, groundHeight, p.z};
    item.size = size * glm::vec2(scale.x, scale.z);
    item.opacity = opacity;
    return item;
}

// ---------------------------------------------------------------- particles

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

// Works whether or not continuous emission is on. Even a count of 0 sets wasAlive, so a system
// with no particles then reports Finished on its next Simulate.
void ParticleSystem::Emit(int count) {
    glm::vec3 origin = transform()->position();
    glm::vec3 up = transform()->up();
    for (int i = 0; i < count; ++i) {
        glm::vec3 direction = Random::OnUnitSphere();
        // Keep directions inside the cone around the object's up.
        float cosLimit = std::cos(glm::radians(settings.coneAngle));
        // The angle is measured from up, so at 180 the limit is -1 and the whole sphere passes. A
        // direction outside is pulled 70% of the way to up: one at right angles ends about 23
        // degrees from it. Even the exact opposite leaves 0.4 of up, so normalize gets no zero
        // vector.
        if (glm::dot(direction, up) < cosLimit) direction = glm::normalize(glm::mix(direction, up, 0.7f));
        float speed = settings.startSpeed * (1 + settings.speedVariation * Random::Range(-1.0f, 1.0f));
        float life = settings.startLifetime * (1 + settings.lifetimeVariation * Random::Range(-1.0f, 1.0f));
        // The floor of 0.05 seconds holds even for a variation above 1 and keeps Batch from
        // dividing by zero.
        particles.push_back(Live{origin, direction * speed, 0, std::max(0.05f, life),
                                 Random::Range(0.0f, 6.28f), Random::Range(-4.0f, 4.0f)});
    }
    wasAlive = true;
}

void ParticleSystem::Play() {
    emitting = true;
    wasAlive = true;
}

// Finished is not raised here but by the Simulate call that finds the last particle gone.
void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::Simulate(float dt) {
    if (emitting && settings.emissionRate > 0) {
        // The fraction is carried between frames: at 10 per second and steps of 0.016, each adds
        // 0.16, and the seventh reaches 1.12, emits one particle and keeps 0.12.
        emitDebt += settings.emissionRate * dt;
        int whole = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(whole);
        // New particles join before the loop below, so they already age and move by this step.
        if (whole > 0) Emit(whole);
    }
    for (auto& p : particles) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        // Without the lower limit, a long step with drag * dt above 1 would reverse the velocity.
        p.velocity *= std::max(0.0f, 1 - settings.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removal follows ageing, so after a step the survivors have an age below their lifetime and
    // Batch's t stays under 1.
    std::erase_if(particles, [](const Live& p) { return p.age >= p.lifetime; });
    if (wasAlive && !IsAlive()) {
        // Cleared before the event, so a handler that calls Emit or Play sets it again and that
        // run's end is reported too.
        wasAlive = false;
        Finished.Invoke();
        // This comes last, after the handlers have run, and happens even if one of them restarted
        // the system.
        if (settings.destroyWhenFinished) Destroy(gameObject());
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

ParticleBatch ParticleSystem::Batch() const {
    ParticleBatch batch;
    batch.sprite = settings.sprite;
    batch.additive = settings.additive;
    for (const auto& p : particles) {
        // t goes from 0 at birth towards 1 at death and drives both fades. With the default
        // settings, size at t = 0.5 is 0.18 * 0.65 = 0.117.
        float t = p.age / p.lifetime;
        float size = settings.startSize * glm::mix(1.0f, settings.endSizeFactor, t);
        batch.particles.push_back(
            Particle{p.position, size, glm::mix(settings.startColor, settings.endColor, t), p.rotation});
    }
    return batch;
}

}  // namespace Engine
