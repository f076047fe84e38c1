// A headless board for the tests: a World, configuration made in code, the real templates and
// factories, and a grid built from a layout written as rows of cells, top row first ("." is a hole).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/board/Block.h"
#include "game/board/BlockFactory.h"
#include "game/board/BoardPalette.h"
#include "game/board/BoardTemplates.h"
#include "game/board/Box.h"
#include "game/board/BoxFactory.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/IStackSpawner.h"
#include "game/board/LayoutCellSpawner.h"
#include "game/board/Stack.h"
#include "game/templates/TemplateRegistry.h"

namespace Stackfold::Testing {

// The level's colours: digit 1 is Blue, 2 Green, 3 Red, 4 Yellow, 5 Purple.
inline std::vector<MatColor> FiveColors() {
    // Position i holds the colour of digit i + 1, so reordering this list changes what the layouts
    // in the tests mean.
    return {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow, MatColor::Purple};
}

// "0 12 ." -> {"0", "12", ""}
inline std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // The stream skips blanks, so a hole needs a visible sign of its own; a gap in the row would
    // just vanish.
    std::istringstream in(row);
    std::string cell;
    while (in >> cell) cells.push_back(cell == "." ? "" : cell);
    return cells;
}

// Passes itself to the grid as the stack spawner, so CreateGrid can fill its nodes through
// SpawnStackOnGridNode without a stack manager. The factories hand out the addresses of members,
// which therefore have to outlive the blocks and stacks that use them.
class BoardTest : public ::testing::Test, public IStackSpawner {
protected:
    BoardTest()
        : templates(BoardTemplatesRegistry()),
          blockFactory([this](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
              // The lambdas only capture `this` and run later, so they may refer to members that
              // are not yet built when they are created.
              Block* block = Engine::Instantiate(templates.Get<Block>("BlockPrb"), p, r, parent);
              block->DependencyInjection(&assets, &templates);
              return block;
          }),
          stackFactory([this](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
              Stack* stack = Engine::Instantiate(templates.Get<Stack>("StackPrb"), p, r, parent);
              // Injected before the caller's Initialize, which needs these to make the stack's
              // blocks.
              stack->DependencyInjection(&gameplay, &assets, &blockFactory, &templates);
              return stack;
          }),
          boxFactory([this](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
              return Engine::Instantiate(templates.Get<Box>("BoxPrefab"), p, r, parent);
          }) {
        // A fixed seed makes random choices the same in every run.
        Engine::Random::Seed(7);
        assets.colorAssets = BoardPalette::DefaultColorAssets();
        level.availableColors = FiveColors();
        // Parent of the stacks and boxes that the fixture spawns, so a test can clear the level
        // through its children.
        owner = world.CreateGameObject("StackManager");
        grid = world.CreateGameObject("GridManager")->AddComponent<GridManager>();
        grid->DependencyInjection(&gameplay, &assets, nullptr, this, &templates);
    }

    static TemplateRegistry BoardTemplatesRegistry() {
        // Built and returned by value so that `templates` can be filled in the initialiser list.
        TemplateRegistry made;
        BoardTemplates::RegisterAll(made);
        return made;
    }

    void SpawnStackOnGridNode(GridNode* gridNode, const std::string& infoString) override {
        // The level supplies the colours behind the digits: "12" is Blue and then Green.
        SpawnLayoutCell(*gridNode, infoString, level, stackFactory, boxFactory, owner->transform());
    }

    // Builds the board; rows are given top (highest y) first.
    void Build(const std::vector<std::string>& rows) {
        std::vector<std::vector<std::string>> stored;
        for (const std::string& row : rows) stored.push_back(Cells(row));
        // The first row gets the highest y. With rows "1 0" and "2 0", Node(0, 0) holds a green
        // block and Node(0, 1) a blue one.
        level.LevelGrid = VornExtensions::Array2D::Array2D<std::string>::FromStoredRows(stored);
        grid->CreateGrid(level);
    }

    GridNode* Node(int x, int y) const { return (*grid)(x, y); }

    // A stack made in code, standing on no node.
    Stack* MakeStack(const std::vector<MatColor>& colors, UnfoldDirection direction = UnfoldDirection::Static,
                     bool inDock = false) {
        // Made at the origin under the owner; a test that needs it elsewhere moves it.
        Stack* stack = stackFactory.Create(glm::vec3(0), glm::quat(1, 0, 0, 0), owner->transform());
        return stack->Initialize(colors, direction, inDock);
    }

    void RunFor(float seconds) { world.RunFor(seconds); }

    // Declared first, so it is built before the templates and factories and destroyed after them.
    Engine::World world;
    TemplateRegistry templates;
    GameplayConfiguration gameplay;
    AssetsConfiguration assets;
    LevelSO level;
    BlockFactory blockFactory;
    StackFactory stackFactory;
    BoxFactory boxFactory;
    // Both objects belong to the world; these are plain pointers set in the constructor.
    Engine::GameObject* owner = nullptr;
    GridManager* grid = nullptr;
};

}  // namespace Stackfold::Testing
