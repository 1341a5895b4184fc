/*
 * Loads small scenes holding a PoolManager and checks the pools through its static calls, the pool
 * objects' own calls and the notifications they send. The fixture writes two templates into the
 * test's data folder and adds that folder to the resource roots, so a scene's pool entries can
 * name them. A probe component on the pooled copies writes to a journal shared by the whole
 * program, together with the pool's counters at that moment, which lets a test compare the order
 * of events as plain text. Time moves only when a test runs frames, so times read within one frame
 * can be compared exactly.
 */
#include "support/SimulationFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Application.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "playfield/pool/PrefabPool.h"

namespace {
// What the pooled test objects saw, in order.
std::vector<std::string> journal;

// Looks the name up with find, so a name without a pool gives a text instead of an exception or a
// new map entry. After one spawn from eight idle copies it returns "out=1 idle=7".
std::string PoolState(const std::string& prefabName) {
    const PoolManager::PoolMap& pools = PoolManager::Pools();
    auto it = pools.find(prefabName);
    if (it == pools.end()) return "no pool";
    return "out=" + std::to_string(it->second->SpawnCount) +
           " idle=" + std::to_string(it->second->Pool.size());
}

// When set, the game is asked to quit as this many probes have been created.
std::size_t quitAtCreate = 0;

// Listens to its object's pool notifications like a game component would.
class PoolTestProbe : public Component {
public:
    // Subscribes as soon as the copy is created, so the first Spawned after the pool has filled is
    // already recorded.
    void OnCreate() override {
        _pooled = GetComponent<PoolObject>();
        journal.push_back("OnCreate");
        // Compares the number of journal entries, not of probes; the two agree while a pool fills,
        // because only OnCreate writes then. With quitAtCreate at 0 this cannot match, since the
        // line above has just added an entry.
        if (journal.size() == quitAtCreate) Application::Quit();
        _pooled->Spawned.Subscribe([this](PoolObject* sender, const EventArgs&) { Note("Spawned", sender); });
        _pooled->Despawned.Subscribe(
            [this](PoolObject* sender, const EventArgs&) { Note("Despawned", sender); });
    }
    // Recording the counters here shows whether the pool had already updated them when the
    // hierarchy was switched.
    void OnEnable() override { journal.push_back("OnEnable " + PoolState(_pooled->PrefabName)); }
    void OnDisable() override { journal.push_back("OnDisable " + PoolState(_pooled->PrefabName)); }

private:
    // Writes one line such as "Spawned active=1 rendered=1 out=1 idle=7". A notification carrying
    // another pool object gets " from a stranger" added, which makes a comparison of the whole
    // journal fail. Reads the first cached renderer unchecked, so the probe belongs on objects
    // that have at least one.
    void Note(const std::string& what, PoolObject* sender) {
        journal.push_back(what + (sender == _pooled ? "" : " from a stranger") +
                          " active=" + std::to_string(GetSceneObject().ActiveInHierarchy()) +
                          " rendered=" + std::to_string(_pooled->RendererCache[0]->IsEnabled()) + " " +
                          PoolState(_pooled->PrefabName));
    }
    // Set in OnCreate and used without a check afterwards, so the probe needs a PoolObject on its
    // own object.
    PoolObject* _pooled = nullptr;
};

// Draws nothing; it gives the pool object's renderer cache entries whose enabled flag the tests
// can read.
class PoolTestRenderer : public Renderer {
public:
    void Draw(DrawList&) override {}
};

// Three nested objects and two renderers, the sizes the cache checks expect. The grandchild starts
// inactive to show that the cache includes inactive objects and that a spawn switches them on.
const char* const ItemTemplate = R"(<template>
  <object name="Item">
    <component type="PoolObject"/>
    <component type="PoolTestProbe"/>
    <component type="PoolTestRenderer"/>
    <object name="Child">
      <component type="PoolTestRenderer"/>
      <object name="Grandchild" active="false"/>
    </object>
  </object>
</template>)";

// Carries no probe, so its copies leave the journal alone.
const char* const OtherTemplate =
    R"(<template><object name="Other"><component type="PoolObject"/></object></template>)";

