// JSON form of the player's progress.
#include "utility/PlayerProgress.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/JsonInput.h"

namespace Utility {
namespace {

std::string Describe(const nlohmann::json& value) {
    return Engine::JsonInput::Describe(value, 40);
}

[[noreturn]] void Fail(const std::string& key, const std::string& expected, const nlohmann::json& found) {
    throw ProgressFormatError("key '" + key + "': expected " + expected + ", found " + Describe(found));
}

std::optional<int> ReadCounter(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_object()) Fail(key, "an object with an integer \"Value\"", *it);
    const auto value = it->find("Value");
    if (value == it->end()) return std::nullopt;
    // No counter of the game goes below zero; a negative level has no level to show.
    bool fits = false;
    if (value->is_number_unsigned())
        fits = value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    else if (value->is_number_integer())
        fits =
            value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(std::string(key) + ".Value", "an integer from 0 to 2147483647", *value);
    return value->get<int>();
}

std::optional<bool> ReadBool(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_boolean()) Fail(key, "true or false", *it);
    return it->get<bool>();
}

std::optional<double> ReadNumber(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_number()) Fail(key, "a number", *it);
    return it->get<double>();
}

}  // namespace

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

    if (level) Level.SetValue(*level);
    if (coins) Coins.SetValue(*coins);
    if (hammers) HammerBoostersCount.SetValue(*hammers);
    if (reshuffles) ReshuffleBoostersCount.SetValue(*reshuffles);
    if (music) musicOn = *music;
    if (sfx) sfxOn = *sfx;
    if (haptic) hapticOn = *haptic;
    if (quitTime) appQuitTime = *quitTime;
    FillData();
}

}  // namespace Utility
