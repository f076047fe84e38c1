// A self-contained "collected" animation for plain UI templates: items appear at a point, hop,
// shrink and fly into a panel, and a callback runs when the last item of all running requests
// lands. Positions are anchored positions in HolderPanel unless named otherwise.
#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/RectTransform.h"

class Vorn_GUICollection : public Engine::Component {
public:
    using ItemTemplate = Engine::Template<Engine::UI::RectTransform>;
    using Callback = std::function<void(int)>;

    Engine::Ref<Engine::UI::RectTransform> HolderPanel;
    Engine::Ref<Engine::Camera> mainCamera;  // the scene's main camera, found at creation
    int PrefabCount = 0;                     // item count of the latest request
    float StarPunchScaleAnimTime = 0.2f;
    float StarToPanelAnimTime = 0.8f;

    int AnimsInProgress() const { return animsInProgress; }
    void SetAnimsInProgress(int value) { animsInProgress = value; }

    // From a world point (through the main camera) to a rectangle; all items together after delay.
    void AddPrefabOnWorldPositionWithDelay(const ItemTemplate& uiPrefab, Callback callbackAction,
                                           glm::vec3 fromWordlPos, Engine::UI::RectTransform* toRT,
                                           float delay, int uiPrefabCount);
    void AddPrefabOnRectTransformPositionWithDelay(const ItemTemplate& uiPrefab, Callback callbackAction,
                                                   Engine::UI::RectTransform* fromRT,
                                                   Engine::UI::RectTransform* toRT, float delay,
                                                   int starsCount);
    // Item 0 starts at fromScreenPos, the others scattered around it (radius 100, or 150 for more
    // than 10 items); after `delay` seconds of real time they hop and fly to toScreenPos.
    void AddPrefabOnScreenPositionWithDelay(const ItemTemplate& uiPrefab, Callback callbackAction,
                                            glm::vec2 fromScreenPos, glm::vec2 toScreenPos, float delay,
                                            int uiPrefabCount);
    // Items leave one after another, `delay` seconds of real time apart, the first at once.
    void AddPrefabInSeriesOnWorldPositionWithDelay(const ItemTemplate& uiPrefab, Callback callbackAction,
                                                   glm::vec3 fromWordlPos, Engine::UI::RectTransform* toRT,
                                                   float delay, int uiPrefabCount);

    glm::vec2 GetRectTransformPositionOnHolderPanel(Engine::UI::RectTransform* rt) const;
    // The anchored position in `to` that puts a point over the centre of `from`.
    static glm::vec2 SwitchToRectTransform(Engine::UI::RectTransform* from, Engine::UI::RectTransform* to);

protected:
    void Awake() override;

private:
    glm::vec2 WorldToHolder(glm::vec3 world) const;
    void HopAndFly(const ItemTemplate& uiPrefab, const Callback& callbackAction, glm::vec2 from,
                   glm::vec2 to);
    void FlyWithoutHop(const ItemTemplate& uiPrefab, const Callback& callbackAction, glm::vec2 from,
                       glm::vec2 to);
    Engine::UI::RectTransform* Spawn(const ItemTemplate& uiPrefab, glm::vec2 from);
    void Finish(Engine::UI::RectTransform* item, const Callback& callbackAction);

    int animsInProgress = 0;
};
