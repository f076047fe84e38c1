// The frame loop and the bookkeeping behind scene objects, routines, delayed calls and scenes.
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "engine/reactive/Observable.h"
#include "engine/signals/SignalBus.h"

namespace Engine {

namespace {
// Worlds stack through this pointer: a new one puts itself here and remembers the one before, so
// they must be destroyed in reverse order of creation.
World* currentWorld = nullptr;

// Rethrows the stored exception only to learn its type. Taking an exception_ptr lets it also
// report errors that a coroutine caught and kept in its promise, long after the throw.
void ReportException(const std::string& where, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError("Exception in " + where + ": " + e.what());
    } catch (...) {
        Debug::LogError("Exception in " + where + ": unknown error");
    }
}
}  // namespace

// The initializer saves the outer World before the body overwrites the pointer.
World::World() : previousWorld(currentWorld) {
    currentWorld = this;
    Time::Reset();
    activeScene = Scene{"Untitled", nextSceneHandle++};
}

// Services, and the pointer behind Current(), outlast the objects, because OnDisable and OnDestroy
// hooks still run during this teardown and may use both.
World::~World() {
    for (auto* root : RootObjects(DontDestroyOnLoadHandle)) DestroyNow(root);
    // Looks up a survivor afresh in each round, since DestroyNow empties slots and may close up
    // the list. Climbing to the root takes a whole tree at once, and objects that a hook creates
    // meanwhile are caught too.
    while (ObjectCount() > 0) {
        auto first = std::find_if(objects.begin(), objects.end(), [](auto& o) { return o != nullptr; });
        DestroyNow((*first)->transform()->root()->gameObject());
    }
    for (auto& entry : routines) entry.handle.destroy();
    routines.clear();
    sceneServices.clear();
    currentWorld = previousWorld;
}

// Throws std::logic_error when there is no World; test HasCurrent() first where that is a normal
// case.
World& World::Current() {
    if (!currentWorld)
        throw std::logic_error("No engine World exists: create one before using scene objects");
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects.back().get();
    // The object's own index in the list lets DestroyNow find the owning pointer without a search;
    // CompactIfSparse renumbers it.
    object->slot = objects.size() - 1;
    object->scene = activeScene.handle;
    // Passing false keeps the local pose, so a new child sits at its parent's origin instead of at
    // the world's.
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

// Puts the component at the end of the live list, whose order is also the order of Start and
// Update. While a construction is open the hooks wait, so Awake can rely on siblings and children
// that are built later.
void World::RegisterComponent(Component* component) {
    MarkChanged();
    component->creationOrder = nextCreationOrder++;
    component->liveSlot = liveComponents.size();
    liveComponents.push_back(component);
    if (constructionDepth > 0)
        pendingActivation.push_back(component);
    else
        Activate(component);
}

// Only the outermost end wakes anything: with depth 2 the first call leaves 1 and returns, the
// second reaches 0 and activates the queue.
void World::EndConstruction() {
    if (--constructionDepth > 0) return;
    // The queue is copied into Refs and emptied first, because an Awake may destroy components
    // further down or open a construction of its own that fills the queue again.
    std::vector<Ref<Component>> pending(pendingActivation.begin(), pendingActivation.end());
    pendingActivation.clear();
    for (auto& c : pending)
        if (c) Activate(c.Get());
}

// Brings a component's hooks in line with its present state. It compares what should hold with
// what the component was last told, so calling it again without a change calls no hook.
void World::Activate(Component* c) {
    if (c->destroyed || !c->owner) return;
    if (constructionDepth > 0 && !c->awoken) return;  // EndConstruction will get to it
    bool active = c->owner->activeInHierarchy();
    if (active && !c->awoken) {
        // Set before the call, so an Activate that comes back in from within Awake does not wake
        // the component twice.
        c->awoken = true;
        CallSafely(c, &Component::Awake, "Awake");
    }
    // Worked out after Awake, so a component that disables itself there gets no OnEnable. Awake
    // itself needs only an active object, not an enabled component.
    bool shouldBeEnabled = active && c->enabledSelf && !c->destroyed;
    if (shouldBeEnabled && !c->enabledCalled) {
        c->enabledCalled = true;
        CallSafely(c, &Component::OnEnable, "OnEnable");
    } else if (!shouldBeEnabled && c->enabledCalled) {
        c->enabledCalled = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
    // Routines end when the object becomes inactive; disabling just the component leaves them
    // running.
    if (!active) StopAllRoutines(c);
}

void World::PropagateActivation(GameObject* object) {
    MarkChanged();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // All components are gathered before the first hook runs, since a hook may re-parent, add or
    // destroy objects and so change the lists being walked. Refs to those destroyed on the way are
    // skipped.
    std::vector<Ref<Component>> affected;
    for (GameObject* o : subtree)
        for (auto& c : o->componentList) affected.emplace_back(c.get());
    for (auto& c : affected)
        if (c) Activate(c.Get());
}

// Appends the object and then its descendants, parents before children, so activation and teardown
// hooks reach a parent first. It does not clear the output list.
void World::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) const {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) CollectSubtree(child->gameObject(), out);
}

