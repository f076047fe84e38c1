// The collect animation's tweens and bookkeeping.
#include "vorn/auto_gui/attraction/Vorn_GUICollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"

namespace {

using Engine::UI::RectTransform;

// Tweens the anchored position by reading and writing it through the raw item pointer. The Ref
// passed first names the item as the object the tween belongs to.
Engine::Tween MoveAnchored(RectTransform* item, glm::vec2 to, float duration) {
    return Engine::Tweens::To<glm::vec2>(
        Engine::Ref<Engine::Object>(item), [item] { return item->anchoredPosition(); },
        [item](glm::vec2 v) { item->SetAnchoredPosition(v); }, to, duration);
}

Engine::Tween Resize(RectTransform* item, glm::vec2 to, float duration) {
    return Engine::Tweens::To<glm::vec2>(
        Engine::Ref<Engine::Object>(item), [item] { return item->sizeDelta(); },
        [item](glm::vec2 v) { item->SetSizeDelta(v); }, to, duration);
}

// The size each item shrinks to while it flies to the panel, whatever size its template has.
constexpr glm::vec2 LandedSize{50.0f, 50.0f};

}  // namespace

void Vorn_GUICollection::Awake() {
    // A camera assigned before Awake is kept.
    if (!mainCamera) mainCamera = Engine::Camera::main();
}

// Shifts the origin from the screen's corner to its centre. On a 1080 x 1920 screen the point
// (800, 960) becomes (260, 0). Without a camera, the x and y of the input are taken as screen
// pixels already.
glm::vec2 Vorn_GUICollection::WorldToHolder(glm::vec3 world) const {
    glm::vec2 screen = mainCamera ? glm::vec2(mainCamera->WorldToScreenPoint(world)) : glm::vec2(world);
    return screen - glm::vec2(Engine::Screen::width * 0.5f, Engine::Screen::height * 0.5f);
}

glm::vec2 Vorn_GUICollection::SwitchToRectTransform(RectTransform* from, RectTransform* to) {
    const glm::vec2 fromCentre = from->rect().center();
    const glm::vec2 screenPoint = glm::vec2(from->position()) + fromCentre;
    // The local point is measured from the pivot of `to`, so subtracting the rectangle's centre
    // makes it relative to the middle. With an anchored position of (0, 0) and a centre of (540,
    // 960), the local point (540, 960) gives (0, 0).
    const glm::vec2 localPoint = glm::vec2(to->InverseTransformPoint(glm::vec3(screenPoint, 0.0f)));
    return to->anchoredPosition() + localPoint - to->rect().center();
}

glm::vec2 Vorn_GUICollection::GetRectTransformPositionOnHolderPanel(RectTransform* rt) const {
    return SwitchToRectTransform(rt, HolderPanel.Get());
}

// Both ends are worked out at the time of the call, so a target that moves during the delay or the
// flight is not followed. HolderPanel must be set beforehand.
void Vorn_GUICollection::AddPrefabOnWorldPositionWithDelay(const ItemTemplate& uiPrefab,
                                                           Callback callbackAction, glm::vec3 fromWordlPos,
                                                           RectTransform* toRT, float delay,
                                                           int uiPrefabCount) {
    AddPrefabOnScreenPositionWithDelay(uiPrefab, std::move(callbackAction), WorldToHolder(fromWordlPos),
                                       SwitchToRectTransform(toRT, HolderPanel.Get()), delay, uiPrefabCount);
}

void Vorn_GUICollection::AddPrefabOnRectTransformPositionWithDelay(const ItemTemplate& uiPrefab,
                                                                   Callback callbackAction,
                                                                   RectTransform* fromRT, RectTransform* toRT,
                                                                   float delay, int starsCount) {
    AddPrefabOnScreenPositionWithDelay(uiPrefab, std::move(callbackAction),
                                       SwitchToRectTransform(fromRT, HolderPanel.Get()),
                                       SwitchToRectTransform(toRT, HolderPanel.Get()), delay, starsCount);
}

void Vorn_GUICollection::AddPrefabOnScreenPositionWithDelay(const ItemTemplate& uiPrefab,
                                                            Callback callbackAction, glm::vec2 fromScreenPos,
                                                            glm::vec2 toScreenPos, float delay,
                                                            int uiPrefabCount) {
    // Shared by all requests: a newer one overwrites the count that the final callback receives.
    // With a count of zero the loop is skipped and this request never calls its callback.
    PrefabCount = uiPrefabCount;
    const float radius = uiPrefabCount <= 10 ? 100.0f : 150.0f;
    for (int i = 0; i < uiPrefabCount; ++i) {
        // Counted when scheduled, not when spawned, so an item that lands early is not taken for
        // the last while others still wait.
        ++animsInProgress;
        glm::vec2 start = fromScreenPos;
        if (i > 0) {
            glm::vec3 scatter = Engine::Random::InsideUnitSphere();
            // Two axes of a random point in the unit sphere give a flat offset no longer than the
            // radius.
            start += radius * glm::vec2(scatter.x, scatter.z);
        }
        // The template, callback and positions are captured by value, because the parameters and
        // locals are gone when the delay ends.
        gameObject()->world().DelayedCall(
            delay,
            [this, uiPrefab, callbackAction, start, toScreenPos] {
                HopAndFly(uiPrefab, callbackAction, start, toScreenPos);
            },
            /*ignoreTimeScale*/ true, this);
    }
}

