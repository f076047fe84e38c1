// The scenario runner: sets the game up from the scenario, plays its actions through the pointer
// and reports the outcome.
#include "game/sim/ScenarioRunner.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/core/Application.h"
#include "engine/core/JsonInput.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/signals/SignalBus.h"
#include "game/board/Block.h"
#include "game/board/BlockFactory.h"
#include "game/board/Box.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/signals/Signals.h"
#include "game/sim/GameSession.h"
#include "game/sim/PointerTargets.h"
#include "game/tutorial/TutorialManager.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Turns a scenario in JSON into a played game and a JSON report of how it ended. The text is
// checked for depth and parsed, then a Session validates the fields, prepares a private data
// folder, boots a GameSession, performs the actions one after another and reads the result from
// the managers. The order is part of the contract: folder, progress and seed come before the boot,
// recording and the level override before the first step, and the dock is replaced once the level
// has settled. Bad input ends the run through Fail, whose text names the field at fault.
constexpr float Frame = 1.0f / 60.0f;
// Added after each settling wait, on top of the time the placing itself takes.
constexpr float SettleSeconds = 1.5f;  // lets merges fly to their goals and tweens come to rest

// Being noreturn, it lets the callers below carry on as if the checked condition held, without a
// return of their own.
[[noreturn]] void Fail(const std::string& text) {
    throw ScenarioError(text);
}

// Reads an enum value by its name. The where text is the path to the value, such as
// dock[1].colors[0], and it opens the message; an unknown name also gets the list of valid ones.
template <class E>
E ParseName(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where + ": expected a name, found " + Engine::JsonInput::Describe(value));
    auto parsed = Parse<E>(value.get<std::string>());
    if (!parsed)
        Fail(where + ": unknown name \"" + value.get<std::string>() + "\" (one of " + JoinedNames<E>() + ")");
    return *parsed;
}

glm::ivec2 ParseNode(const Json& value, const std::string& where) {
    // The array test comes first, so size and elements are only looked at on an array. [2.0, 1] is
    // refused, because 2.0 parses as a floating number. Whether the node lies on the board is left
    // to NodeAt.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        Fail(where + ": expected [x, y] with two integers, found " + Engine::JsonInput::Describe(value));
    return {value[0].get<int>(), value[1].get<int>()};
}