// Marks the target at once, so Find skips it from now on, but leaves the deletion to
// FlushDestruction at the end of the frame. Until then pointers to it stay usable.
void World::Destroy(Object* target) {
    MarkChanged();
    target->MarkDestroyPending();
    pendingDestruction.emplace_back(target);
}

void World::DestroyImmediate(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target))
        DestroyNow(object);
    else if (auto* component = dynamic_cast<Component*>(target))
        DestroyComponentNow(component);
}

// Takes down a whole subtree in passes: OnDisable for all, OnDestroy for all, then removal from
// the lists, then deletion. While the hooks run, the components of the subtree still exist and can
// reach each other.
void World::DestroyNow(GameObject* object) {
    MarkChanged();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->MarkDestroyPending();
    std::vector<Component*> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->componentList) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->enabledCalled) {
            c->enabledCalled = false;
            CallSafely(c, &Component::OnDisable, "OnDisable");
        }
        StopAllRoutines(c);
    }
    for (Component* c : comps) {
        // A component that was never awake gets no OnDestroy, so the two hooks stay paired.
        if (c->awoken && !c->destroyed) CallSafely(c, &Component::OnDestroy, "OnDestroy");
        c->destroyed = true;
    }
    // Only the top of the subtree is unhooked from its parent; the links below it die together
    // with their objects.
    if (Transform* parent = object->transform()->parent()) std::erase(parent->childList, object->transform());
    object->transform()->parentTransform = nullptr;
    for (Component* c : comps) ForgetComponent(c);
    // Components still queued for activation must leave the queue while they exist, as
    // EndConstruction would otherwise make Refs from dangling pointers.
    if (!pendingActivation.empty()) {
        std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
        std::erase_if(pendingActivation, [&](Component* c) { return doomed.count(c->owner) > 0; });
    }
    // Release ownership first, then delete, so destructors never see a half-emptied list.
    std::vector<std::unique_ptr<GameObject>> dying;
    for (GameObject* o : subtree) {
        // Takes ownership only if the slot really holds this object. The emptied slot stays as
        // null, so the indices of other objects remain right.
        if (o->slot >= objects.size() || objects[o->slot].get() != o) continue;
        dying.push_back(std::move(objects[o->slot]));
        ++emptyObjectSlots;
    }
    CompactIfSparse();
    dying.clear();
}

// Blanks the entry instead of erasing it, which keeps the other components' liveSlot values right;
// loops over the list must therefore test for null. The identity check keeps a second call from
// counting the same gap twice.
void World::ForgetComponent(Component* c) {
    if (c->liveSlot < liveComponents.size() && liveComponents[c->liveSlot] == c) {
        liveComponents[c->liveSlot] = nullptr;
        ++emptyComponentSlots;
    }
}