class PoolTest : public SimulationTest {
protected:
    // The component types must be registered before a scene names them, and the journal is emptied
    // because it outlives a single test.
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<PoolTestProbe>("PoolTestProbe");
        TypeRegistry::Global().Component<PoolTestRenderer>("PoolTestRenderer");
        journal.clear();
        std::filesystem::create_directories(DataDir() + "/templates");
        std::ofstream(DataDir() + "/templates/Item.xml") << ItemTemplate;
        std::ofstream(DataDir() + "/templates/Other.xml") << OtherTemplate;
        // The previous roots are kept before the data folder is appended, so that TearDown can
        // restore the shared list. With the folder added, "@templates/Item.xml" finds the file
        // written above.
        _roots = Resources::Roots();
        std::vector<std::string> roots = _roots;
        roots.push_back(DataDir());
        Resources::SetRoots(roots);
    }
    // The simulation goes down first, while the test's resource roots are still in place.
    void TearDown() override {
        SimulationTest::TearDown();
        Resources::SetRoots(_roots);
    }

    // A manager whose pool list holds these <item> entries.
    PoolManager* AddManager(const std::string& items) {
        auto roots = AddObjects(R"(<scene><object name="Pools"><component type="PoolManager">
            <PrefabPoolCollection>)" +
                                items + R"(</PrefabPoolCollection></component></object></scene>)");
        EXPECT_EQ(LastLoadError(), "");
        // A failed load has already been reported by the check above; null avoids indexing an
        // empty list, so a caller that uses the manager has to test it.
        return roots.empty() ? nullptr : roots[0]->GetComponent<PoolManager>();
    }
    // Throws for a name without a pool, so use it only where the pool is known to be registered.
    static PrefabPool& Pool(const std::string& name) { return *PoolManager::Pools().at(name); }
    static PoolObject& Pooled(SceneObject* o) { return *o->GetComponent<PoolObject>(); }
    static std::vector<std::string> Names(const PrefabPool& pool) {
        std::vector<std::string> names;
        for (const auto& idle : pool.Pool)
            names.push_back(idle.copy->GetName());
        return names;
    }
    static bool RenderersEnabled(PoolObject& pooled) {
        for (const auto& r : pooled.RendererCache)
            if (!r->IsEnabled()) return false;
        return true;
    }
    // Asks for the state within the hierarchy, so an object that is switched on below an inactive
    // parent still counts as inactive.
    static bool HierarchyActive(PoolObject& pooled) {
        for (const auto& o : pooled.SceneObjectCache)
            if (!o->ActiveInHierarchy()) return false;
        return true;
    }

    // Leaves all settings at their defaults, which make eight copies ahead and set no limit.
    static constexpr const char* Item = R"(<item Prefab="@templates/Item.xml"/>)";

private:
    std::vector<std::string> _roots;
};

// Checks the state right after loading, before a frame has run or a copy has been handed out.
TEST_F(PoolTest, PreAllocatesIdleCopiesNamedAfterTheEngineCopyAndTheirIndex) {
    PoolManager* manager = AddManager(Item);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(PoolManager::Instance(), manager);
    PrefabPool& pool = Pool("Item");
    EXPECT_EQ(pool.Prefab->PrefabName, "Item");
    // The index is added to the "(Clone)" name in the order of creation, so the copy with index 7
    // lies at the end of the list, where Spawn takes from.
    EXPECT_EQ(Names(pool),
              (std::vector<std::string>{"Item(Clone)0", "Item(Clone)1", "Item(Clone)2", "Item(Clone)3",
                                        "Item(Clone)4", "Item(Clone)5", "Item(Clone)6", "Item(Clone)7"}));
    EXPECT_EQ(pool.SpawnCount, 0);
    for (const auto& idle : pool.Pool) {
        PoolObject& pooled = Pooled(idle.copy.Get());
        EXPECT_EQ(idle.pooled.Get(), &pooled);
        EXPECT_EQ(pooled.PrefabName, "Item");
        EXPECT_FALSE(pooled.IsSpawned());
        EXPECT_FALSE(idle.copy->ActiveSelf());
        // The three objects are the item, its child and its grandchild; the check is an assertion
        // because the next line reads index 1.
        ASSERT_EQ(pooled.SceneObjectCache.size(), 3u) << "the inactive grandchild is cached too";
        EXPECT_EQ(pooled.SceneObjectCache[1]->GetName(), "Child");
        EXPECT_EQ(pooled.RendererCache.size(), 2u);
        EXPECT_FALSE(pooled.RendererCache[0]->IsEnabled());
        EXPECT_TRUE(idle.copy->GetComponent<PoolTestProbe>()->IsCreated());
    }
    // Eight OnCreate entries and nothing else also show that no copy was enabled or disabled with
    // its probe listening while the pool filled.
    EXPECT_EQ(journal, std::vector<std::string>(8, "OnCreate"))
        << "every copy's components are created although the pool object deactivates the copy first";
    EXPECT_TRUE(PoolManager::PoolExists("Item"));
    EXPECT_TRUE(PoolManager::PoolExists(pool.Pool[0].copy.Get()));
    EXPECT_FALSE(PoolManager::PoolExists("Nothing"));
    EXPECT_FALSE(PoolManager::PoolExists(static_cast<const SceneObject*>(nullptr)));
    EXPECT_FALSE(PoolManager::PoolExists(&manager->GetSceneObject())) << "no pool object";
}

