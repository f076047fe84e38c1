// Plays a scripted scenario through the real game, headless: a level, configuration overrides,
// progress, a seed, an optional first dock and a list of actions (drops, holds, waits, button
// presses) sent through the pointer path. Reports the board, dock, goals, screens and every game
// message as one JSON object. Tests and level designers use it to reproduce a situation.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Stackfold {

// Bad scenario input: unknown names, bad coordinates, malformed JSON. The text says what and where.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioRunner {
public:
    // Runs the scenario in a World of its own; throws ScenarioError for bad input.
    static nlohmann::ordered_json Run(const nlohmann::json& scenario);
    // Parses and runs; bad JSON is a ScenarioError too.
    static nlohmann::ordered_json RunText(const std::string& scenarioText);
};

}  // namespace Stackfold