void World::CompactIfSparse() {
    constexpr size_t Few = 64;  // small lists are not worth closing up
    // Closes up only when more than half is empty, so the cost is spread over many removals. With
    // 200 slots, 100 gaps stay (200 is not above 200) but 101 trigger it and leave 99. The
    // survivors keep their order, and with it their update order.
    if (emptyObjectSlots > Few && emptyObjectSlots * 2 > objects.size()) {
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->slot = i;
        emptyObjectSlots = 0;
    }
    if (emptyComponentSlots > Few && emptyComponentSlots * 2 > liveComponents.size()) {
        std::erase(liveComponents, nullptr);
        for (size_t i = 0; i < liveComponents.size(); ++i) liveComponents[i]->liveSlot = i;
        emptyComponentSlots = 0;
    }
}

void World::DestroyComponentNow(Component* c) {
    // A Transform cannot be removed alone, because the hierarchy runs through it; it goes with its
    // GameObject.
    if (!c->owner || c == c->owner->transform()) return;
    MarkChanged();
    if (c->enabledCalled) {
        c->enabledCalled = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
    StopAllRoutines(c);
    if (c->awoken && !c->destroyed) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    c->destroyed = true;
    ForgetComponent(c);
    CompactIfSparse();
    std::erase(pendingActivation, c);
    c->owner->ForgetLookups();
    auto& list = c->owner->componentList;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // The pointer is moved out and its entry erased before the component is deleted at the end
        // of this block, so its destructor sees a complete list without it.
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
    }
}

void World::FlushDestruction() {
    while (!pendingDestruction.empty()) {
        // The batch is moved out because OnDestroy hooks may call Destroy and append to the queue.
        // The outer loop then handles those too, in the same flush.
        std::vector<Ref<Object>> batch = std::move(pendingDestruction);
        pendingDestruction.clear();
        for (auto& target : batch)
            if (target) DestroyImmediate(target.Get());
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    // Only the root is marked, because RootObjects looks at the scene of roots alone. The entire
    // tree around the object therefore survives a scene change.
    object->transform()->root()->gameObject()->scene = DontDestroyOnLoadHandle;
}

// Returns a separate list, so callers can destroy the roots while they loop over it. Inactive
// roots are included.
std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> roots;
    for (auto& o : objects)
        if (o && !o->transform()->parent() && o->scene == sceneHandle) roots.push_back(o.get());
    return roots;
}

// Searches in creation order and returns the first active match that is not about to be destroyed,
// or nullptr.
GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects)
        if (o && o->name() == name && o->activeInHierarchy() && !o->IsDestroyPending()) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- the frame

void World::Tick(float dt) {
    // A requested scene is swapped in before anything else, so no frame sees half of the old scene
    // and half of the new one.
    ApplyPendingSceneLoad();
    RunHooks(FramePhase::Input);

    // A negative step becomes 0 and a long stall is cut to the maximum. Only the scaled clock
    // follows timeScale: a dt of 0.02 at scale 0.5 advances time by 0.01 and unscaledTime by 0.02.
    float unscaled = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::unscaledTime += unscaled;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunStarts();
    RunUpdates(false);
    RunHooks(FramePhase::Update);
    ResumeRoutines();
    RunHooks(FramePhase::Tweens);
    RunDelayedCalls();
    RunUpdates(true);
    Observable::DispatchNextFrame();
    SignalBus::DispatchAll();
    RunHooks(FramePhase::LateUpdate);
    Debug::DispatchPending();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    // Comes last, so what was destroyed during the frame still exists for layout and rendering.
    FlushDestruction();
}

void World::RunFor(float seconds, float dt) {
    // The small margin stops rounding in the sum from adding a tick: 1 second at 0.25 gives four
    // ticks. dt must be above 0, since it alone moves the loop on.
    for (float elapsed = 0; elapsed < seconds - 1e-6f; elapsed += dt) Tick(dt);
}

// Tests before each tick and once more after the last one. A timeout of 1 with dt 0.5 allows three
// ticks, at 0, 0.5 and 1, and a timeout of 0 still allows one.
bool World::RunUntil(const std::function<bool()>& predicate, float timeoutSeconds, float dt) {
    for (float elapsed = 0; elapsed <= timeoutSeconds; elapsed += dt) {
        if (predicate()) return true;
        Tick(dt);
    }
    return predicate();
}

