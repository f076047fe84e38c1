// The container: injection through DependencyInjection, its errors, singles (lazy, eager, owned or not),
// factories, interfaces, installers and the initialise / dispose lifecycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"

namespace Engine::Testing {

struct Config {
    int moves = 20;
};
// No test binds this type, which makes it the dependency that can't be resolved.
struct Missing {};

// The container picks what to pass from the parameter types of DependencyInjection. The null
// default lets a test tell an injected grid from an untouched one.
struct Grid {
    Config* config = nullptr;
    void DependencyInjection(Config* c) { config = c; }
};

// Takes its config as a pointer to const although the tests bind a plain Config, so the lookup has
// to ignore constness. The counter would reveal a second injection.
struct Manager {
    const Config* config = nullptr;
    Grid* grid = nullptr;
    Engine::SignalBus* bus = nullptr;
    int injections = 0;
    void DependencyInjection(const Config* c, Grid* g, Engine::SignalBus* b) {
        config = c;
        grid = g;
        bus = b;
        ++injections;
    }
};

// Config comes first and is bound in the test, so resolution gets past it and fails on the second
// parameter.
struct NeedsMissing {
    void DependencyInjection(Config*, Missing*) {}
};

// Has no DependencyInjection, so the container must accept types that want nothing from it.
struct Plain {
    int value = 1;
};

// Two singles that receive each other.
struct Left;
struct Right {
    Left* left = nullptr;
    void DependencyInjection(Left* l) { left = l; }
};
struct Left {
    Right* right = nullptr;
    void DependencyInjection(Right* r) { right = r; }
};

// Records construction, injection, Initialize, Dispose and destruction in one journal.
std::vector<std::string>* journal = nullptr;

// Each N is a type of its own and so can have its own binding, while the numbers in the journal
// tell the objects apart. Journal must point to a live vector whenever one is created, used or
// destroyed.
template <int N>
struct Tracked : Engine::IInitializable, Engine::IDisposable {
    Tracked() { journal->push_back("new " + std::to_string(N)); }
    ~Tracked() override { journal->push_back("delete " + std::to_string(N)); }
    void DependencyInjection(Config*) { journal->push_back("inject " + std::to_string(N)); }
    void Initialize() override { journal->push_back("init " + std::to_string(N)); }
    void Dispose() override { journal->push_back("dispose " + std::to_string(N)); }
};

struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
struct Square : IShape {
    int Sides() const override { return 4; }
};

struct Block {
    int colour;
};
// Receives the factory and not a Block, so it can ask for blocks later with a colour of its
// choice.
struct Spawner {
    Engine::Factory<Block, int>* factory = nullptr;
    void DependencyInjection(Engine::Factory<Block, int>* f) { factory = f; }
};

}  // namespace Engine::Testing