void Vorn_GUICollection::AddPrefabInSeriesOnWorldPositionWithDelay(const ItemTemplate& uiPrefab,
                                                                   Callback callbackAction,
                                                                   glm::vec3 fromWordlPos,
                                                                   RectTransform* toRT, float delay,
                                                                   int uiPrefabCount) {
    const glm::vec2 start = WorldToHolder(fromWordlPos);
    const glm::vec2 destination = SwitchToRectTransform(toRT, HolderPanel.Get());
    PrefabCount = uiPrefabCount;
    for (int i = 0; i < uiPrefabCount; ++i) {
        ++animsInProgress;
        // A delay of 0.1 gives waits of 0, 0.1 and 0.2 seconds.
        const float wait = static_cast<float>(i) * delay;
        // Item 0, or every item when the delay is zero or less, is spawned before this method
        // returns.
        if (wait <= 0) {
            FlyWithoutHop(uiPrefab, callbackAction, start, destination);
            continue;
        }
        gameObject()->world().DelayedCall(
            wait,
            [this, uiPrefab, callbackAction, start, destination] {
                FlyWithoutHop(uiPrefab, callbackAction, start, destination);
            },
            /*ignoreTimeScale*/ true, this);
    }
}

RectTransform* Vorn_GUICollection::Spawn(const ItemTemplate& uiPrefab, glm::vec2 from) {
    RectTransform* item = Engine::Instantiate(uiPrefab, HolderPanel.Get());
    item->SetAnchoredPosition(from);
    return item;
}

// Runs two stages in sequence: a rise of 50 units, then the flight with the shrink alongside it.
// With the default times an item lands 1.0 second after it appears (0.2 + 0.8).
void Vorn_GUICollection::HopAndFly(const ItemTemplate& uiPrefab, const Callback& callbackAction,
                                   glm::vec2 from, glm::vec2 to) {
    RectTransform* item = Spawn(uiPrefab, from);
    Engine::Ref<Vorn_GUICollection> self(this);
    MoveAnchored(item, from + glm::vec2(0.0f, 50.0f), StarPunchScaleAnimTime)
        .OnComplete([self, item, to, callbackAction] {
            // The component may be destroyed during the hop, and the next stage reads its fields.
            if (!self) return;
            Resize(item, LandedSize, self->StarToPanelAnimTime).SetEase(Engine::Ease::InQuart);
            MoveAnchored(item, to, self->StarToPanelAnimTime)
                .SetEase(Engine::Ease::InQuart)
                .OnComplete([self, item, callbackAction] {
                    if (self) self->Finish(item, callbackAction);
                });
        });
}

void Vorn_GUICollection::FlyWithoutHop(const ItemTemplate& uiPrefab, const Callback& callbackAction,
                                       glm::vec2 from, glm::vec2 to) {
    RectTransform* item = Spawn(uiPrefab, from);
    Engine::Ref<Vorn_GUICollection> self(this);
    // The shrink ends 0.1 second before the move, so the move is the one that reports the landing.
    Resize(item, LandedSize, 0.3f).SetEase(Engine::Ease::InQuart);
    MoveAnchored(item, to, 0.4f).SetEase(Engine::Ease::InQuart).OnComplete([self, item, callbackAction] {
        if (self) self->Finish(item, callbackAction);
    });
}

void Vorn_GUICollection::Finish(RectTransform* item, const Callback& callbackAction) {
    // Tested across all running requests. If requests of 3 and 2 items overlap, the counter
    // reaches 5 and only the fifth landing runs its callback, with the latest request's count.
    const bool last = animsInProgress == 1;
    // Lowered before the callback runs, so a callback that starts a new request counts up from
    // zero.
    --animsInProgress;
    if (last && callbackAction) callbackAction(PrefabCount);
    // Destruction is put off until after this tween's completion handler, and the Ref makes it a
    // no-op if the item is already gone by then.
    Engine::Ref<Engine::GameObject> object(item->gameObject());
    gameObject()->world().DelayedCall(
        0.01f,
        [object] {
            if (object) Engine::Destroy(object.Get());
        },
        false, item);
}