void World::RunStarts() {
    // What may start changes only with a change of the scene: new, enabled or activated components.
    if (changes == startsCheckedAt) return;
    // Noted before the hooks run, so a change made inside a Start makes the numbers differ again
    // and the next frame scans once more.
    startsCheckedAt = changes;
    std::vector<Ref<Component>> snapshot;
    for (Component* c : liveComponents)
        if (c && !c->started && c->awoken) snapshot.emplace_back(c);
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        // Checked again here because an earlier Start in this loop may have destroyed, disabled or
        // already handled this component.
        if (!c || c->started || !c->awoken || !c->isActiveAndEnabled()) continue;
        c->started = true;
        CallSafely(c, &Component::Start, "Start");
    }
}

void World::RunUpdates(bool late) {
    // A member is reused so its memory survives from frame to frame. Components added during the
    // loop are not in it and wait for a later pass.
    std::vector<Ref<Component>>& snapshot = updateSnapshot;
    snapshot.clear();
    for (Component* c : liveComponents)
        if (c && c->started && (late ? c->lateUpdates : c->updates)) snapshot.emplace_back(c);
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (late)
            CallSafely(c, &Component::LateUpdate, "LateUpdate");
        else
            CallSafely(c, &Component::Update, "Update");
    }
    snapshot.clear();
}

// Keeps one failing hook from ending the frame: the error is logged with the run-time type and the
// loop goes on. Callers set awoken, enabledCalled and started beforehand, so a throwing hook of
// that kind is not repeated.
void World::CallSafely(Component* component, void (Component::*hook)(), const char* hookName) {
    try {
        (component->*hook)();
    } catch (...) {
        ReportException(TypeNameOf(*component) + "." + hookName, std::current_exception());
    }
}

EventSubscription World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    auto& event = hooks[phase];
    if (!event) event = std::make_shared<Event<>>();
    return event->Subscribe(std::move(hook));
}

void World::RunHooks(FramePhase phase) {
    auto it = hooks.find(phase);
    if (it == hooks.end()) return;
    try {
        it->second->Invoke();
    } catch (...) {
        ReportException("frame hook", std::current_exception());
    }
}

EventSubscription World::AddActivityProbe(std::function<bool()> probe) {
    // A std::function cannot be compared with another, so the shared pointer serves as the
    // identity by which the subscription later finds and removes its probe.
    auto entry = std::make_shared<std::function<bool()>>(std::move(probe));
    probes.push_back(entry);
    return EventSubscription([this, entry] { std::erase(probes, entry); });
}

// Tells whether something is still in progress that will end by itself: a waiting delayed call, a
// routine that is not a decoration, or a probe that says so. Decorations are left to IsDecorating.
bool World::IsAnimating() const {
    if (!delayedCalls.empty()) return true;
    for (auto& entry : routines)
        if (!entry.stopped && !entry.decoration) return true;
    for (auto& probe : probes)
        if ((*probe)()) return true;
    return false;
}

EventSubscription World::AddDecorationProbe(std::function<bool()> probe) {
    auto entry = std::make_shared<std::function<bool()>>(std::move(probe));
    decorationProbes.push_back(entry);
    return EventSubscription([this, entry] { std::erase(decorationProbes, entry); });
}

bool World::IsDecorating() const {
    for (auto& entry : routines)
        if (!entry.stopped && entry.decoration) return true;
    for (auto& probe : decorationProbes)
        if ((*probe)()) return true;
    return false;
}