TEST_F(PoolTest, AQuitWhileThePoolsFillStopsTheFilling) {
    // The third probe writes the third journal entry and asks to quit. The copy it belongs to is
    // still finished and stacked, so 3 of the 5000 copies exist.
    quitAtCreate = 3;
    AddManager(R"(<item Prefab="@templates/Item.xml" PreAlloc="5000"/>)");
    // Accepts a pool that was not registered as zero copies, so that a failure shows up as a wrong
    // count and not as an exception.
    const std::size_t made = PoolManager::PoolExists("Item") ? Pool("Item").Pool.size() : 0;
    // Both the threshold and the quit request outlive this test, so they are reset before another
    // test can see them.
    quitAtCreate = 0;
    Application::ResetQuit();
    EXPECT_EQ(made, 3u) << "the game closes without making the rest";
}

// Follows one copy out and back with no frame in between, so its spawn and despawn times equal the
// current game time exactly.
TEST_F(PoolTest, SpawnTakesTheLastIdleCopyAndDespawnPutsItBack) {
    AddManager(Item);
    RunFrame();
    SceneObject* first = PoolManager::Spawn("Item");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Item(Clone)7");
    PoolObject& pooled = Pooled(first);
    EXPECT_TRUE(pooled.IsSpawned());
    EXPECT_TRUE(HierarchyActive(pooled)) << "the whole hierarchy, the grandchild included, is switched on";
    EXPECT_TRUE(RenderersEnabled(pooled));
    EXPECT_EQ(pooled.TimeLastSpawned(), Time::GameTime());
    EXPECT_EQ(Pool("Item").SpawnCount, 1);
    EXPECT_EQ(Pool("Item").Pool.size(), 7u);

    pooled.Despawn();
    EXPECT_FALSE(pooled.IsSpawned());
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_FALSE(pooled.RendererCache[1]->IsEnabled());
    EXPECT_EQ(pooled.TimeLastDespawned(), Time::GameTime());
    EXPECT_EQ(Pool("Item").SpawnCount, 0);
    EXPECT_EQ(Pool("Item").Pool.size(), 8u);
    // The stack is last in, first out: the copy that has just come back is the next to leave.
    EXPECT_EQ(PoolManager::Spawn("Item"), first);
}

TEST_F(PoolTest, AnEmptyStackGrowsByAllocBlock) {
    struct Case {
        const char* allocBlock;
        std::size_t idleAfterNinthSpawn;
        const char* ninthName; // the last copy of the new block
        bool warns;
    };
    // The first eight spawns use up the copies made ahead, and the ninth makes a block. With a
    // block of 3 the copies 0, 1 and 2 are made, the last one leaves and 2 stay idle. Values below
    // 1 act as 1 and bring a warning.
    for (Case c : {Case{"1", 0, "Item(Clone)0", false}, Case{"3", 2, "Item(Clone)2", false},
                   Case{"0", 0, "Item(Clone)0", true}, Case{"-4", 0, "Item(Clone)0", true}}) {
        SCOPED_TRACE(c.allocBlock);
        log.Clear();
        AddManager(std::string(R"(<item Prefab="@templates/Item.xml" AllocBlock=")") + c.allocBlock + "\"/>");
        std::vector<SceneObject*> spawned;
        for (int i = 0; i < 9; ++i)
            spawned.push_back(PoolManager::Spawn("Item"));
        ASSERT_NE(spawned[8], nullptr) << "a pool without a hard limit never refuses";
        EXPECT_EQ(spawned[8]->GetName(), c.ninthName) << "indices restart in every block";
        EXPECT_TRUE(Pooled(spawned[8]).IsSpawned());
        EXPECT_EQ(Pool("Item").SpawnCount, 9);
        EXPECT_EQ(Pool("Item").Pool.size(), c.idleAfterNinthSpawn);
        const std::string warning =
            std::string("PrefabPool 'Item': AllocBlock ") + c.allocBlock + " is below 1; 1 is used.";
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), c.warns ? 1 : 0);
        // The manager has to be gone before the next turn of the loop, because a second manager
        // beside a living one destroys itself and registers no pools.
        Destroy(&PoolManager::Instance()->GetSceneObject());
        RunFrame();
    }
}

