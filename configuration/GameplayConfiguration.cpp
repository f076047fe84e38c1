// Lookups and file reading of the gameplay configuration.
#include "configuration/GameplayConfiguration.h"

#include <limits>

#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "utility/PlayerProgressHelper.h"
#include "collections/KeyNotFoundException.h"

namespace Stackfold {

// Fills a fresh BoosterParams and assigns it last, so a failed read leaves the target untouched.
// An optional field left out therefore gets the struct's default, such as a price of 0, and not
// what the target held before.
void ReadValue(const JsonField& field, BoosterParams& target) {
    BoosterParams params;
    field.Read("UIButtonID", params.UIButtonID);
    field.ReadRequired("BoosterType", params.BoosterType);
    field.Read("Level", params.Level);
    field.Read("Price", params.Price);
    if (params.Price < 0) field.At("Price", "").Fail("a price of 0 or more");
    target = params;
}

namespace {

// A layer mask: a 32-bit number (-1 for every layer) or a list of layer numbers 0 ... 31.
void ReadLayerMask(const JsonField& field, std::uint32_t& target) {
    constexpr std::string_view expected = "a layer mask: a 32-bit number, or a list of layers from 0 to 31";
    const auto& json = field.Json();
    if (json.is_number_integer()) {
        // nlohmann's is_number_integer is true for signed and unsigned storage alike, so the sign
        // is settled first and each side is then checked in its own 64-bit type. Accepted values
        // run from -2147483648 to 4294967295; 4294967296 fails.
        const bool negative = !json.is_number_unsigned() && json.get<std::int64_t>() < 0;
        if (negative ? json.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min()
                     : json.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            field.Fail(expected);
        // Going through int32 keeps the two's complement bits: -1 becomes 0xFFFFFFFF, which has
        // every layer set.
        target = negative ? static_cast<std::uint32_t>(static_cast<std::int32_t>(json.get<std::int64_t>()))
                          : static_cast<std::uint32_t>(json.get<std::uint64_t>());
        return;
    }
    if (!json.is_array()) field.Fail(expected);
    // Layers are collected apart from the target, so a bad element leaves the old mask in place.
    // The list [0, 3] gives 1 | 8 = 9, a repeated layer changes nothing and an empty list gives 0.
    std::uint32_t mask = 0;
    for (const JsonField& layer : field.Elements(expected)) {
        int index = 0;
        ReadValue(layer, index);
        // The range check must come before the shift, because shifting a 32-bit value by a
        // negative count or by 32 or more is undefined.
        if (index < 0 || index > 31) layer.Fail("a layer from 0 to 31");
        mask |= 1u << index;
    }
    target = mask;
}

}  // namespace

GameplayConfiguration::GameplayConfiguration() {
    // Add throws on a key that is already present, so each step may be listed here only once.
    TutorialTexts.Add(TutorialStep::Input, "Drag & drop blocks");
    TutorialTexts.Add(TutorialStep::MergeAndCollect, "Connect 5 small block to collect them!");
    TutorialTexts.Add(TutorialStep::Bomb, "bomb");
    TutorialTexts.Add(TutorialStep::Reshuffle, "reshuffle");
}

// The first entry of the type wins if the list repeats it. The result refers into Boosters, so do
// not hold it across a change to that list.
const BoosterParams& GameplayConfiguration::GetBoosterParamsByType(BoosterType type) const {
    for (const BoosterParams& params : Boosters)
        if (params.BoosterType == type) return params;
    throw VornExtensions::KeyNotFoundException("Wrong Booster Type");
}

TutorialStep GameplayConfiguration::GetTutorialStep(int level) const {
    TutorialStep step = TutorialStep::None;
    // On a miss TryGetValue assigns TutorialStep{}, so a level without an entry yields the zero
    // enumerator whatever step started as.
    TutorialData.TryGetValue(level, step);
    return step;
}

void GameplayConfiguration::ClearAllGameFiles() {
    ClearAllGameFiles(Engine::Application::PersistentDataPath());
}

// Only the progress file depends on dataFolder; the player preferences are cleared whichever
// folder is passed. If removing the file throws, the preferences have not been touched yet.
void GameplayConfiguration::ClearAllGameFiles(const std::filesystem::path& dataFolder) {
    const std::filesystem::path progress = Utility::PlayerProgressHelper::SaveFilePath(dataFolder);
    if (std::filesystem::exists(progress)) std::filesystem::remove(progress);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
}

namespace {

// A duration or delay: a time in seconds, never negative (a tween or a wait cannot run backwards).
void ReadSeconds(const JsonField& object, std::string_view key, float& target) {
    const auto field = object.Find(key);
    if (!field) return;
    ReadValue(*field, target);
    if (target < 0) field->Fail("a time in seconds of 0 or more");
}

// A price, reward or count: an integer of at least `least`.
void ReadCount(const JsonField& object, std::string_view key, int& target, int least) {
    const auto field = object.Find(key);
    if (!field) return;
    ReadValue(*field, target);
    if (target < least) field->Fail("an integer of " + std::to_string(least) + " or more");
}

}  // namespace

// All three rules are overwritten on every call, so nothing carries over from the previous level.
// A null level, or a rule the level leaves unset, falls back to the game's value.
void GameplayConfiguration::PlayLevelRules(const LevelSO* level) {
    levelUnfoldMode = level ? level->UnfoldMode : std::nullopt;
    levelMergeCount = level ? level->MergeCount : std::nullopt;
    levelMergeAllInStack = level ? level->MergeAllInStack : std::nullopt;
}

namespace {
// The level's value unless the game's was changed away from the file's (a tester's console value).
template <class T>
T Played(const T& game, const T& file, const std::optional<T>& level) {
    // With 5 in the file and 3 in the level, an untouched game value of 5 plays as 3, while a game
    // value changed to 8 plays as 8. Setting it back to 5 counts as untouched again, so the
    // level's 3 returns.
    return level && game == file ? *level : game;
}
}  // namespace

Stackfold::UnfoldMode GameplayConfiguration::PlayedUnfoldMode() const {
    return Played(UnfoldMode, fileUnfoldMode, levelUnfoldMode);
}

int GameplayConfiguration::PlayedMergeCount() const {
    return Played(MergeCount, fileMergeCount, levelMergeCount);
}

bool GameplayConfiguration::PlayedMergeAllInStack() const {
    return Played(MergeAllInStack, fileMergeAllInStack, levelMergeAllInStack);
}

// Fields are written straight into this object, so a failure midway leaves it partly read; the
// typed Load then discards the asset as the exception passes through.
void GameplayConfiguration::ReadJson(const JsonField& object, const std::filesystem::path&) {
    object.Read("PreloadLevelOnStartup", PreloadLevelOnStartup);
    object.Read("SkipColorsThatAreNotOnBoard", SkipColorsThatAreNotOnBoard);
    if (const auto mask = object.Find("InputMask")) ReadLayerMask(*mask, InputMask);
    object.Read("Boosters", Boosters);
    object.Read("GridOffset", GridOffset);
    ReadSeconds(object, "DestroyBlockDuration", DestroyBlockDuration);
    object.Read("UnfoldMode", UnfoldMode);
    object.Read("StackSpawnOffset", StackSpawnOffset);
    object.Read("StackMoveOffset", StackMoveOffset);
    object.Read("StackPerspectiveOffset", StackPerspectiveOffset);
    object.Read("GrowThresholds", GrowThresholds);
    ReadSeconds(object, "GrowFirstDuration", GrowFirstDuration);
    ReadSeconds(object, "GrowSecondDuration", GrowSecondDuration);
    ReadSeconds(object, "SqueezeDuration", SqueezeDuration);
    object.Read("ScaleInDock", ScaleInDock);
    object.Read("FlipAnimation", FlipAnimation);
    ReadSeconds(object, "SlideDuration", SlideDuration);
    ReadSeconds(object, "FlipDuration", FlipDuration);
    ReadSeconds(object, "ShakeFirstDuration", ShakeFirstDuration);
    ReadSeconds(object, "ShakeSecondDuration", ShakeSecondDuration);
    if (const auto field = object.Find("MergeCount")) {
        ReadValue(*field, MergeCount);
        if (MergeCount < 1) field->Fail("a positive integer");
    }
    object.Read("MergeAllInStack", MergeAllInStack);
    // These copies must follow the reads of all three fields. Taken earlier, a file's 7 over a
    // default of 5 would look like a changed game value, and Played would ignore the level's rule.
    fileUnfoldMode = UnfoldMode;
    fileMergeCount = MergeCount;
    fileMergeAllInStack = MergeAllInStack;
    ReadSeconds(object, "DestroyStacksDelay", DestroyStacksDelay);
    ReadSeconds(object, "BreakBoxDelay", BreakBoxDelay);
    object.Read("CameraShakePower", CameraShakePower);
    object.Read("minMergeShake", minMergeShake);
    object.Read("maxMergeShake", maxMergeShake);
    // The merge shake is interpolated over minMergeShake ... maxMergeShake.
    if (maxMergeShake <= minMergeShake) {
        // Either bound may come from its default, so the check waits for both. The error is placed
        // on maxMergeShake if the file has it, else on minMergeShake, the only one the file could
        // have set. Equal bounds are refused too.
        const auto field = object.Find("maxMergeShake");
        (field ? *field : object.At("minMergeShake", ""))
            .FailBecause("maxMergeShake (" + std::to_string(maxMergeShake) +
                         ") must be above minMergeShake (" + std::to_string(minMergeShake) + ")");
    }
    object.Read("cameraShakeVibrato", cameraShakeVibrato);
    object.Read("cameraShakeRandomness", cameraShakeRandomness);
    object.Read("BombCameraShakePower", BombCameraShakePower);
    object.Read("TutorialData", TutorialData);
    object.Read("TutorialTexts", TutorialTexts);
    object.Read("IdeaTexts", IdeaTexts);
    // The last argument is the smallest value accepted: rewards and prices may be 0, but
    // StarsPerChest and ContinueMoves must be at least 1. A field left out is not checked and
    // keeps its current value.
    ReadCount(object, "ReplayWinReward", ReplayWinReward, 0);
    ReadCount(object, "StarsPerChest", StarsPerChest, 1);
    ReadCount(object, "ChestCoins", ChestCoins, 0);
    ReadCount(object, "DailyReward", DailyReward, 0);
    ReadCount(object, "ContinueMoves", ContinueMoves, 1);
    ReadCount(object, "ContinuePrice", ContinuePrice, 0);
    ReadCount(object, "ContinuePriceStep", ContinuePriceStep, 0);
}

}  // namespace Stackfold