// A fresh data folder per run, so a scenario never reads or writes the player's own files. It goes
// when the run ends, however it ends.
class FreshDataFolder {
public:
    FreshDataFolder() {
        // The process id keeps parallel processes apart and the atomic counter keeps runs within
        // one process apart: the first run of process 4242 gets stackfold-sim-4242-0.
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("stackfold-sim-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused by the system, so a folder of this name may remain from a process
        // that was killed.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // A copy would delete the folder while the other object still uses it.
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    ~FreshDataFolder() {
        // The overload with an error code reports a failed removal without throwing; the
        // destructor also runs while a ScenarioError unwinds, when a second exception would end
        // the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Accepts counters as plain numbers too: {"Level": 3} as well as {"Level": {"Value": 3}}.
Json ProgressFileJson(const Json& progress) {
    if (!progress.is_object())
        Fail("progress: expected an object, found " + Engine::JsonInput::Describe(progress));
    // Works on a copy, since the scenario is read-only. Only bare numbers are wrapped; a counter
    // already given as an object passes through as it is.
    Json file = progress;
    for (const char* counter : {"Level", "Coins", "HammerBoostersCount", "ReshuffleBoostersCount"})
        if (file.contains(counter) && file[counter].is_number())
            file[counter] = Json{{"Value", file[counter]}};
    return file;
}

// The state of one run. It refers to the caller's scenario without copying it, so the scenario
// must outlive it, and its manager pointers point into the GameSession local to Run, so they are
// good only until Run returns.
class Session {
public:
    Session(const Json& scenario) : scenario(scenario) {}

    OrderedJson Run() {
        // Comes first, so a misspelt field fails before a folder is made or a world booted.
        CheckKeys();
        // Declared before the game session and therefore destroyed after it, so the folder still
        // exists while the world shuts down, also when an exception ends the run.
        const FreshDataFolder folder;
        dataFolder = folder.Path();
        Engine::Application::SetPersistentDataPath(dataFolder);
        // Has to follow the change of path, so that the preferences are not those of the folder
        // used before.
        Engine::PlayerPrefs::Reload();
        WriteProgress();
        if (scenario.contains("level")) {
            try {
                // The level's object is written back to text because FromJsonText takes text. What
                // it throws is passed on as a scenario error that starts with the field's name.
                level = std::make_unique<LevelSO>(
                    LevelSO::FromJsonText(scenario["level"].dump(), "<scenario level>"));
            } catch (const std::exception& e) {
                Fail(std::string("level: ") + e.what());
            }
        }
        // Seeded before the scene is built, so random draws made during the boot depend on the
        // seed too. Without a seed field 7 is used, so such a scenario starts from the same seed
        // each time.
        Engine::Random::Seed(scenario.value("seed", 7u));

        MainSceneOptions options = UnattendedSceneOptions();
        // The configuration has to be changed before the scene's first frame, hence the hook and
        // not a call after the constructor.
        options.beforeStart = [this](Engine::Container& container) { ApplyConfig(container); };
        GameSession world(options);

        game = &world.Game();
        levels = &world.Levels();
        grid = &world.Grid();
        stacks = &world.Stacks();
        screens = &world.Screens();
        objectives = &world.Objectives();
        boosters = &world.Boosters();
        tutorial = world.Container().Resolve<TutorialManager>();
        // Subscribed after the boot and before the first step: messages of the level's start are
        // recorded, those sent while the session was being constructed are not.
        RecordMessages(world.Bus());
        // The level belongs to this object, which outlives the local session, so the address
        // handed over stays good.
        if (level) world.SetLevel(*level);

        // Allows five seconds of game time, about 300 steps, however long they take on the clock.
        if (!world.RunUntil([this] { return game->GetGameState() == GameState::Gameplay; }, 5.0f, Frame))
            Fail("the level did not start");
        Settle(world);
        // Done after the first settling, so the stacks the level dealt are replaced and not the
        // other way round.
        if (scenario.contains("dock")) ReplaceDock(world.Container());

        // value() returns a copy or the default list; binding it to a const reference keeps that
        // temporary alive to the end of Run.
        const Json& actions = scenario.value("actions", Json::array());
        if (!actions.is_array())
            Fail("actions: expected a list, found " + Engine::JsonInput::Describe(actions));
        // Actions run strictly in order, and the first one that fails ends the run without a
        // report.
        for (size_t i = 0; i < actions.size(); ++i)
            Perform(world, actions[i], "actions[" + std::to_string(i) + "]");

        // Read while the session is still alive, as the report goes through the manager pointers.
        return Report();
    }

private:
    void CheckKeys() const {
        if (!scenario.is_object())
            Fail("a scenario is a JSON object, found " + Engine::JsonInput::Describe(scenario));
        static const std::vector<std::string> known = {"config", "level", "progress",
                                                       "seed",   "dock",  "actions"};
        // An unknown key is an error, so that a typo such as "action" does not quietly play a
        // scenario without its actions.
        for (auto& [key, value] : scenario.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail("unknown scenario field \"" + key +
                     "\" (known: config, level, progress, seed, dock, actions)");
        // The parser stores 7 as unsigned, while -1 and 7.5 get other number types and are refused
        // here.
        if (scenario.contains("seed") && !scenario["seed"].is_number_unsigned())
            Fail("seed: expected a non-negative integer, found " +
                 Engine::JsonInput::Describe(scenario["seed"]));
    }

    void WriteProgress() {
        Utility::PlayerProgress progress;
        if (scenario.contains("progress")) {
            try {
                progress.ReadJson(ProgressFileJson(scenario["progress"]));
            } catch (const std::exception& e) {
                Fail(std::string("progress: ") + e.what());
            }
        }
        // Saved even when the scenario gives no progress; the file then holds a default
        // PlayerProgress.
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    }

    void ApplyConfig(Engine::Container& container) {
        if (!scenario.contains("config")) return;
        const Json& config = scenario["config"];
        if (!config.is_object())
            Fail("config: expected an object, found " + Engine::JsonInput::Describe(config));
        // The configuration object from the container is changed in place; without a config field
        // it is left alone.
        auto* gameplay = container.Resolve<GameplayConfiguration>();
        try {
            gameplay->ReadJson(JsonField(config, "<scenario config>"), Engine::Application::AssetsPath());
        } catch (const std::exception& e) {
            Fail(std::string("config: ") + e.what());
        }
    }

    // Appends the text of each listed message to events in the order of arrival, which is the
    // order the report shows. A signal missing from the list never reaches the report, so a new
    // one needs its own line here and a ToString.
    void RecordMessages(Engine::SignalBus& bus) {
        // The message type appears in no parameter and cannot be deduced, which is why the calls
        // below spell out template operator().
        auto record = [this]<class M>(Engine::SignalBus& b) {
            subscriptions.push_back(b.Subscribe<M>([this](const M& m) { events.push_back(m.ToString()); }));
        };
        record.template operator()<Signals::SetCameraOrtho>(bus);
        record.template operator()<Signals::LockInput>(bus);
        record.template operator()<Signals::PreGameStateChange>(bus);
        record.template operator()<Signals::PostGameStateChange>(bus);
        record.template operator()<Signals::OnHoldPerformed>(bus);
        record.template operator()<Signals::OnHold>(bus);
        record.template operator()<Signals::OnHoldCanceled>(bus);
        record.template operator()<Signals::OnTapNotOnGridNode>(bus);
        record.template operator()<Signals::MergeStart>(bus);
        record.template operator()<Signals::BoxBreakStart>(bus);
        record.template operator()<Signals::ShowCombo>(bus);
        record.template operator()<Signals::LevelCreated>(bus);
        record.template operator()<Signals::BombMode>(bus);
        record.template operator()<Signals::BoosterUsed>(bus);
        record.template operator()<Signals::PutGroupNodeToGrid>(bus);
    }

    // Puts the scenario's stacks into the dock slots from the first on. Slots past the end of the
    // list keep what the level dealt: with one entry only slot 0 changes, and an empty list
    // changes nothing.
    void ReplaceDock(Engine::Container& container) {
        const Json& dock = scenario["dock"];
        if (!dock.is_array() || dock.size() > stacks->StackHolders.size())
            Fail("dock: expected a list of up to " + std::to_string(stacks->StackHolders.size()) + " stacks");
        auto* stackFactory = container.Resolve<StackFactory>();
        for (size_t slot = 0; slot < dock.size(); ++slot) {
            std::string where = "dock[" + std::to_string(slot) + "]";
            const Json& entry = dock[slot];
            // The tests run from the outside in, so colors is only looked up on an object that has
            // it. An empty list is refused, as a stack needs at least one block.
            if (!entry.is_object() || !entry.contains("colors") || !entry["colors"].is_array() ||
                entry["colors"].empty())
                Fail(where + ": expected {\"colors\": [...], \"direction\": ...} with at least one colour");
            std::vector<MatColor> colors;
            for (size_t c = 0; c < entry["colors"].size(); ++c)
                colors.push_back(
                    ParseName<MatColor>(entry["colors"][c], where + ".colors[" + std::to_string(c) + "]"));
            UnfoldDirection direction =
                entry.contains("direction")
                    ? ParseName<UnfoldDirection>(entry["direction"], where + ".direction")
                    : UnfoldDirection::Right;
            StackHolder* holder = stacks->StackHolders[slot];
            // Removed at once and not at the end of a frame, so the old stack and its replacement
            // never share the slot.
            if (holder->MyStack) Engine::DestroyImmediate(holder->MyStack->gameObject());
            // glm's quaternion takes w first, so this is the identity: no rotation.
            Stack* stack = stackFactory->Create(holder->transform()->position(), glm::quat(1, 0, 0, 0),
                                                stacks->transform());
            stack->Initialize(colors, direction, true);
            stack->ToggleCollider(true);
            // Set by hand, because this stack is created here and does not come through the usual
            // deal.
            stack->transform()->SetLocalScale(
                glm::vec3(container.Resolve<GameplayConfiguration>()->ScaleInDock));
            // Drag, Drop and the report find a dock stack through this reference, so the slot
            // counts as empty until it is set.
            holder->MyStack = stack;
        }
    }

    GridNode* NodeAt(glm::ivec2 index, const std::string& where) const {
        // Checked before the grid is indexed. On a board 6 wide x may be 0 to 5; 6 is already
        // outside.
        if (index.x < 0 || index.y < 0 || index.x >= grid->Width() || index.y >= grid->Height())
            Fail(where + ": node [" + std::to_string(index.x) + ", " + std::to_string(index.y) +
                 "] is outside the " + std::to_string(grid->Width()) + " x " +
                 std::to_string(grid->Height()) + " board");
        return (*grid)(index.x, index.y);
    }

    // Checks slot and node fully before the pointer goes down, so a bad action fails with the name
    // of its field and leaves the board untouched.
    void Drop(GameSession& world, const Json& drop, const std::string& where) {
        if (!drop.is_object() || !drop.contains("slot") || !drop["slot"].is_number_integer() ||
            !drop.contains("node"))
            Fail(where + ": expected {\"drop\": {\"slot\": 0..2, \"node\": [x, y]}}");
        int slot = drop["slot"].get<int>();
        if (slot < 0 || slot >= static_cast<int>(stacks->StackHolders.size()))
            Fail(where + ": slot " + std::to_string(slot) + " does not exist (0 to 2)");
        // With this check passed, Drag finds a stack in the slot, so its result is not looked at.
        if (!stacks->StackHolders[static_cast<size_t>(slot)]->MyStack)
            Fail(where + ": slot " + std::to_string(slot) + " is empty");
        const glm::ivec2 node = ParseNode(drop["node"], where + ".node");
        // Called for its range check alone; the node it returns is not needed.
        NodeAt(node, where + ".node");
        // A finger's drag: a short press, a quarter of a second on the way, a moment over the node.
        world.Drag(slot, node.x, node.y, DragGesture{3, 12, 0.3f, Frame});
    }

    void Hold(GameSession& world, const Json& hold, const std::string& where) {
        if (!hold.is_object() || !hold.contains("node"))
            Fail(where + ": expected {\"hold\": {\"node\": [x, y]}}");
        GridNode* node = NodeAt(ParseNode(hold["node"], where + ".node"), where + ".node");
        // Pressed for 0.6 seconds, 36 frames, at the top of the node's stack or at its floor when
        // it is empty.
        world.Tap(PointerTargets::NodePoint(*node), 0.6f);
    }

    void PressButton(GameSession& world, const Json& name, const std::string& where) {
        if (!name.is_string()) Fail(where + ": expected {\"button\": \"<UI identifier>\"}");
        auto id = VornExtensions::AutoGUI::Modules::Identity::ParseID(name.get<std::string>());
        // A name that does not exist and a button that is not showing give different messages,
        // which tells a typo from a screen that has not opened.
        if (!id) Fail(where + ": unknown UI identifier \"" + name.get<std::string>() + "\"");
        if (!world.PressButton(*id, 2 * Frame))
            Fail(where + ": no open screen shows " + name.get<std::string>());
    }

    void Settle(GameSession& world) {
        // The result is ignored: after 30 seconds of placing the run goes on regardless, and the
        // report shows the state reached.
        world.RunUntil([this] { return !stacks->IsPlacing(); }, 30.0f, Frame);
        world.RunFor(SettleSeconds, Frame);
    }

    // Performs one action. The object's single key names the kind and its value holds the
    // arguments; two keys in one object are refused, since their order would be unclear.
    void Perform(GameSession& world, const Json& action, const std::string& where) {
        if (!action.is_object() || action.size() != 1)
            Fail(where +
                 ": an action is one of {\"drop\": ...}, {\"hold\": ...}, {\"wait\": s}, {\"button\": name}");
        const std::string kind = action.begin().key();
        const Json& value = action.begin().value();
        if (kind == "drop")
            Drop(world, value, where);
        else if (kind == "hold")
            Hold(world, value, where);
        else if (kind == "button")
            PressButton(world, value, where);
        else if (kind == "wait") {
            // The type is tested first, because get on a value that is not a number would throw
            // the parser's own exception.
            if (!value.is_number() || value.get<double>() < 0)
                Fail(where + ": wait needs a number of seconds >= 0");
            world.RunFor(value.get<float>(), Frame);
            // Returns without settling, so a wait lasts only as long as asked. A wait of 0.5 runs
            // about 30 frames, and a report right after it can show pieces still moving.
            return;
        } else {
            Fail(where + ": unknown action \"" + kind + "\" (drop, hold, wait, button)");
        }
        // The other kinds let the board come to rest, so the next action does not start in the
        // middle of a move.
        Settle(world);
    }

    static OrderedJson StackJson(const Stack* stack) {
        OrderedJson colors = OrderedJson::array();
        // The colours keep the order of the stack's own block list.
        for (const Block* block : stack->Blocks()) colors.push_back(ToString(block->GetMatColor()));
        return colors;
    }

    // Collects the final state without stepping the world. The ordered JSON type keeps fields in
    // the order they are added here, so moving a line changes the output.
    OrderedJson Report() const {
        OrderedJson out;
        OrderedJson board = OrderedJson::array();
        for (GridNode* node : grid->Nodes()) {
            OrderedJson cell;
            cell["x"] = node->X;
            cell["y"] = node->Y;
            cell["enabled"] = node->IsEnabled;
            // A node without a stack still gets a cell, with an empty list and the direction
            // Static, so readers need no special case.
            cell["stack"] = node->Content ? StackJson(node->Content.Get()) : OrderedJson::array();
            cell["direction"] = node->Content ? ToString(node->Content->UnfoldDirection) : "Static";
            // 0 stands for no box.
            cell["box"] = node->Box ? node->Box->BoxPower : 0;
            board.push_back(cell);
        }
        out["board"] = board;
        OrderedJson dock = OrderedJson::array();
        for (StackHolder* holder : stacks->StackHolders) {
            if (!holder->MyStack) {
                // An empty slot is written as null, which keeps the index in the list equal to the
                // slot number.
                dock.push_back(nullptr);
                continue;
            }
            dock.push_back(OrderedJson{{"stack", StackJson(holder->MyStack.Get())},
                                       {"direction", ToString(holder->MyStack->UnfoldDirection)}});
        }
        out["dock"] = dock;
        out["movesLeft"] = levels->MovesLeft.Value();
        out["state"] = ToString(game->GetGameState());
        out["events"] = events;
        OrderedJson screensOpen = OrderedJson::array();
        // The list of open screens can hold null entries, which are passed over.
        for (auto& screen : screens->OpenedScreens())
            if (screen) screensOpen.push_back(::ToString(screen->GUIScreenType));
        out["screens"] = screensOpen;
        OrderedJson goals = OrderedJson::array();
        // Goals give raw counts next to the game's own progress value; unlike GoalProgress,
        // nothing is clamped here.
        for (const auto& goal : objectives->CurrentGoals())
            goals.push_back(OrderedJson{{"color", ToString(goal->GoalNodeColor)},
                                        {"collected", goal->ItemCollected.Value()},
                                        {"required", goal->GoalCount},
                                        {"progress", goal->ProgressRP.Value()}});
        out["goals"] = goals;
        OrderedJson boosterList = OrderedJson::array();
        // The reactive fields are read as they stand now, and the arrow's number is reduced to
        // whether it is above zero.
        for (const Booster* booster : boosters->Boosters())
            boosterList.push_back(OrderedJson{{"type", ToString(booster->BoosterType)},
                                              {"locked", booster->Locked.Value()},
                                              {"ownCount", booster->OwnCount.Value()},
                                              {"price", booster->Price.Value()},
                                              {"showArrow", booster->ShowArrow.Value() > 0}});
        out["boosters"] = boosterList;
        out["tutorial"] = OrderedJson{{"step", ToString(tutorial->CurrentStep())},
                                      {"text", tutorial->TutorialText().Value()},
                                      {"frameShown", tutorial->TutorialFrameOnOff().Value()}};
        // Taken from the game in memory and not read back from the data folder.
        out["progress"] = game->Progress().ToJson();
        return out;
    }

    // A reference, so constructing a Session copies no JSON.
    const Json& scenario;
    std::filesystem::path dataFolder;
    // Stays null when the scenario gives no level; the saved progress then decides which one is
    // played.
    std::unique_ptr<LevelSO> level;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
    VornExtensions::AutoGUI::ScreenController* screens = nullptr;
    ObjectivesManager* objectives = nullptr;
    BoostersManager* boosters = nullptr;
    TutorialManager* tutorial = nullptr;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> events;
};

}  // namespace

OrderedJson ScenarioRunner::Run(const Json& scenario) {
    // A new Session for each run, so events and pointers never carry over from the one before.
    return Session(scenario).Run();
}

OrderedJson ScenarioRunner::RunText(const std::string& scenarioText) {
    // The depth is measured on the raw text, before a tree is built from it; npos means that no
    // place is too deep.
    if (Engine::JsonInput::TooDeepAt(scenarioText) != std::string::npos)
        throw ScenarioError("the scenario is nested deeper than " +
                            std::to_string(Engine::JsonInput::MaxNesting) + " levels");
    Json parsed;
    try {
        parsed = Json::parse(scenarioText);
    } catch (const Json::exception& e) {  // syntax errors and numbers out of range (1e400) alike
        throw ScenarioError(std::string("the scenario is not valid JSON: ") + e.what());
    }
    // Outside the try block, so an error while playing is not reported as invalid JSON.
    return Run(parsed);
}

}  // namespace Stackfold