// The limit equals the eight copies made ahead, so the ninth spawn finds neither an idle copy nor
// room for a new one.
TEST_F(PoolTest, AHardLimitRefusesSpawnsBeyondTheLimitUntilACopyReturns) {
    AddManager(R"(<item Prefab="@templates/Item.xml" HardLimit="true" Limit="8"/>)");
    std::vector<SceneObject*> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(PoolManager::Spawn("Item"));
    // Cleared just before the refusal, so the empty log below shows that a refused spawn returns
    // null silently.
    log.Clear();
    EXPECT_EQ(PoolManager::Spawn("Item"), nullptr);
    EXPECT_TRUE(log.lines.empty());
    PoolManager::Despawn(out[3]);
    EXPECT_EQ(PoolManager::Spawn("Item"), out[3]);
    EXPECT_EQ(PoolManager::Spawn("Item"), nullptr);
}

TEST_F(PoolTest, AHardLimitedFullStackRefusesADespawnedCopy) {
    // One copy made ahead, then a block of three: four copies for a limit of three.
    AddManager(
        R"(<item Prefab="@templates/Item.xml" PreAlloc="1" AllocBlock="3" HardLimit="true" Limit="3"/>)");
    // The first spawn takes the copy made ahead. The second makes a block of three and leaves 2
    // idle, the third leaves 1, and now 3 copies are out.
    SceneObject* a = PoolManager::Spawn("Item");
    SceneObject* b = PoolManager::Spawn("Item");
    SceneObject* c = PoolManager::Spawn("Item");
    PoolManager::Despawn(a);
    PoolManager::Despawn(b);
    ASSERT_EQ(Pool("Item").Pool.size(), 3u);
    EXPECT_EQ(Pool("Item").SpawnCount, 1);
    // Two despawns have brought the idle stack to the limit of 3. This copy is still switched off
    // and marked as not spawned, but it is not stacked, and SpawnCount keeps its value of 1.
    PoolManager::Despawn(c);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_FALSE(Pooled(c).IsSpawned());
    EXPECT_FALSE(c->IsDestroyPending()) << "it lingers in the scene, untracked";
    EXPECT_EQ(Pool("Item").Pool.size(), 3u);
    EXPECT_EQ(Pool("Item").SpawnCount, 1);
}

TEST_F(PoolTest, DespawningTwiceWarnsOnceAndKeepsOneEntry) {
    AddManager(Item);
    SceneObject* copy = PoolManager::Spawn("Item");
    PoolManager::Despawn(copy);
    // Drops the entries of the first despawn, so whatever is in the journal afterwards comes from
    // the second.
    journal.clear();
    PoolManager::Despawn(copy);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Warning: SceneObject already exists in pool. Cancelling Despawn."), 1);
    // Counts entries by object, since the size of the stack alone would not show which copy was
    // entered twice.
    EXPECT_EQ(std::count_if(Pool("Item").Pool.begin(), Pool("Item").Pool.end(),
                            [&](const PrefabPool::IdleCopy& idle) { return idle.copy == copy; }),
              1);
    EXPECT_EQ(Pool("Item").SpawnCount, 0);
    EXPECT_TRUE(journal.empty()) << "no second despawn notification";
}

