// The running engine: owns every scene object, runs one frame in a fixed order (Tick), schedules
// routines and delayed calls, loads scenes and defers destruction to the end of the frame.
// Exactly one World is current; tests create their own and drive it with Step/RunFor/RunUntil.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Engine {

// The steps of one frame that other engine modules plug into, in the order they run.
enum class FramePhase {
    Input,       // platform events into input; the UI event system gets first claim
    Update,      // after components' Update: input action callbacks
    Tweens,      // tweens advance (delayed calls run right after)
    LateUpdate,  // after LateUpdate: next-frame observables, queued messages
    Layout,      // UI layout
    Render,      // scene, then canvases
};

struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene&) const = default;
};

struct DelayedCallHandle {
    long id = 0;
    explicit operator bool() const { return id != 0; }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* target);  // at the end of the frame
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* object);
    std::vector<GameObject*> RootObjects(int sceneHandle) const;
    GameObject* Find(const std::string& name) const;  // first active object with this name
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    size_t ObjectCount() const { return objects.size() - emptyObjectSlots; }
    // Visits every object of the active scene (and those kept across loads) that is active and not
    // being destroyed, in creation order: one walk for per-frame work such as drawing.
    template <class F>
    void ForEachActiveObject(F&& visit) const {
        for (auto& object : objects)
            if (object && IsFindable(*object, false)) visit(*object);
    }

    // Awake and OnEnable of everything created inside a construction scope run when the
    // outermost scope ends, so builders can wire a whole hierarchy first.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();

    // --- the frame
    void Tick(float dt);
    void Step(float dt = 1.0f / 60) { Tick(dt); }
    void RunFor(float seconds, float dt = 1.0f / 60);
    // Steps until the predicate holds; false when the timeout (in simulated seconds) ran out.
    bool RunUntil(const std::function<bool()>& predicate, float timeoutSeconds = 10, float dt = 1.0f / 60);
    [[nodiscard]] EventSubscription AddFrameHook(FramePhase phase, std::function<void()> hook);
    // Reports whether something moves (tweens, particles); the loop may sleep when none does.
    [[nodiscard]] EventSubscription AddActivityProbe(std::function<bool()> probe);
    bool IsAnimating() const;
    // Reports whether a looping decoration plays (a pointing hand, a bobbing arrow, a pulse): a screen
    // with nothing else moving is drawn at a reduced rate.
    [[nodiscard]] EventSubscription AddDecorationProbe(std::function<bool()> probe);
    bool IsDecorating() const;
    // True while a decoration routine runs: what it starts (tweens) decorates too.
    bool InDecorationRoutine() const;

    // --- what a frame shows
    // Changes that alter the picture without anything moving (destruction, activation, new
    // components, a new layout) count here; the loop draws a frame whenever the count moved.
    void MarkChanged() { ++changes; }
    unsigned long ChangeCount() const { return changes; }

    // --- routines and delayed calls
    // A decoration routine loops for show only (see IsDecorating); it never keeps the loop at full rate.
    RoutineHandle StartRoutine(Component* owner, Routine routine, bool decoration = false);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component* owner);
    size_t RunningRoutineCount() const;
    DelayedCallHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false,
                                  Object* owner = nullptr);
    void KillDelayedCall(DelayedCallHandle handle);

    // --- scenes
    void RegisterScene(const std::string& name, std::function<void()> builder);
    void LoadSceneAsync(const std::string& name);  // takes effect at the start of the next frame
    void LoadScene(const std::string& name);       // now
    Scene GetActiveScene() const { return activeScene; }
    bool HasScene(const std::string& name) const { return sceneBuilders.count(name) > 0; }
    Event<Scene, Scene> ActiveSceneChanged;  // (previous, next)
    // Keeps a scene's services (its injection container, say) until the scene's objects are gone:
    // released when the scene unloads or the World ends, after its objects were destroyed.
    void KeepForActiveScene(std::shared_ptr<void> services);
    static constexpr int DontDestroyOnLoadHandle = -1;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry {
        long id;
        Component* owner;
        std::shared_ptr<bool> ownerLife;
        Routine::Handle handle;
        bool stopped = false;
        bool decoration = false;
    };
    struct DelayedEntry {
        long id;
        double due;
        bool realtime;
        std::function<void()> fn;
        std::shared_ptr<bool> ownerLife;  // empty when the call belongs to nobody
        bool hasOwner;
    };

    bool IsFindable(const GameObject& object, bool includeInactive) const;
    void RegisterComponent(Component* component);
    void Activate(Component* component);  // Awake/OnEnable as activation allows
    void PropagateActivation(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const;
    void ForgetComponent(Component* component);
    void CompactIfSparse();
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeRoutines();
    void RunDelayedCalls();
    void RunHooks(FramePhase phase);
    void FlushDestruction();
    void ApplyPendingSceneLoad();
    void UnloadScene(int handle);
    void CallSafely(Component* component, void (Component::*hook)(), const char* hookName);
    void DestroyRoutine(RoutineEntry& entry);
    bool WaitIsOver(Routine::Handle leaf) const;

    // Creation order; a destroyed object or component leaves an empty slot (each knows its slot), so
    // destruction costs what it destroys, and the lists close up once half of them is empty.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> liveComponents;
    std::vector<Ref<Component>> updateSnapshot;  // kept between frames for its capacity
    unsigned long startsCheckedAt = ~0ul;        // the change count when Start was last looked for
    size_t emptyObjectSlots = 0;
    size_t emptyComponentSlots = 0;
    std::vector<Component*> pendingActivation;
    std::vector<Ref<Object>> pendingDestruction;  // a Ref, since the object may die sooner
    int constructionDepth = 0;
    long nextCreationOrder = 1;

    std::vector<RoutineEntry> routines;
    long nextRoutineId = 1;
    Routine::Handle resumingRoutine;
    std::vector<DelayedEntry> delayedCalls;
    long nextDelayedId = 1;

    std::map<FramePhase, std::shared_ptr<Event<>>> hooks;
    std::vector<std::shared_ptr<std::function<bool()>>> probes;
    std::vector<std::shared_ptr<std::function<bool()>>> decorationProbes;
    unsigned long changes = 0;

    std::map<std::string, std::function<void()>> sceneBuilders;
    std::map<int, std::vector<std::shared_ptr<void>>> sceneServices;
    Scene activeScene;
    std::string pendingSceneLoad;
    int nextSceneHandle = 1;
    World* previousWorld = nullptr;
};