namespace {

using namespace Engine::Testing;
using Engine::Container;

class ContainerTest : public testing::Test {
protected:
    // The journal points at this fixture's log only while a test runs. Objects local to a test
    // body are destroyed before TearDown, so their destructors can still write to it.
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
};

// Turns a container error into text that can be compared. Only logic_error is caught: anything
// else leaves this function and fails the test. An act that doesn't throw gives "no error", which
// matches none of the expected messages.
std::string ErrorOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(ContainerTest, InjectResolvesEachParameterFromTheBindings) {
    Container container;
    Config config;
    Engine::SignalBus bus;
    container.BindInstance(&config);
    container.BindInstance(&bus);
    container.BindSingle<Grid>();

    // The manager is a local object without a binding: Inject fills in objects the container did
    // not create.
    Manager manager;
    container.Inject(manager);
    EXPECT_EQ(manager.config, &config);
    ASSERT_NE(manager.grid, nullptr);
    EXPECT_EQ(manager.grid->config, &config);  // the single was injected when created
    EXPECT_EQ(manager.bus, &bus);
    // Resolving again gives the grid the manager already holds, so a single is shared and not made
    // per consumer.
    EXPECT_EQ(manager.grid, container.Resolve<Grid>());
    // The container can be resolved although the test never bound it, which lets injected objects
    // ask for it.
    EXPECT_EQ(container.Resolve<Container>(), &container);
}

TEST_F(ContainerTest, InjectWithoutDependencyInjectionDoesNothing) {
    Container container;
    Plain plain;
    container.Inject(plain);
    // The cast gives the template a type to work with; a null pointer of that type is accepted
    // quietly.
    container.Inject(static_cast<Plain*>(nullptr));
    EXPECT_EQ(plain.value, 1);
}

TEST_F(ContainerTest, MissingBindingErrorsNameTheTypeAndTheConsumer) {
    Container container;
    Config config;
    container.BindInstance(&config);
    container.BindSingle<NeedsMissing>();

    NeedsMissing consumer;
    // The consumer in the message is the type being injected, even though it is only a local
    // object here.
    EXPECT_EQ(ErrorOf([&] { container.Inject(consumer); }),
              "Container: no binding for Engine::Testing::Missing (needed by Engine::Testing::NeedsMissing)");
    // Also when the consumer is a single created on demand.
    EXPECT_EQ(ErrorOf([&] { container.Resolve<NeedsMissing>(); }),
              "Container: no binding for Engine::Testing::Missing (needed by Engine::Testing::NeedsMissing)");
    EXPECT_EQ(ErrorOf([&] { container.Resolve<Missing>(); }),
              "Container: no binding for Engine::Testing::Missing (needed by a direct Resolve call)");
    // A factory resolving what is missing names the single it is creating.
    container.BindSingle<Plain>().FromFactory([](Container& c) {
        c.Resolve<Missing>();
        return std::make_unique<Plain>();
    });
    EXPECT_EQ(ErrorOf([&] { container.Resolve<Plain>(); }),
              "Container: no binding for Engine::Testing::Missing (needed by Engine::Testing::Plain)");
    // TryResolve is the way to ask for something optional: it answers null where Resolve throws.
    EXPECT_EQ(container.TryResolve<Missing>(), nullptr);
}

TEST_F(ContainerTest, EagerSinglesAreCreatedAtInitializeLazyOnesAtFirstUse) {
    Container container;
    Config config;
    container.BindSingle<Tracked<1>>();            // lazy
    container.BindSingle<Tracked<2>>().NonLazy();  // eager, needs Config which is bound later
    container.BindInstance(&config);
    EXPECT_TRUE(log.empty());

    // The eager 2 is created before 1 although it was bound second. Initialisation then runs 1
    // before 2, in the order of binding and not of creation. Both are injected before either is
    // initialised.
    container.Initialize();
    // Every IInitializable single is initialised, so the lazy one is created for it too.
    EXPECT_EQ(log, (std::vector<std::string>{"new 2", "inject 2", "new 1", "inject 1", "init 1", "init 2"}));

    log.clear();
    container.Initialize();  // again: nothing left to do
    EXPECT_TRUE(log.empty());
}

TEST_F(ContainerTest, LazySingleIsCreatedOnceOnFirstResolve) {
    Container container;
    container.BindSingle<Plain>();
    Plain* first = container.Resolve<Plain>();
    // The second call returns the object made by the first.
    EXPECT_EQ(container.Resolve<Plain>(), first);
}

TEST_F(ContainerTest, OwnedSinglesAreDisposedThenDestroyedNewestFirst) {
    Config config;
    Tracked<3> external;  // created by a method: the container neither disposes nor deletes it
    // Drops the "new 3" entry that constructing the external object has just written.
    log.clear();
    {
        Container container;
        container.BindInstance(&config);
        container.BindSingle<Tracked<1>>();
        container.BindSingle<Tracked<2>>().FromFactory(
            [](Container&) { return std::make_unique<Tracked<2>>(); });
        // FromMethod hands out a plain pointer, so ownership stays with the test. FromFactory
        // above returns a unique_ptr and passes ownership to the container.
        container.BindSingle<Tracked<3>>().FromMethod([&](Container&) { return &external; });
        // Created in the order 2, 1, which is the reverse of their binding. The expected "1 before
        // 2" therefore proves that teardown goes by creation: reversed binding order would give 2
        // before 1.
        container.Resolve<Tracked<2>>();
        container.Resolve<Tracked<1>>();
        container.Resolve<Tracked<3>>();
        // Clears the creation entries, so the log holds only what the container's destructor does
        // at the end of this block.
        log.clear();
    }
    // Both are disposed before either is deleted, so a Dispose may still use another single. No
    // entry for 3 appears.
    EXPECT_EQ(log, (std::vector<std::string>{"dispose 1", "dispose 2", "delete 1", "delete 2"}));
    log.clear();
}

TEST_F(ContainerTest, SinglesMayReceiveEachOther) {
    Container container;
    container.BindSingle<Left>();
    container.BindSingle<Right>();
    // The cycle works because injection follows construction: Left already exists when Right asks
    // for it, so Right can be given a pointer to it.
    Left* left = container.Resolve<Left>();
    EXPECT_EQ(left->right, container.Resolve<Right>());
    EXPECT_EQ(left->right->left, left);
}

TEST_F(ContainerTest, FactoryCreatesThroughItsMethod) {
    Container container;
    std::vector<std::unique_ptr<Block>> made;  // the owner of what the factory makes
    container.BindFactory<Block, int>([&](int colour) {
        // The vector owns the blocks through unique_ptr. When it grows it moves the pointers and
        // not the blocks, so the address returned for the first block stays valid after the second
        // is made.
        made.push_back(std::make_unique<Block>(Block{colour}));
        return made.back().get();
    });

    Spawner spawner;
    container.Inject(spawner);
    ASSERT_NE(spawner.factory, nullptr);
    Block* red = spawner.factory->Create(3);
    Block* blue = spawner.factory->Create(1);
    EXPECT_EQ(red->colour, 3);
    EXPECT_EQ(blue->colour, 1);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(ContainerTest, BindingUnderAnInterfaceResolvesTheSameObject) {
    Container container;
    // As adds a second type under which the same single is found; it doesn't create another
    // object.
    container.BindSingle<Square>().As<IShape>();
    EXPECT_EQ(container.Resolve<IShape>(), container.Resolve<Square>());
    EXPECT_EQ(container.Resolve<IShape>()->Sides(), 4);
}

TEST_F(ContainerTest, BindingErrors) {
    Container container;
    container.BindSingle<Plain>();
    // A second binding for a type is refused at once, not when it is first resolved.
    EXPECT_EQ(ErrorOf([&] { container.BindSingle<Plain>(); }),
              "Container: Engine::Testing::Plain is already bound");
    // The type must be spelled out, since it can't be deduced from a bare nullptr.
    EXPECT_EQ(ErrorOf([&] { container.BindInstance<Config>(nullptr); }),
              "Container: BindInstance<Engine::Testing::Config> with no instance");
    // This factory asks for the very object it is meant to return. Nothing exists yet to hand
    // back, unlike in a cycle through injection, so it is an error. Binding Config here also shows
    // that the refused null instance left no binding behind.
    container.BindSingle<Config>().FromFactory([](Container& c) {
        c.Resolve<Config>();
        return std::make_unique<Config>();
    });
    EXPECT_EQ(ErrorOf([&] { container.Resolve<Config>(); }),
              "Container: circular dependency while creating Engine::Testing::Config");
}

TEST_F(ContainerTest, InstallersAndQueuedInjectionsRunBeforeEagerSingles) {
    struct ConfigInstaller : Engine::Installer {
        Config config;
        Grid grid;
        void InstallBindings(Container& c) override {
            c.BindInstance(&config);
            // Queueing only notes the grid for later: its config is still null after Install and
            // is filled in by Initialize.
            c.QueueForInject(grid);
        }
    };
    struct ServiceInstaller : Engine::Installer {
        void InstallBindings(Container& c) override {
            c.BindSingle<Engine::SignalBus>();
            c.BindSingle<Manager>().NonLazy();
        }
    };
    Container container;
    ServiceInstaller services;
    ConfigInstaller configuration;
    // Services go in first although Manager needs the Config and Grid that are bound afterwards.
    // That works because even an eager single waits for Initialize, when all bindings are in
    // place.
    container.Install(services);
    container.Install(configuration);
    EXPECT_EQ(configuration.grid.config, nullptr);

    container.BindInstance(&configuration.grid);
    container.Initialize();
    EXPECT_EQ(configuration.grid.config, &configuration.config);
    Manager* manager = container.Resolve<Manager>();
    EXPECT_EQ(manager->grid, &configuration.grid);
    // Creation at Initialize and the Resolve above together inject the manager just once.
    EXPECT_EQ(manager->injections, 1);
    EXPECT_NE(manager->bus, nullptr);
}

}  // namespace