bool World::InDecorationRoutine() const {
    if (!resumingRoutine) return false;
    for (auto& entry : routines)
        if (entry.handle == resumingRoutine) return entry.decoration;
    return false;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine, bool decoration) {
    if (routine.Done()) return {};
    if (!owner || !owner->owner->activeInHierarchy()) {
        Debug::LogError("Routine could not start: its owner " +
                        (owner ? owner->name() : std::string("(none)")) + " is inactive");
        return {};
    }
    long id = nextRoutineId++;
    // A routine started by a decoration decorates too.
    decoration = decoration || InDecorationRoutine();
    routines.push_back(RoutineEntry{id, owner, owner->LifeToken(), routine.Release()});
    routines.back().decoration = decoration;
    // Copied out because the routine may start others while it runs, and the growing vector would
    // invalidate a reference to its entry. For the same reason the entry is looked up again by id
    // afterwards.
    Routine::Handle handle = routines.back().handle;
    // Saved and put back, since a running routine can start another and must count as the resuming
    // one again when that returns.
    Routine::Handle previous = std::exchange(resumingRoutine, handle);
    handle.resume();
    resumingRoutine = previous;
    auto it = std::find_if(routines.begin(), routines.end(), [id](auto& e) { return e.id == id; });
    if (it == routines.end()) return {};
    if (it->handle.done() || it->stopped) {
        if (it->handle.done() && it->handle.promise().exception)
            ReportException("routine of " + owner->name(), it->handle.promise().exception);
        it->handle.destroy();
        routines.erase(it);
        return {};
    }
    return RoutineHandle{id};
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running one is only
// marked. In the other case the entry keeps a null handle, which callers use to erase it after
// their loop.
void World::DestroyRoutine(RoutineEntry& entry) {
    if (entry.handle == resumingRoutine) {
        entry.stopped = true;  // it is running: end it once it suspends
        return;
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& entry : routines)
        if (entry.id == handle.id && entry.handle) DestroyRoutine(entry);
    std::erase_if(routines, [](auto& e) { return !e.handle; });
}

void World::StopAllRoutines(const Component* owner) {
    for (auto& entry : routines)
        if (entry.owner == owner && entry.handle && !entry.stopped) DestroyRoutine(entry);
    std::erase_if(routines, [](auto& e) { return !e.handle; });
}

size_t World::RunningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines.begin(), routines.end(), [](auto& e) { return !e.stopped; }));
}

bool World::WaitIsOver(Routine::Handle leaf) const {
    const auto& wait = leaf.promise().wait;
    // Strictly greater, so a wait with afterFrame 10 ends in frame 11 at the earliest. Timed waits
    // need this as well, so even one whose time has already passed holds until a later frame.
    if (auto* frame = std::get_if<Routine::FrameWait>(&wait)) return Time::frameCount > frame->afterFrame;
    if (auto* timed = std::get_if<Routine::TimeWait>(&wait)) {
        double now = timed->realtime ? Time::unscaledTime : Time::time;
        return now >= timed->until && Time::frameCount > timed->afterFrame;
    }
    if (auto* condition = std::get_if<Routine::ConditionWait>(&wait)) return condition->ready();
    return true;
}

void World::ResumeRoutines() {
    // Works from a list of ids, because resumed code may start or stop routines and move the
    // entries. Routines started during this pass have already had their first run and are not
    // resumed again in it.
    std::vector<long> order;
    for (auto& e : routines) order.push_back(e.id);
    for (long id : order) {
        auto it = std::find_if(routines.begin(), routines.end(), [id](auto& e) { return e.id == id; });
        if (it == routines.end() || it->stopped || !it->handle) continue;
        // The life token must be tested first: once it reads false, the owner pointer may no
        // longer be followed.
        if (!*it->ownerLife || !it->owner->owner->activeInHierarchy()) {
            DestroyRoutine(*it);
            continue;
        }
        Routine::Handle root = it->handle;
        // A routine waiting for a nested one is resumed at its innermost child, whose wait is the
        // one that counts. The entry owns the root, so stopping and finishing are judged there.
        Routine::Handle leaf = root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        bool ready = false;
        try {
            ready = WaitIsOver(leaf);
        } catch (...) {
            ReportException("routine wait condition", std::current_exception());
            DestroyRoutine(*it);
            continue;
        }
        if (!ready) continue;
        // Cleared before resuming, because the leaf sets its next wait while it runs and clearing
        // afterwards would wipe that out.
        leaf.promise().wait = {};
        // Copied now, as the routine may destroy its owner before an error has to be reported.
        std::string ownerName = it->owner->name();
        Routine::Handle previous = std::exchange(resumingRoutine, root);
        leaf.resume();
        resumingRoutine = previous;
        it = std::find_if(routines.begin(), routines.end(), [id](auto& e) { return e.id == id; });
        if (it == routines.end()) continue;
        if (root.done() && root.promise().exception)
            ReportException("routine of " + ownerName, root.promise().exception);
        if (root.done() || it->stopped) {
            root.destroy();
            it->handle = {};
            it->stopped = true;
        }
    }
    std::erase_if(routines, [](auto& e) { return !e.handle; });
}