TEST_F(PoolTest, SpawnAndDespawnNotifyAfterTheStackAndTheHierarchyChange) {
    AddManager(Item);
    // Removes the eight OnCreate entries from the filling.
    journal.clear();
    SceneObject* copy = PoolManager::Spawn("Item");
    journal.push_back("caller");
    PoolManager::Despawn(copy);
    journal.push_back("caller " + PoolState("Item"));
    // On the way out the copy leaves the stack and is counted before it is enabled, and Spawned
    // comes last. On the way back the hierarchy and the renderers go off and Despawned is sent
    // while the counters still read out=1 idle=7; they change before Despawn returns. A Despawned
    // listener therefore still sees the copy counted as out.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "OnEnable out=1 idle=7",
                           "Spawned active=1 rendered=1 out=1 idle=7",
                           "caller",
                           "OnDisable out=1 idle=7",
                           "Despawned active=0 rendered=0 out=1 idle=7",
                           "caller out=0 idle=8",
                       }));
}

// Arms a delay of 5 s, arms it again 2 s later and expects the despawn about 7 s after the first
// call.
TEST_F(PoolTest, TimedDespawnRearmsWithOneTask) {
    AddManager(Item);
    RunFrame();
    SceneObject* copy = PoolManager::Spawn("Item");
    PoolObject& pooled = Pooled(copy);
    const float armed = Time::GameTime();
    pooled.DespawnAfterSeconds(5);
    EXPECT_TRUE(pooled.HasDespawnTimer);
    RunGameSeconds(2);
    pooled.DespawnAfterSeconds(5);
    EXPECT_EQ(pooled.RunningTaskCount(), 1);
    EXPECT_NEAR(pooled.AgeAsScalar(), 0.f, 1e-6f) << "the countdown restarts";
    // This reaches about 6.9 s after the first call, well past its deadline of 5 s, so a first
    // timer left running would have despawned the copy by now.
    RunGameSeconds(4.9f);
    EXPECT_TRUE(pooled.IsSpawned());
    EXPECT_EQ(pooled.RunningTaskCount(), 1);
    // The bound of 8 s ends the loop when no despawn comes; the check below then fails instead of
    // hanging.
    while (pooled.IsSpawned() && Time::GameTime() < armed + 8)
        RunFrame();
    EXPECT_NEAR(pooled.TimeLastDespawned() - armed, 7.f, 2.f / 60);
    EXPECT_FALSE(pooled.HasDespawnTimer);
    EXPECT_EQ(pooled.RunningTaskCount(), 0);
    EXPECT_EQ(Pool("Item").Pool.size(), 8u);
}

TEST_F(PoolTest, ADelayNotLongerThanTheLastFrameDespawnsWithinTheCall) {
    AddManager(Item);
    RunFrame();
    // Covers no delay, exactly the last frame's length and a negative delay. No frame runs inside
    // the loop, so the middle value stays equal to the current frame time.
    for (float delay : {0.f, Time::DeltaTime(), -1.f}) {
        SCOPED_TRACE(delay);
        PoolObject& pooled = Pooled(PoolManager::Spawn("Item"));
        pooled.DespawnAfterSeconds(delay);
        EXPECT_FALSE(pooled.IsSpawned());
        EXPECT_EQ(pooled.RunningTaskCount(), 0);
        EXPECT_EQ(Pool("Item").SpawnCount, 0);
    }
}

// The reset has to be complete, because the same copy with its timer fields is handed out again.
TEST_F(PoolTest, DespawningCancelsTheArmedTimedDespawn) {
    AddManager(Item);
    RunFrame();
    PoolObject& pooled = Pooled(PoolManager::Spawn("Item"));
    pooled.DespawnAfterSeconds(2);
    RunGameSeconds(1);
    pooled.Despawn();
    EXPECT_EQ(pooled.AgeAsScalar(), -1.f);
    EXPECT_EQ(pooled.DespawnDelay, -1.f);
    EXPECT_FALSE(pooled.HasDespawnTimer);
    EXPECT_EQ(pooled.RunningTaskCount(), 0);
    // The copy must be the same one, or the wait below would prove nothing. Its old timer had 1 s
    // left when it was despawned, and 3 s pass here.
    ASSERT_EQ(&Pooled(PoolManager::Spawn("Item")), &pooled);
    RunGameSeconds(3);
    EXPECT_TRUE(pooled.IsSpawned()) << "the old timer does not fire on the next use";
}

