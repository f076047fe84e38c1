// JSON form of the player's progress.
#include "utility/PlayerProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonInput.h"

namespace Utility {
namespace {

// Gives both Fail and the not-an-object error in ReadJson their text for the offending value, so
// the two messages describe it the same way.
std::string Describe(const nlohmann::json& value) {
    return Engine::JsonInput::Describe(value, 40);
}

// Never returns, so the readers below can use the value right after their type check without an
// else branch. A numeric musicOn, for example, throws "key 'musicOn': expected true or false,
// found ..." with the value described at the end.
[[noreturn]] void Fail(const std::string& key, const std::string& expected, const nlohmann::json& found) {
    throw ProgressFormatError("key '" + key + "': expected " + expected + ", found " + Describe(found));
}

// An absent key and an object without "Value" both give nullopt, which ReadJson takes as "keep the
// current value". A key that is present with the wrong shape throws instead.
std::optional<int> ReadCounter(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_object()) Fail(key, "an object with an integer \"Value\"", *it);
    const auto value = it->find("Value");
    if (value == it->end()) return std::nullopt;
    // No counter of the game goes below zero; a negative level has no level to show.
    bool fits = false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own wide type before narrowing to int. 2147483648 is refused here rather
    // than wrapped, and 5.0 is a floating-point value that matches neither branch, so fits stays
    // false.
    if (value->is_number_unsigned())
        fits = value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    else if (value->is_number_integer())
        fits =
            value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(std::string(key) + ".Value", "an integer from 0 to 2147483647", *value);
    return value->get<int>();
}

// A list of best stars: integers from 0 to 3, one a level.
std::optional<std::vector<int>> ReadStars(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_object()) Fail(key, "an object with a \"Value\" list of stars", *it);
    const auto value = it->find("Value");
    if (value == it->end()) return std::nullopt;
    if (!value->is_array()) Fail(std::string(key) + ".Value", "a list of stars from 0 to 3", *value);
    std::vector<int> stars;
    // An empty list is valid and comes back as a present, empty vector, so ReadJson then clears
    // LevelStars; a missing key leaves it alone.
    stars.reserve(value->size());
    for (const auto& entry : *value) {
        bool fits = false;
        if (entry.is_number_unsigned())
            fits = entry.get<std::uint64_t>() <= 3;
        else if (entry.is_number_integer())
            fits = entry.get<std::int64_t>() >= 0 && entry.get<std::int64_t>() <= 3;
        // One bad entry rejects the whole record, since dropping it would shift the stars of every
        // later level.
        if (!fits) Fail(std::string(key) + ".Value", "a list of stars from 0 to 3", entry);
        stars.push_back(entry.get<int>());
    }
    return stars;
}

std::optional<bool> ReadBool(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_boolean()) Fail(key, "true or false", *it);
    return it->get<bool>();
}

// Integers are accepted too and converted to double. The range is not checked here, because
// DateTime::FromMinutes clamps whatever it is given.
std::optional<double> ReadNumber(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_number()) Fail(key, "a number", *it);
    return it->get<double>();
}

}  // namespace

// An ordered_json keeps insertion order, so the order of these statements is the key order in the
// file.
nlohmann::ordered_json PlayerProgress::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Level"]["Value"] = Level.Value();
    json["Coins"]["Value"] = Coins.Value();
    json["HammerBoostersCount"]["Value"] = HammerBoostersCount.Value();
    json["ReshuffleBoostersCount"]["Value"] = ReshuffleBoostersCount.Value();
    json["musicOn"] = musicOn;
    json["sfxOn"] = sfxOn;
    json["hapticOn"] = hapticOn;
    // JSON has no infinities or NaN (they would be written as null and could not be read back).
    const double quitTime = std::isfinite(appQuitTime) ? appQuitTime : 0.0;
    json["appQuitTime"] = quitTime;
    // Derived from the quit time being written, so the two never disagree in the file (the game
    // sets appQuitTime right before saving on pause and quit).
    json["appQuitDateTime"] = DateTime::FromMinutes(quitTime).ToIsoString();
    // From here on a key is left out while its field has the default value. Reading leaves fields
    // of missing keys untouched, so a full round trip needs a freshly constructed record as its
    // target.
    if (!LevelStars.empty()) json["LevelStars"]["Value"] = LevelStars;
    if (ChestsOpened != 0) json["ChestsOpened"]["Value"] = ChestsOpened;
    if (colorBlindOn) json["colorBlindOn"] = true;
    if (reducedMotionOn) json["reducedMotionOn"] = true;
    if (!hintsOn) json["hintsOn"] = false;
    return json;
}

void PlayerProgress::ReadJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw ProgressFormatError(std::string("expected a JSON object, found ") + Describe(json));
    // Read everything first, so that a bad key changes nothing and notifies nobody.
    const auto level = ReadCounter(json, "Level");
    const auto coins = ReadCounter(json, "Coins");
    const auto hammers = ReadCounter(json, "HammerBoostersCount");
    const auto reshuffles = ReadCounter(json, "ReshuffleBoostersCount");
    const auto music = ReadBool(json, "musicOn");
    const auto sfx = ReadBool(json, "sfxOn");
    const auto haptic = ReadBool(json, "hapticOn");
    const auto quitTime = ReadNumber(json, "appQuitTime");
    auto stars = ReadStars(json, "LevelStars");
    const auto chests = ReadCounter(json, "ChestsOpened");
    const auto colorBlind = ReadBool(json, "colorBlindOn");
    const auto reducedMotion = ReadBool(json, "reducedMotionOn");
    const auto hints = ReadBool(json, "hintsOn");

    if (level) Level.SetValue(*level);
    if (coins) Coins.SetValue(*coins);
    if (hammers) HammerBoostersCount.SetValue(*hammers);
    if (reshuffles) ReshuffleBoostersCount.SetValue(*reshuffles);
    // Tests whether the key was present, not its value: a stored false still overwrites a current
    // true.
    if (music) musicOn = *music;
    if (sfx) sfxOn = *sfx;
    if (haptic) hapticOn = *haptic;
    if (quitTime) appQuitTime = *quitTime;
    if (stars) LevelStars = std::move(*stars);
    if (chests) ChestsOpened = *chests;
    if (colorBlind) colorBlindOn = *colorBlind;
    if (reducedMotion) reducedMotionOn = *reducedMotion;
    if (hints) hintsOn = *hints;
    // Must follow the appQuitTime assignment. The stored "appQuitDateTime" text is never read; a
    // quit time of 1440 minutes gives 0001-01-02T00:00:00 whatever that text says.
    FillData();
}

int PlayerProgress::StarsOf(int level) const {
    if (level < 0 || level >= static_cast<int>(LevelStars.size())) return 0;
    return LevelStars[static_cast<std::size_t>(level)];
}

// Zero or negative stars are never recorded, because StarsOf gives at least 0 for a level without
// an entry. With LevelStars {2}, recording 2 stars for level 3 grows the list to {2, 0, 0, 2}.
bool PlayerProgress::RecordStars(int level, int stars) {
    if (level < 0 || stars <= StarsOf(level)) return false;
    if (level >= static_cast<int>(LevelStars.size()))
        LevelStars.resize(static_cast<std::size_t>(level) + 1, 0);
    // The cap keeps the list within what ReadStars accepts; a stored 4 would make the whole saved
    // record unreadable at the next load.
    LevelStars[static_cast<std::size_t>(level)] = std::min(stars, 3);
    return true;
}

int PlayerProgress::TotalStars() const {
    int total = 0;
    for (int stars : LevelStars) total += stars;
    return total;
}

}  // namespace Utility
