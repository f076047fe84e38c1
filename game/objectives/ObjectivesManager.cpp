// Goal creation, counting on arrival of the fly-to-goal effect, and the win and colour queries.
#include "game/objectives/ObjectivesManager.h"

#include <algorithm>
#include <string>

#include "configuration/AssetsConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/platform/Haptics.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/UIParticleImage.h"
#include "game/move/ILevelManager.h"
#include "game/signals/Accessibility.h"
#include "game/templates/GameSprites.h"
#include "game/templates/TemplateRegistry.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/attraction/GUIAttraction.h"
#include "vorn/auto_gui/attraction/GUIAttractionPlayer.h"

namespace Stackfold {

// Turns a level's goal definitions into counters bound to the goal widgets and feeds them from
// merges and broken boxes. CreateGoals rebuilds all per-level state; the message handlers then
// choose which goals count an event and launch an effect for each, and Arrive adds the count once
// that effect lands, reports it and may ask for the win check. The goals, the landing
// subscriptions and the in-flight count belong together and are reset together. Injection has to
// come before enabling, because OnEnable subscribes to nothing while the bus is null.
void ObjectivesManager::DependencyInjection(AssetsConfiguration* assets, Engine::SignalBus* bus,
                                            VornExtensions::AutoGUI::ApiUI* api, ILevelManager* levels,
                                            TemplateRegistry* templates) {
    templateRegistry = templates;
    assetsConfiguration = assets;
    signalBus = bus;
    apiUI = api;
    levelManager = levels;
}

void ObjectivesManager::OnEnable() {
    if (!signalBus) return;
    subscriptions.push_back(
        signalBus->Subscribe<Signals::MergeStart>([this](const auto& m) { OnMergeStart(m); }));
    subscriptions.push_back(
        signalBus->Subscribe<Signals::BoxBreakStart>([this](const auto& m) { OnBoxBreakStart(m); }));
}

void ObjectivesManager::OnDisable() {
    // Emptied so that another OnEnable does not add a second pair of handlers beside the first.
    // Effects in flight are left alone here; CreateGoals resets those.
    subscriptions.clear();
}

void ObjectivesManager::CreateGoals() {
    // Every target is disconnected, not just those the last level used, and before
    // currentGoals.clear() destroys the counters they were bound to.
    for (ID target : guiTargets) apiUI->Disconnect(target);
    apiUI->Disconnect(progressBarId);
    // The landing callbacks capture raw Goal pointers, so their subscriptions are released before
    // the goals are.
    arrivals.clear();
    effectsInFlight = 0;
    currentLevelSO = levelManager->CurrentLevelSO();
    currentGoals.clear();
    anyColor = boxColor = false;
    if (!currentLevelSO || currentLevelSO->Goals.empty()) return;

    struct Planned {
        GoalData data;
        MatColor color;
    };
    std::vector<Planned> planned;
    const GoalData& first = currentLevelSO->Goals.front();
    // The first entry alone decides the kind of level. A box or any-colour goal there becomes the
    // single goal and later entries are ignored; otherwise each entry becomes a goal of its own
    // colour.
    if (first.ColorIndex == GoalData::BoxGoal) {
        boxColor = true;
        planned.push_back({first, MatColor::Box});
    } else if (first.ColorIndex == GoalData::AnyColorGoal) {
        anyColor = true;
        planned.push_back({first, MatColor::Rainbow});
    } else {
        for (const GoalData& data : currentLevelSO->Goals)
            planned.push_back({data, currentLevelSO->GetColor(data.ColorIndex)});
    }
    // Goal i is shown by guiTargets[i], so with four targets a level defining six goals keeps the
    // first four, and the other two do not count towards the win.
    if (planned.size() > guiTargets.size()) planned.resize(guiTargets.size());

    for (size_t i = 0; i < planned.size(); ++i) {
        Engine::Sprite picture = GameSprites::Get(assetsConfiguration->GetNodeSprite(planned[i].color));
        auto goal = std::make_unique<Goal>(planned[i].data, planned[i].color, picture);
        // The counter starts at the goal kind's value, so the reset to 0 below reaches the widget.
        goal->ItemCollected.SetValue(boxColor ? GoalData::BoxGoal : GoalData::AnyColorGoal);
        // Copied into an int so that the selectors hold the number itself and not the goal. With
        // 12 required and 5 collected they give "5/12" and 7 remaining.
        int required = goal->GoalCount;
        apiUI->Connect(guiTargets[i], goal->ItemCollected, picture)
            .AddSelector<std::string>(
                [required](int count) { return std::to_string(count) + "/" + std::to_string(required); })
            .AddSelector<int>([required](int count) { return required - count; })
            .AddDataSelector<Engine::Sprite>([](const Engine::Sprite& sprite) { return sprite; });
        goal->AttractionPlayer = apiUI->DeclareAttraction(
            templateRegistry->Get<VornExtensions::AutoGUI::Attraction::GUIAttraction>(
                assetsConfiguration->NodeCollected_UI_VFX_Prefab));
        goal->AttractionPlayer->WithSprite(picture);
        goal->ItemCollected.SetValue(0);
        // Moving the unique_ptr leaves the Goal at its address, so the counter connected above
        // stays valid as the vector grows.
        currentGoals.push_back(std::move(goal));
    }
}

// Reads the progress and not the raw count; 1 is the top of the shown range. An empty goal list
// gives true, as all_of does for an empty range.
bool ObjectivesManager::GoalsCompleted() const {
    return std::all_of(currentGoals.begin(), currentGoals.end(),
                       [](const auto& goal) { return goal->ProgressRP.Value() >= 1.0f; });
}

// Starts from the level's available colours and strikes out those of unfinished goals. With A, B
// and C available, A finished and B still open, the result is A and C.
std::vector<MatColor> ObjectivesManager::GetDoneColorsAndNotInGoals() const {
    if (currentGoals.empty() || !currentLevelSO) return {};
    std::vector<MatColor> colors = currentLevelSO->availableColors;
    for (const auto& goal : currentGoals) {
        if (goal->ProgressRP.Value() >= 1.0f) continue;
        auto it = std::find(colors.begin(), colors.end(), goal->GoalNodeColor);
        // A goal colour that is not among the available ones strikes out nothing.
        if (it != colors.end()) colors.erase(it);
    }
    return colors;
}

std::vector<MatColor> ObjectivesManager::GetDoneColors() const {
    std::vector<MatColor> done;
    for (const auto& goal : currentGoals)
        if (goal->ProgressRP.Value() >= 1.0f) done.push_back(goal->GoalNodeColor);
    return done;
}

// Adds one to each goal directly, with no effect, no GoalCollected message and no win check.
void ObjectivesManager::DEV_GoalTest() {
    for (const auto& goal : currentGoals) goal->Collect(1);
}

void ObjectivesManager::OnMergeStart(const Signals::MergeStart& message) {
    if (boxColor || currentGoals.empty()) return;
    if (anyColor) {
        FlyToGoal(0, message.MergePos, message.NodeCount,
                  GameSprites::Get(assetsConfiguration->GetNodeSprite(MatColor::Rainbow)));
        return;
    }
    // The loop does not stop at a match: two goals of the same colour each get their own effect
    // and the full node count.
    for (size_t i = 0; i < currentGoals.size(); ++i)
        if (currentGoals[i]->GoalNodeColor == message.NodeColor)
            FlyToGoal(i, message.MergePos, message.NodeCount, currentGoals[i]->VfxSprite);
}

void ObjectivesManager::OnBoxBreakStart(const Signals::BoxBreakStart& message) {
    if (!boxColor || currentGoals.empty()) return;
    FlyToGoal(0, message.BoxPos, 1, GameSprites::Get(assetsConfiguration->GetNodeSprite(MatColor::Box)));
}

void ObjectivesManager::FlyToGoal(size_t goalIndex, glm::vec3 from, int count, const Engine::Sprite& sprite) {
    // This pointer is captured by the landing callback and stays valid until CreateGoals clears
    // the goals.
    Goal* goal = currentGoals[goalIndex].get();
    auto& player = *goal->AttractionPlayer;
    player.From(from, true)
        .To(guiTargets[goalIndex], false)
        .WithSprite(sprite)
        .WithSettings([count](Engine::UI::UIParticleImage& particles) {
            particles.burstCount = count;
            if (Accessibility::ReducedMotion()) particles.attractDuration = 0.15f;  // a short flight
        });
    // The count is applied when the burst lands; an effect with no open widget lands at once.
    // Counted before it runs: an effect that lands at once lands inside Run.
    ++effectsInFlight;
    // Shared by all copies of the callback, so that a repeated notification neither lowers
    // effectsInFlight twice nor collects the count again.
    auto done = std::make_shared<bool>(false);
    arrivals.push_back(player.Run()->Subscribe([this, goal, count, done] {
        if (*done) return;
        *done = true;
        // Lowered before Arrive, so that zero there means this was the last effect. Of two in
        // flight, the first to land still sees 1.
        --effectsInFlight;
        Arrive(goal, count);
    }));
}

void ObjectivesManager::Arrive(Goal* goal, int count) {
    // Comes first because GoalsCompleted below reads the progress this collection changes.
    goal->Collect(count);
    // Told before the level asks about the win, so that the tick is heard before a win it completes.
    signalBus->Fire(Signals::GoalCollected(count));
    // The level is decided by the last collection still on its way, or by one that meets every goal:
    // a loss is not decided while another collection could still win it.
    if (effectsInFlight == 0 || GoalsCompleted()) levelManager->CheckLevelWin();
    Engine::Haptics::Light();
}

}  // namespace Stackfold