TEST_F(PoolTest, AgeReadsMinusOneWhileIdleAndTheTimedFractionWhileOut) {
    AddManager(Item);
    RunFrame();
    // Takes the first entry in the list; the spawn below takes the last, so the two objects
    // differ.
    PoolObject& idle = Pooled(Pool("Item").Pool[0].copy.Get());
    idle.DespawnAfterSeconds(1);
    EXPECT_EQ(idle.RunningTaskCount(), 0) << "an idle object ignores a timed despawn";
    EXPECT_EQ(idle.Age(), -1.f);
    EXPECT_EQ(idle.AgeAsScalar(), -1.f);

    PoolObject& pooled = Pooled(PoolManager::Spawn("Item"));
    // A copy that is out without a timed despawn reads 1, not the -1 of an idle one.
    EXPECT_EQ(pooled.AgeAsScalar(), 1.f);
    RunGameSeconds(1);
    EXPECT_NEAR(pooled.Age(), 1.f, 1.f / 60);
    pooled.DespawnAfterSeconds(4);
    RunGameSeconds(1);
    // The fraction counts from the moment of arming: 1 s of about 4 gives roughly 0.251, while
    // counting from the spawn would give about 0.5. One frame more or less moves it by about
    // 0.004, inside the tolerance.
    EXPECT_NEAR(pooled.AgeAsScalar(), 1.f / (4 - 1.f / 60), 0.01f);
}

TEST_F(PoolTest, CullingHalvesTheExcessOncePerDelay) {
    // Two copies out, twenty idle: culling touches only the idle ones.
    AddManager(
        R"(<item Prefab="@templates/Item.xml" PreAlloc="22" Cull="true" CullAbove="8" CullDelay="10"/>)");
    // With two copies out the idle stock goes 20, 13, 10, 8. Its excess over 8 is 12, then 5, then
    // 2, and the culls take 7, 3 and 2 copies: half the excess rounded down, plus one.
    SceneObject* outA = PoolManager::Spawn("Item");
    SceneObject* outB = PoolManager::Spawn("Item");
    ASSERT_EQ(Pool("Item").Pool.size(), 20u);
    RunFrame();
    const float firstCull = Time::GameTime();
    EXPECT_EQ(Pool("Item").Pool.size(), 13u) << "the first cull runs in the first frame";
    EXPECT_EQ(Pool("Item").TimeOfLastCull, firstCull);
    // The 13 idle copies and the 2 that are out make 15; a copy merely dropped from the list would
    // still be counted here.
    EXPECT_EQ(GetEngine().CountObjectsOfType<PoolObject>(true), 15) << "culled copies are destroyed";
    // Stops two frames short of the 10 s delay; the three frames that follow cross it, which pins
    // the second cull to its time.
    RunGameSeconds(10 - 2.f / 60);
    EXPECT_EQ(Pool("Item").Pool.size(), 13u);
    RunGameSeconds(3.f / 60);
    EXPECT_EQ(Pool("Item").Pool.size(), 10u);
    RunGameSeconds(10);
    EXPECT_EQ(Pool("Item").Pool.size(), 8u);
    // Two more delays pass without a cull, because the idle stock is no longer above 8.
    RunGameSeconds(20);
    EXPECT_EQ(Pool("Item").Pool.size(), 8u);
    EXPECT_EQ(Pool("Item").SpawnCount, 2);
    EXPECT_TRUE(Pooled(outA).IsSpawned());
    EXPECT_TRUE(outB->ActiveInHierarchy());
}
TEST_F(PoolTest, ASecondManagerDestroysItselfAndRegistersNothing) {
    PoolManager* first = AddManager(Item);
    PoolManager* second = AddManager(R"(<item Prefab="@templates/Other.xml"/>)");
    // The second manager is only marked for destruction, so its object can still be asked before a
    // frame runs.
    EXPECT_TRUE(second->GetSceneObject().IsDestroyPending());
    EXPECT_EQ(PoolManager::Instance(), first);
    EXPECT_TRUE(PoolManager::PoolExists("Item"));
    EXPECT_FALSE(PoolManager::PoolExists("Other"));
}

// The second entry repeats the name and ends the registration, so the valid third entry is not
// reached. The pool made from the first entry stays complete with its eight copies.
TEST_F(PoolTest, ADuplicateTemplateNameEndsTheRegistrationWithAnError) {
    AddManager(std::string(Item) + Item + R"(<item Prefab="@templates/Other.xml"/>)");
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "PoolManager: a pool named 'Item' is already registered; it and the pools after it are not "
                  "registered."),
        1);
    EXPECT_TRUE(PoolManager::PoolExists("Item"));
    EXPECT_FALSE(PoolManager::PoolExists("Other"));
    EXPECT_EQ(Pool("Item").Pool.size(), 8u);
}