inline bool World::IsFindable(const GameObject& object, bool includeInactive) const {
    if (object.IsDestroyPending()) return false;
    if (!includeInactive && !object.activeInHierarchy()) return false;
    int scene = object.sceneHandle();
    return scene == activeScene.handle || scene == DontDestroyOnLoadHandle;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (auto& object : objects) {
        if (!object || !IsFindable(*object, includeInactive)) continue;
        for (T* c : object->GetComponents<T>()) found.push_back(c);
    }
    return found;
}

// A named builder of a hierarchy: it fills the fresh root object and returns the root component.
template <class T>
struct Template {
    std::string name;
    std::function<T*(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

template <class T>
T* Instantiate(const Template<T>& templ, const glm::vec3& position = glm::vec3(0),
               const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* root = world.CreateGameObject(templ.name, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    T* result = templ.build(*root);
    world.EndConstruction();
    return result;
}

template <class T>
T* Instantiate(const Template<T>& templ, Transform* parent) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* root = world.CreateGameObject(templ.name, parent);
    T* result = templ.build(*root);
    world.EndConstruction();
    return result;
}

// Static faces of the current world, as the game's code reads them.
inline void Tick(float dt) {
    World::Current().Tick(dt);
}
inline void Destroy(Object* target) {
    if (target) World::Current().Destroy(target);
}
inline void DestroyImmediate(Object* target) {
    if (target) World::Current().DestroyImmediate(target);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}
inline DelayedCallHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false) {
    return World::Current().DelayedCall(seconds, std::move(fn), ignoreTimeScale);
}
inline void Invoke(Component* component, std::function<void()> fn, float seconds) {
    component->Invoke(std::move(fn), seconds);
}

namespace SceneManager {
inline void LoadSceneAsync(const std::string& name) {
    World::Current().LoadSceneAsync(name);
}
inline Scene GetActiveScene() {
    return World::Current().GetActiveScene();
}
}  // namespace SceneManager

}  // namespace Engine
