// Gameplay tuning: dock and drag offsets, animation timings, the unfold mode, merging, camera
// shake, boosters and the tutorial tables. Nearly every manager of the game scene reads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "configuration/BoosterParams.h"
#include "configuration/Configuration.h"
#include "configuration/vocabulary/BoosterType.h"
#include "configuration/vocabulary/TutorialStep.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "collections/SerializedDictionary.h"

namespace Stackfold {

class LevelSO;

class GameplayConfiguration : public Configuration {
public:
    static constexpr std::string_view StaticTypeName = "GameplayConfiguration";

    GameplayConfiguration();

    // Base
    bool PreloadLevelOnStartup = false;
    bool SkipColorsThatAreNotOnBoard = false;
    // Bit i set: the pointer ray cast hits layer i. In the file: a number or a list of layers.
    std::uint32_t InputMask = 0xFFFFFFFFu;
    // Boosters
    std::vector<BoosterParams> Boosters;
    // Grid Settings
    glm::vec3 GridOffset{0.0f};
    // Block Settings
    float DestroyBlockDuration = 0.2f;
    Stackfold::UnfoldMode UnfoldMode = Stackfold::UnfoldMode::OneDirectionAndStack;
    // Input Stacks
    glm::vec3 StackSpawnOffset{0.0f};
    glm::vec3 StackMoveOffset{0.0f};
    glm::vec3 StackPerspectiveOffset{0.0f};
    // Stack Settings
    glm::vec2 GrowThresholds{0.3f, 0.25f};
    float GrowFirstDuration = 0.1f;
    float GrowSecondDuration = 0.1f;
    float SqueezeDuration = 0.1f;
    float ScaleInDock = 1.0f;
    // Stack slide and flip anim
    bool FlipAnimation = true;
    float SlideDuration = 0.2f;
    float FlipDuration = 0.15f;
    float ShakeFirstDuration = 0.1f;
    float ShakeSecondDuration = 0.2f;
    // Merge Settings
    int MergeCount = 8;
    bool MergeAllInStack = false;
    float DestroyStacksDelay = 0.03f;
    float BreakBoxDelay = 0.3f;
    // CameraShake
    glm::vec2 CameraShakePower{0.5f, 1.5f};
    int minMergeShake = 10;
    int maxMergeShake = 20;
    int cameraShakeVibrato = 60;
    float cameraShakeRandomness = 90.0f;
    float BombCameraShakePower = 2.0f;
    // Tutorial
    VornExtensions::Dictionary::SerializedDictionary<int, TutorialStep> TutorialData;
    VornExtensions::Dictionary::SerializedDictionary<TutorialStep, std::string> TutorialTexts;
    // The banner for an idea a player meets for the first time, by its LevelIdeas key
    // ("UnfoldMode.Closest", "BoxGoal", ...). An idea without a text shows no banner.
    VornExtensions::Dictionary::SerializedDictionary<std::string, std::string> IdeaTexts;

    // The rules of the level in play: the level's own where its file names them, the values above
    // otherwise. A value a tester changed in the console (it differs from the configuration file's)
    // wins over the level's. Set by the level lifecycle when a level is built; null plays the values
    // above.
    void PlayLevelRules(const LevelSO* level);
    Stackfold::UnfoldMode PlayedUnfoldMode() const;
    int PlayedMergeCount() const;
    bool PlayedMergeAllInStack() const;

    // The first booster of that type; VornExtensions::KeyNotFoundException "Wrong Booster Type" when none.
    // Rewards and second chances
    // The coins a win of a level already won gives (the first win gives the level reward).
    int ReplayWinReward = 10;
    // Every StarsPerChest stars together open a chest of ChestCoins coins or one booster.
    int StarsPerChest = 20;
    int ChestCoins = 100;
    // The coins the daily level gives once a day.
    int DailyReward = 100;
    // A continue after running out of moves gives ContinueMoves more; the first in one attempt
    // costs ContinuePrice coins and each further one ContinuePriceStep more.
    int ContinueMoves = 5;
    int ContinuePrice = 90;
    int ContinuePriceStep = 60;

    const BoosterParams& GetBoosterParamsByType(BoosterType type) const;
    // The step a level teaches, None when the level has none.
    TutorialStep GetTutorialStep(int level) const;
    // The whole grow animation of a stack.
    float FullGrowDuration() const { return GrowFirstDuration + GrowSecondDuration; }
    // Developer reset: deletes the progress file in the data folder, then clears the preference store.
    static void ClearAllGameFiles();
    static void ClearAllGameFiles(const std::filesystem::path& dataFolder);

    std::string_view TypeName() const override { return StaticTypeName; }
    void ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) override;

private:
    // The rule values as the configuration file gave them, to tell a console change from them.
    Stackfold::UnfoldMode fileUnfoldMode = Stackfold::UnfoldMode::OneDirectionAndStack;
    int fileMergeCount = 8;
    bool fileMergeAllInStack = false;
    // The level in play's own rules (unset: the values above).
    std::optional<Stackfold::UnfoldMode> levelUnfoldMode;
    std::optional<int> levelMergeCount;
    std::optional<bool> levelMergeAllInStack;
};

}  // namespace Stackfold