// ---------------------------------------------------------------- delayed calls

DelayedCallHandle World::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale,
                                     Object* owner) {
    long id = nextDelayedId++;
    // The due time belongs to one clock, and RunDelayedCalls must compare with the same one. At
    // time 2.0 a delay of 0.5 is due at 2.5; with timeScale 0 only calls that ignore the scale
    // come due.
    double now = ignoreTimeScale ? Time::unscaledTime : Time::time;
    delayedCalls.push_back(DelayedEntry{id, now + seconds, ignoreTimeScale, std::move(fn),
                                        owner ? owner->LifeToken() : nullptr, owner != nullptr});
    return DelayedCallHandle{id};
}

void World::KillDelayedCall(DelayedCallHandle handle) {
    std::erase_if(delayedCalls, [&](auto& e) { return e.id == handle.id; });
}

// Moves the due calls out before running them, so they can schedule others without disturbing the
// walk; those wait for a later tick. Calls whose owner has died are dropped unrun.
void World::RunDelayedCalls() {
    std::vector<DelayedEntry> due;
    std::erase_if(delayedCalls, [&](DelayedEntry& e) {
        if (e.hasOwner && !*e.ownerLife) return true;
        double now = e.realtime ? Time::unscaledTime : Time::time;
        if (now < e.due) return false;
        due.push_back(std::move(e));
        return true;
    });
    for (auto& e : due) {
        // Asked a second time because an earlier call of this batch may have destroyed the owner.
        if (e.hasOwner && !*e.ownerLife) continue;
        try {
            e.fn();
        } catch (...) {
            ReportException("delayed call", std::current_exception());
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders[name] = std::move(builder);
}

// Only records the name; the load happens at the start of the next Tick. An unknown name throws
// here, at the caller, and a later request replaces an earlier one.
void World::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    pendingSceneLoad = name;
}

void World::ApplyPendingSceneLoad() {
    if (pendingSceneLoad.empty()) return;
    // The request is emptied before loading, so a scene that fails is not tried again each frame,
    // and a request made by the builder stays for the next Tick.
    LoadScene(std::exchange(pendingSceneLoad, {}));
}

void World::UnloadScene(int handle) {
    // Objects go before the scene's services, as their OnDisable and OnDestroy hooks may still use
    // them.
    for (GameObject* root : RootObjects(handle)) DestroyNow(root);
    sceneServices.erase(handle);
}

void World::KeepForActiveScene(std::shared_ptr<void> services) {
    sceneServices[activeScene.handle].push_back(std::move(services));
}

// Replaces the active scene: the name is checked first, so an unknown one leaves the current scene
// alone, then the old scene is unloaded before the new one is built. Loading the same name again
// still yields a new handle.
void World::LoadScene(const std::string& name) {
    auto it = sceneBuilders.find(name);
    if (it == sceneBuilders.end()) throw std::invalid_argument("Scene '" + name + "' is not registered");
    Scene previous = activeScene;
    UnloadScene(previous.handle);
    activeScene = Scene{name, nextSceneHandle++};
    BeginConstruction();
    try {
        it->second();
    } catch (...) {
        // A scene that failed to build is taken down before anything in it wakes up.
        UnloadScene(activeScene.handle);
        // Lowers the depth directly, because EndConstruction would go on to activate components.
        --constructionDepth;
        throw;
    }
    // Awake and OnEnable of the new scene run here, with the hierarchy complete, so listeners of
    // the event below meet a scene that is already awake.
    EndConstruction();
    ActiveSceneChanged.Invoke(previous, activeScene);
}

}  // namespace Engine
