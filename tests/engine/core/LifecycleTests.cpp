// Scene object lifecycle: the order of hooks, activation, deferred and immediate destruction.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace Engine;

namespace {
// One list for all recorders, so the order of hooks can be compared across objects as well as
// within one.
std::vector<std::string> journal;

// Writes each hook it receives to the journal as label.Hook. Distinct labels tell several
// recorders in one test apart.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    World world;
    // The journal outlives each test, so entries from the one before have to be dropped.
    void SetUp() override { journal.clear(); }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestruction) {
    auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent on an active object, while Start waits for the
    // first Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Step();
    world.Step();
    // Destroy only marks the object. The third Step still gives it Update and LateUpdate, and
    // OnDisable and OnDestroy follow them.
    Destroy(r->gameObject());
    EXPECT_TRUE(Ref<Recorder>(r)) << "a destroyed object stays present until the end of the frame";
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate", "r.Update",
                                                 "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = world.CreateGameObject("a");
    go->SetActive(false);
    // On an inactive object AddComponent holds back even Awake, so the journal is still empty
    // after a whole frame.
    go->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndActiveInHierarchyFollows) {
    auto* parent = world.CreateGameObject("p");
    auto* child = world.CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>("c");
    // Drops the child's own Awake and OnEnable, so that only the effects of the parent's change
    // remain.
    journal.clear();
    parent->SetActive(false);
    // activeSelf is the child's own flag and is not touched by the parent, while activeInHierarchy
    // also needs the ancestors to be active.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    world.Step();
    EXPECT_EQ(journal.size(), 1u) << "an inactive component gets no Update";
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyImmediateEndsObjectAndChildrenNow) {
    auto* parent = world.CreateGameObject("p");
    auto* child = world.CreateGameObject("c", parent->transform());
    // The plain pointer must not be used once the object is gone. A Ref can still be asked and
    // then reads as false.
    Ref<GameObject> childRef(child);
    child->AddComponent<Recorder>("c");
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    // Checked without a Step in between: parent and child are gone when the call returns.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = world.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // Aimed at the component, so the end of the frame removes only that. The object and its
    // transform remain usable.
    Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->transform()->gameObject(), go);
}

TEST_F(LifecycleTest, InstantiateWiresTheWholeTemplateBeforeAwake) {
    // Remembers whether its partner was already set when Awake ran.
    struct Needy : Component {
        Recorder* partner = nullptr;
        bool sawPartnerInAwake = false;
        void Awake() override { sawPartnerInAwake = partner != nullptr; }
    };
    Template<Needy> templ{"NeedyPrb", [](GameObject& root) {
                              // Elsewhere AddComponent runs Awake at once, and here that would be
                              // before partner is set below. Instantiate therefore has to hold
                              // Awake back until this function has returned.
                              auto* needy = root.AddComponent<Needy>();
                              GameObject* child = root.world().CreateGameObject("Child", root.transform());
                              needy->partner = child->AddComponent<Recorder>("child");
                              return needy;
                          }};
    auto* parent = world.CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The position given is in world space even with a parent: under a parent at x = 10, world x =
    // 1 becomes local x = 1 - 10 = -9. glm::quat takes w first, so this is no rotation.
    Needy* made = Instantiate(templ, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent->transform());
    EXPECT_TRUE(made->sawPartnerInAwake);
    EXPECT_EQ(made->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(made->transform()->localPosition(), glm::vec3(-9, 2, 3));
    EXPECT_EQ(made->transform()->parent(), parent->transform());
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPose) {
    auto* a = world.CreateGameObject("a");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    auto* b = world.CreateGameObject("b");
    b->transform()->SetPosition({1, 1, 1});
    // By default the world pose is kept and the local one recomputed: under a parent at x = 5 with
    // scale 2, local x becomes (1 - 5) / 2 = -2, and the local scale 0.5 leaves a world scale of
    // 1.
    b->transform()->SetParent(a->transform());
    EXPECT_NEAR(glm::distance(b->transform()->position(), glm::vec3(1, 1, 1)), 0, 1e-5);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
    auto* c = world.CreateGameObject("c");
    c->transform()->SetPosition({1, 0, 0});
    // With false the local values stay and the object moves in the world: local x = 1 becomes 5 +
    // 2 * 1 = 7.
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(glm::distance(c->transform()->position(), glm::vec3(7, 0, 0)), 0, 1e-5);
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetChild(1), c->transform());
    // c is already a child of a, so this would close a loop in the hierarchy and is refused.
    EXPECT_THROW(a->transform()->SetParent(c->transform()), std::invalid_argument);
}