TEST_F(PoolTest, EntriesWithoutATemplateAreSkippedWithAWarning) {
    // The first entry has settings but no template and the second is null. The number in the
    // warning is the position in the list, counted from 0, and the third entry is registered as
    // usual.
    AddManager(R"(<item PreAlloc="2"/><item>null</item><item Prefab="@templates/Other.xml"/>)");
    EXPECT_EQ(log.Count(LogLevel::Warning, "PoolManager: pool entry 0 has no template; it is skipped."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "PoolManager: pool entry 1 has no template; it is skipped."), 1);
    EXPECT_TRUE(PoolManager::PoolExists("Other"));
    RunFrames(2); // culling turns skip the empty entries
}

// Loads the scene directly, because AddManager expects a load without errors.
TEST_F(PoolTest, AMissingTemplateFileStopsTheSceneLoadWithItsName) {
    auto roots =
        AddObjects(R"(<scene><object name="Pools"><component type="PoolManager"><PrefabPoolCollection>
        <item Prefab="@templates/Missing.xml"/></PrefabPoolCollection></component></object></scene>)");
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(LastLoadError().find("templates/Missing.xml"), std::string::npos) << LastLoadError();
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}

TEST_F(PoolTest, UnpooledObjectsAreCopiedPlainlyAndDestroyedOnDespawn) {
    AddManager(Item);
    log.Clear();
    EXPECT_EQ(PoolManager::Spawn("Nothing"), nullptr);
    EXPECT_TRUE(log.lines.empty());

    SceneObject* loose = CreateSceneObject("Loose");
    // An object without a pool is copied by the engine, so its name gets "(Clone)" without the
    // index that a pool adds.
    SceneObject* copy = PoolManager::Spawn(*loose);
    ASSERT_NE(copy, loose);
    EXPECT_EQ(copy->GetName(), "Loose(Clone)");
    PoolManager::Despawn(copy);
    EXPECT_TRUE(copy->IsDestroyPending());
    PoolManager::Despawn(copy); // already on its way out: nothing more happens
    PoolManager::Despawn(nullptr);

    SceneObject* pooled = PoolManager::Spawn("Item");
    // Passing an object that is itself out of a pool selects that pool, which then has two copies
    // out.
    SceneObject* fromPool = PoolManager::Spawn(*pooled);
    EXPECT_NE(fromPool, pooled) << "a pooled object spawns a copy from its pool, never itself";
    EXPECT_EQ(Pooled(fromPool).PrefabName, "Item");
    EXPECT_EQ(Pool("Item").SpawnCount, 2);
}

TEST_F(PoolTest, APoolOutlivingItsSceneHandsOutFreshCopies) {
    AddManager(R"(<item Prefab="@templates/Item.xml" PreAlloc="2"/>)");
    // The empty scene takes both idle copies with it while the pool stays registered. The next
    // spawn has to get past those two entries and make a new copy, and the final count of 1 shows
    // that neither old copy is left.
    GetEngine().ReplaceScene(LoadedTree{}, 7, "empty");
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    ASSERT_TRUE(PoolManager::PoolExists("Item")) << "the pools stay until the next manager registers";
    SceneObject* copy = PoolManager::Spawn("Item");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(GetEngine().CountObjectsOfType<PoolObject>(true), 1);
}

// Builds its own engine runs, one after the other, so it does not use the fixture.
TEST(PoolRunTest, EachEngineRunStartsWithoutPoolsOrManager) {
    RegisterAllTypes();
    {
        HeadlessRuntime first(HeadlessConfig{});
        PoolManager* manager = CreateSceneObject("Pools")->AddComponent<PoolManager>();
        // Entered straight into the map without a template, since only the presence of the name
        // matters here.
        PoolManager::Pools()["Item"] = std::make_shared<PrefabPool>();
        EXPECT_EQ(PoolManager::Instance(), manager);
        EXPECT_TRUE(PoolManager::PoolExists("Item"));
    }
    // The first run has ended with its scope. The pool map and the manager instance are reached
    // through static calls, so without a reset between runs they would carry over to this one.
    HeadlessRuntime second(HeadlessConfig{});
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_FALSE(PoolManager::PoolExists("Item"));
}
} // namespace