TEST_F(LifecycleTest, ComponentLookupsWalkTheHierarchy) {
    auto* root = world.CreateGameObject("root");
    auto* r = root->AddComponent<Recorder>("root");
    auto* mid = world.CreateGameObject("mid", root->transform());
    auto* leaf = world.CreateGameObject("leaf", mid->transform());
    leaf->AddComponent<Recorder>("leaf");
    auto* hidden = world.CreateGameObject("hidden", root->transform());
    hidden->AddComponent<Recorder>("hidden");
    hidden->SetActive(false);
    // The search begins at the object itself, so leaf finds its own recorder. mid has none and
    // goes on up to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leaf->GetComponent<Recorder>());
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), r);
    // The root's own component counts, and the one on the inactive object is left out unless true
    // is passed: 2 against 3.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    // The path starts below the object it is asked of, so "root" is not part of it.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsDontDestroyOnLoad) {
    std::vector<std::string> changes;
    world.RegisterScene("One", [&] { world.CreateGameObject("fromOne"); });
    world.RegisterScene("Two", [&] { world.CreateGameObject("fromTwo"); });
    auto sub = world.ActiveSceneChanged.Subscribe(
        [&](Scene from, Scene to) { changes.push_back(from.name + ">" + to.name); });
    world.LoadScene("One");
    // Created after scene One was loaded, so without the next call it would go when that scene is
    // replaced.
    auto* kept = world.CreateGameObject("kept");
    DontDestroyOnLoad(kept);
    world.LoadSceneAsync("Two");
    EXPECT_NE(world.Find("fromOne"), nullptr) << "an asynchronous load waits for the next frame";
    world.Step();
    EXPECT_EQ(world.Find("fromOne"), nullptr);
    EXPECT_NE(world.Find("fromTwo"), nullptr);
    EXPECT_NE(world.Find("kept"), nullptr);
    // A world has an active scene named "Untitled" before the first load, and the asynchronous
    // load reports its change just as the direct one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>One", "One>Two"}));
    // An unknown name is refused at the call and not on the next frame, where its origin would be
    // harder to find.
    EXPECT_THROW(world.LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(LifecycleTest, DestroyThenDestroyImmediateBeforeTheFrameEndsIsSafe) {
    auto* parent = world.CreateGameObject("p");
    auto* child = world.CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>("c");
    Destroy(child);
    DestroyImmediate(parent);  // takes the child with it before the deferred destruction runs
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The child was due to be destroyed twice, by its own request and along with its parent, yet
    // OnDestroy must run once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
}

TEST_F(LifecycleTest, SceneServicesLiveUntilTheSceneUnloads) {
    // Watches the object without keeping it alive. The builder's own pointer ends with the
    // builder, so from then on the scene's hold decides how long it lives.
    std::weak_ptr<int> services;
    world.RegisterScene("One", [&] {
        auto kept = std::make_shared<int>(1);
        services = kept;
        world.KeepForActiveScene(kept);
    });
    world.RegisterScene("Two", [] {});
    world.LoadScene("One");
    EXPECT_FALSE(services.expired());
    world.LoadScene("Two");
    EXPECT_TRUE(services.expired());
}

namespace {
// Carries the place in creation order, so that the survivors can be checked for both identity and
// order.
struct Marker : Component {
    int index = 0;
};
}  // namespace

// Destroying leaves the rest as it was: counts, lookups and creation order, however many objects
// go and whether the lists close up behind them.
TEST(WorldObjects, ManyDestructionsKeepTheRestInCreationOrder) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = world.CreateGameObject("o" + std::to_string(i));
        o->AddComponent<Marker>()->index = i;
        objects.push_back(o);
    }
    // Leaves the multiples of 5, that is 100 objects, and removes the others one by one at once.
    for (int i = 0; i < 500; ++i)
        if (i % 5 != 0) world.DestroyImmediate(objects[static_cast<size_t>(i)]);
    // Marks 5, 15, ... 495 for the end of the frame, so both ways of destroying are mixed. What is
    // left is 0, 10, ... 490, which is 50 objects.
    for (int i = 5; i < 500; i += 10) Destroy(objects[static_cast<size_t>(i)]);
    world.Step();

    EXPECT_EQ(world.ObjectCount(), 50u);
    std::vector<Marker*> left = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(left.size(), 50u);
    // The k-th survivor carries 10 * k, up to 490 for k = 49, so a gap closed in the wrong order
    // would show here.
    for (size_t k = 0; k < left.size(); ++k) EXPECT_EQ(left[k]->index, static_cast<int>(k) * 10);
    // The pointer taken at creation still names the same object: the clean-up does not move
    // objects in memory.
    EXPECT_EQ(world.Find("o490"), objects[490]);
    EXPECT_EQ(world.Find("o495"), nullptr);
    GameObject* later = world.CreateGameObject("later");
    later->AddComponent<Marker>()->index = 1000;
    EXPECT_EQ(world.FindObjectsOfType<Marker>().back()->index, 1000) << "new objects come last";
}
