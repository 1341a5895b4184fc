/*
 * Checks when components get their hooks as objects are loaded, switched on and off, reparented,
 * copied, destroyed and shut down. Recorder components write "label:Hook" lines into one shared
 * log, and most tests change the scene, run frames and compare the log with the exact expected
 * order. The later tests change the scene from inside a hook, while the engine is still walking
 * it: HookAction injects the change, and Tally counts whether creations and destructions, enables
 * and disables still match for each component.
 */
#include "support/SimulationFixture.h"

#include <functional>
#include <map>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/TestComponents.h"

namespace {
class LifecycleTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        RegisterTestTypes();
        // The log is shared by all tests in the process, so lines left by an earlier one must go
        // first.
        HookLog().clear();
    }
    Recorder* AddRecorder(SceneObject& o, std::string label) {
        auto* r = o.AddComponent<Recorder>();
        r->label = std::move(label);
        HookLog().clear(); // AddComponent on a live object creates at once; tests start afresh
        return r;
    }
    using Log = std::vector<std::string>;
};

TEST_F(LifecycleTest, InstantiationCreatesEveryComponentBeforeEnablingAny) {
    auto roots = AddObjects(R"(<scene><object name="a">
        <component type="Recorder" label="a1"/><component type="Recorder" label="a2"/>
        <object name="b"><component type="Recorder" label="b1"/></object></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    // Creation runs through the whole tree, parents before children and components in document
    // order, before the first enable. A component can therefore rely in its OnEnable on all the
    // others having been created.
    EXPECT_EQ(HookLog(), (Log{"a1:Create", "a2:Create", "b1:Create", "a1:Enable", "a2:Enable", "b1:Enable"}));
    HookLog().clear();
    RunFrame();
    // Starts do not come with loading; they wait for the first frame.
    EXPECT_EQ(HookLog(), (Log{"a1:Start", "a2:Start", "b1:Start"}));
}

TEST_F(LifecycleTest, DeactivationInCreateStopsEnablesButNotTheOtherCreates) {
    AddObjects(R"(<scene><object name="pooled">
        <component type="DeactivateOnCreate"/><component type="Recorder" label="after"/>
        <object name="child"><component type="Recorder" label="child"/></object></object></scene>)");
    // The first component switches the object off in its own create. The rest of the tree is still
    // created, but the enables, the child's included, are held back.
    EXPECT_EQ(HookLog(), (Log{"deactivator:Create", "after:Create", "child:Create"}));
    HookLog().clear();
    SceneObject* pooled = GetEngine().Objects().front();
    pooled->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"after:Enable", "child:Enable"})) << "creation runs once only";
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* o = CreateSceneObject("o");
    o->SetActive(false);
    // The label can be set after AddComponent because the inactive object runs no hook yet. By the
    // time the create is logged, the label is in place.
    o->AddComponent<Recorder>()->label = "r";
    EXPECT_TRUE(HookLog().empty());
    o->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"r:Create", "r:Enable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsInTheFrameAfterItIsEnabled) {
    SceneObject* o = CreateSceneObject("o");
    Recorder* r = AddRecorder(*o, "r");
    // Disabled before any frame has run, so the component has not started, and the two frames
    // below must not start it.
    r->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(HookLog(), (Log{"r:Disable"}));
    r->SetEnabled(true);
    // Enabling runs OnEnable at once but neither starts nor updates; the next frame does both.
    EXPECT_EQ(r->updates, 0);
    RunFrame();
    EXPECT_EQ(HookLog(), (Log{"r:Disable", "r:Enable", "r:Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
    SceneObject* parent = CreateSceneObject("parent");
    SceneObject* child = CreateSceneObject("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    AddRecorder(*parent, "p");
    AddRecorder(*child, "c");
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child keeps its own flag while the parent is off. That is why it comes back with the
    // parent without being switched on itself.
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"p:Disable", "c:Disable", "p:Enable", "c:Enable"}));
}

// As a pooled object is switched off: its root first, then each part, which changes nothing more.
TEST_F(LifecycleTest, PartsSwitchedUnderAnInactiveRootWaitForItWithTheirOwnFlags) {
    SceneObject* root = CreateSceneObject("root");
    SceneObject* first = CreateSceneObject("first");
    SceneObject* leaf = CreateSceneObject("leaf");
    SceneObject* second = CreateSceneObject("second");
    SceneObject* outside = CreateSceneObject("outside");
    // The tree is root over first and second, with leaf under first; outside stays apart until
    // later.
    first->GetTransform().SetParent(&root->GetTransform());
    leaf->GetTransform().SetParent(&first->GetTransform());
    second->GetTransform().SetParent(&root->GetTransform());
    AddRecorder(*first, "first");
    AddRecorder(*leaf, "leaf");
    AddRecorder(*second, "second");
    AddRecorder(*outside, "outside");
    root->SetActive(false);
    EXPECT_EQ(HookLog(), (Log{"first:Disable", "leaf:Disable", "second:Disable"}));
    HookLog().clear();
    // With the root off, these calls change only the objects' own flags and run no hooks. They
    // leave first off, while leaf and second end up on again.
    first->SetActive(false);
    leaf->SetActive(false);
    second->SetActive(false);
    second->SetActive(true);
    leaf->SetActive(true);
    EXPECT_TRUE(HookLog().empty());
    outside->GetTransform().SetParent(&root->GetTransform());
    EXPECT_EQ(HookLog(), (Log{"outside:Disable"})) << "an active object moved below it goes out";
    HookLog().clear();
    for (SceneObject* o : {first, leaf, second, outside})
        EXPECT_FALSE(o->ActiveInHierarchy()) << o->GetName();
    // Only objects whose own flags are on all the way up to the root come back. Leaf is on itself
    // but sits under first, which is still off, so it waits until first is switched on.
    root->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"second:Enable", "outside:Enable"}));
    HookLog().clear();
    first->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"first:Enable", "leaf:Enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* o = CreateSceneObject("doomed");
    Recorder* r = AddRecorder(*o, "r");
    Ref<SceneObject> ref(o);
    Ref<Recorder> componentRef(r);
    Destroy(o);
    EXPECT_TRUE(ref) << "the object answers until the end of the frame";
    EXPECT_EQ(o->GetName(), "doomed");
    EXPECT_TRUE(HookLog().empty());
    RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    // Destroy was called before the frame, yet the component still starts in it; the disable and
    // destroy hooks follow at its end.
    EXPECT_EQ(HookLog(), (Log{"r:Start", "r:Disable", "r:Destroy"})) << "it still lives out its last frame";
}

TEST_F(LifecycleTest, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    SceneObject* parent = CreateSceneObject("parent");
    SceneObject* child = CreateSceneObject("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    Recorder* r = AddRecorder(*child, "c");
    // Three overlapping requests: the child and its component are already due to go with the
    // parent. Each hook must still run only once.
    Destroy(parent);
    Destroy(child);
    Destroy(r);
    RunFrame();
    EXPECT_EQ(HookLog(), (Log{"c:Start", "c:Disable", "c:Destroy"}));
    EXPECT_TRUE(GetEngine().Objects().empty());
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectAlive) {
    SceneObject* o = CreateSceneObject("o");
    Recorder* r = AddRecorder(*o, "r");
    Destroy(r);
    RunFrame();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GetEngine().Find("o"), o);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndMapsReferencesIntoTheCopy) {
    // The three references cover the forms a copy has to deal with: "./" is the object itself,
    // "./kid" a child inside the copied tree, and "#outside" an object beyond it.
    auto roots = AddObjects(R"(<scene><object name="orig">
        <component type="Recorder" label="orig"/>
        <component type="Everything" number="7" recorder="./" child="./kid" other="#outside"/>
        <object name="kid"/></object><object name="outside" id="outside"/></scene>)");
    ASSERT_EQ(roots.size(), 2u) << LastLoadError();
    SceneObject* copy = Instantiate(*roots[0]);
    EXPECT_EQ(copy->GetName(), "orig(Clone)");
    auto* e = copy->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->number, 7);
    // References into the tree must lead to the copy's own parts, not the original's, or the two
    // would share state.
    EXPECT_EQ(e->recorder.Get(), copy->GetComponent<Recorder>());
    EXPECT_EQ(e->child.Get(), copy->GetTransform().Find("kid"));
    EXPECT_EQ(e->other.Get(), roots[1]) << "references outside the copied tree stay";
}

TEST_F(LifecycleTest, KeepAcrossScenesSurvivesASceneLoad) {
    SceneObject* kept = CreateSceneObject("kept");
    kept->MarkKeepAcrossScenes();
    CreateSceneObject("dropped");
    // The new scene is an empty tree, so whatever is found afterwards must have been carried over.
    GetEngine().ReplaceScene(LoadedTree{}, 3, "empty");
    EXPECT_EQ(GetEngine().Find("kept"), kept);
    EXPECT_EQ(GetEngine().Find("dropped"), nullptr);
    EXPECT_EQ(GetEngine().ActiveSceneBuildIndex(), 3);
}

TEST_F(LifecycleTest, FindsByTypeCountLiveActiveComponents) {
    SceneObject* a = CreateSceneObject("a");
    SceneObject* b = CreateSceneObject("b");
    Recorder* ra = AddRecorder(*a, "a");
    AddRecorder(*b, "b");
    b->SetActive(false);
    EXPECT_EQ(GetEngine().FindFirstObjectOfType<Recorder>(), ra);
    EXPECT_EQ(GetEngine().CountObjectsOfType<Recorder>(), 1);
    // Passing true also counts components on inactive objects, which brings in the one on b.
    EXPECT_EQ(GetEngine().CountObjectsOfType<Recorder>(true), 2);
    // No frame runs after this, so the object still exists. The count leaves it out as soon as it
    // is marked for destruction, and only b's is left.
    Destroy(a);
    EXPECT_EQ(GetEngine().CountObjectsOfType<Recorder>(true), 1) << "a destroyed component no longer counts";
}

TEST_F(LifecycleTest, ApplicationNotificationsReachLiveComponents) {
    SceneObject* o = CreateSceneObject("o");
    AddRecorder(*o, "r");
    GetEngine().NotifyApplicationPause();
    // Quit reaches the component before its teardown, so OnApplicationQuit still finds it enabled.
    // There is no start in the log because no frame ran.
    GetEngine().Shutdown();
    EXPECT_EQ(HookLog(), (Log{"r:Pause", "r:Quit", "r:Disable", "r:Destroy"}));
}

// Each link's OnEnable activates the next object, so the activity changes nest deeply.
class ChainLink : public Component {
public:
    SceneObject* next = nullptr;
    // Points to the test's counter and must be set before the link is first enabled, since
    // OnEnable writes through it unchecked.
    int* enabled = nullptr;
    void OnEnable() override {
        ++*enabled;
        if (next) next->SetActive(true);
    }
};

TEST_F(LifecycleTest, DeeplyNestedActivityChangesAllComplete) {
    int enabled = 0;
    std::vector<SceneObject*> links;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = CreateSceneObject("link" + std::to_string(i));
        // Switched off before the component is added: on a live object, OnEnable would run inside
        // AddComponent, with the counter still null.
        o->SetActive(false);
        auto* link = o->AddComponent<ChainLink>();
        link->enabled = &enabled;
        if (!links.empty()) links.back()->GetComponent<ChainLink>()->next = o;
        links.push_back(o);
    }
    // Enabling link 0 activates link 1 from inside its hook, and so on, so the last of the 40
    // changes runs nested within all the others.
    links.front()->SetActive(true);
    EXPECT_EQ(enabled, 40);
    EXPECT_TRUE(links.back()->ActiveInHierarchy());
}

// Runs a given action from one hook, so a test can change the scene while a phase walks it.
class HookAction : public Component {
public:
    // Each may be left empty, in which case its hook does nothing. The action gets the component
    // itself, through which it reaches the object.
    std::function<void(HookAction&)> onEnable, onDisable, onDestroy, onQuit;
    void OnEnable() override { Run(onEnable); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }
    void OnApplicationQuit() override { Run(onQuit); }

private:
    void Run(const std::function<void(HookAction&)>& action) {
        if (action) action(*this);
    }
};

// Counts, per instance, creations against destructions and enables against disables.
class Tally : public Component {
public:
    // Both are running differences, so 0 means balanced, a positive number a missing destroy or
    // disable, and a negative one a hook too many.
    struct Counts {
        int created = 0, live = 0;
    };
    // Kept outside the components so that the counts can still be read once shutdown has destroyed
    // them. The key is the instance id, not the address, which a later component could reuse.
    static std::map<std::uint64_t, Counts>& All() {
        static std::map<std::uint64_t, Counts> all;
        return all;
    }
    void OnCreate() override { ++Mine().created; }
    void OnDestroy() override { --Mine().created; }
    void OnEnable() override { ++Mine().live; }
    void OnDisable() override { --Mine().live; }

private:
    Counts& Mine() { return All()[GetInstanceID()]; }
};

enum class Phase { DEACTIVATE, DESTROY, SHUTDOWN };
enum class Change { ADD_TO_OWN_OBJECT, ADD_CHILD_OBJECT, ADD_OBJECT };
using Action = std::function<void(HookAction&)>;

// One case: which phase to run, which hook of the HookAction gets the action (install), and what
// that action changes. The name becomes part of the test's name.
struct PhaseCase {
    const char* name;
    Phase phase;
    void (*install)(HookAction&, Action);
    Change change;
};

void MakeChange(Change change, HookAction& self) {
    SceneObject& own = self.GetSceneObject();
    switch (change) {
    case Change::ADD_TO_OWN_OBJECT:
        // Enough additions to move the component list while the phase walks it.
        for (int i = 0; i < 5; ++i)
            own.AddComponent<Tally>();
        break;
    case Change::ADD_CHILD_OBJECT: {
        // The object is created on its own and then moved below the one whose hook is running,
        // which may itself be on its way out.
        SceneObject* child = CreateSceneObject("late child");
        child->GetTransform().SetParent(&own.GetTransform());
        child->AddComponent<Tally>();
        break;
    }
    case Change::ADD_OBJECT:
        CreateSceneObject("late")->AddComponent<Tally>();
        break;
    }
}

class LifecyclePhaseTest : public LifecycleTest, public ::testing::WithParamInterface<PhaseCase> {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        // The counts are static and would otherwise carry over from the case before.
        Tally::All().clear();
    }
};

// Whatever a hook changes while a phase runs, every component that was created is destroyed in
// the end, every enable is matched by a disable, and nothing outlives the engine's shutdown.
TEST_P(LifecyclePhaseTest, ChangesMadeByAHookLeaveEveryHookBalanced) {
    const PhaseCase& p = GetParam();
    SceneObject* o = CreateSceneObject("o");
    // A Tally on either side of the HookAction: when the hook makes its change, the walk has one
    // of them behind it and the other still to come.
    o->AddComponent<Tally>();
    auto* action = o->AddComponent<HookAction>();
    o->AddComponent<Tally>();
    bool done = false;
    // Installed after the object went live, so the first enable has already passed. An action put
    // in onEnable therefore runs only on the reactivation below.
    p.install(*action, [&](HookAction& self) {
        // The flag is set before the change is made, so the action acts once even if its hook runs
        // again, during the change or in a later phase.
        if (!std::exchange(done, true)) MakeChange(p.change, self);
    });
    // This phase switches the object off and on, lives through a frame, and then destroys the
    // object so that the late additions are torn down too. The SHUTDOWN cases skip both branches
    // and leave all teardown to Shutdown.
    if (p.phase == Phase::DEACTIVATE) {
        o->SetActive(false);
        o->SetActive(true);
        RunFrame();
        Destroy(o);
    }
    if (p.phase == Phase::DESTROY) Destroy(o);
    RunFrame();
    GetEngine().Shutdown();
    // Without this, a hook that never ran would let the case pass without having tested anything.
    EXPECT_TRUE(done);
    EXPECT_TRUE(GetEngine().Objects().empty());
    // Holds only components that got at least one hook. One added too late to be created has no
    // entry and counts as balanced.
    for (auto& [id, n] : Tally::All()) {
        EXPECT_EQ(n.created, 0) << "component " << id << " created " << n.created
                                << " more times than destroyed";
        EXPECT_EQ(n.live, 0) << "component " << id << " enabled " << n.live << " more times than disabled";
    }
}

const PhaseCase phaseCases[] = {
    {"DisableOnDeactivationAddsComponentsToItsObject", Phase::DEACTIVATE,
     [](HookAction& h, Action a) { h.onDisable = a; }, Change::ADD_TO_OWN_OBJECT},
    {"DisableOnDeactivationAddsAChildObject", Phase::DEACTIVATE,
     [](HookAction& h, Action a) { h.onDisable = a; }, Change::ADD_CHILD_OBJECT},
    {"EnableOnReactivationAddsComponentsToItsObject", Phase::DEACTIVATE,
     [](HookAction& h, Action a) { h.onEnable = a; }, Change::ADD_TO_OWN_OBJECT},
    {"DisableOnDestroyAddsComponentsToItsObject", Phase::DESTROY,
     [](HookAction& h, Action a) { h.onDisable = a; }, Change::ADD_TO_OWN_OBJECT},
    {"DestroyAddsComponentsToItsObject", Phase::DESTROY, [](HookAction& h, Action a) { h.onDestroy = a; },
     Change::ADD_TO_OWN_OBJECT},
    {"DestroyAddsAChildToItsDyingObject", Phase::DESTROY, [](HookAction& h, Action a) { h.onDestroy = a; },
     Change::ADD_CHILD_OBJECT},
    {"DestroyCreatesAnObject", Phase::DESTROY, [](HookAction& h, Action a) { h.onDestroy = a; },
     Change::ADD_OBJECT},
    {"QuitCreatesAnObject", Phase::SHUTDOWN, [](HookAction& h, Action a) { h.onQuit = a; },
     Change::ADD_OBJECT},
    {"DestroyAtShutdownCreatesAnObject", Phase::SHUTDOWN, [](HookAction& h, Action a) { h.onDestroy = a; },
     Change::ADD_OBJECT},
    {"DestroyAtShutdownAddsAChildToItsDyingObject", Phase::SHUTDOWN,
     [](HookAction& h, Action a) { h.onDestroy = a; }, Change::ADD_CHILD_OBJECT},
};
INSTANTIATE_TEST_SUITE_P(Phases, LifecyclePhaseTest, ::testing::ValuesIn(phaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ComponentAddedWhileItsObjectIsDeactivatedWaitsForReactivation) {
    SceneObject* o = CreateSceneObject("o");
    auto* action = o->AddComponent<HookAction>();
    AddRecorder(*o, "first");
    // The object is already inactive when its disable hooks run, so the new component gets no
    // create yet. Clearing the action keeps a later disable from adding another.
    action->onDisable = [](HookAction& self) {
        self.GetSceneObject().AddComponent<Recorder>()->label = "added";
        self.onDisable = nullptr;
    };
    o->SetActive(false);
    EXPECT_EQ(HookLog(), (Log{"first:Disable"}));
    o->SetActive(true);
    // On reactivation the newcomer is created before anything is enabled, the same order as when a
    // tree is loaded.
    EXPECT_EQ(HookLog(), (Log{"first:Disable", "added:Create", "first:Enable", "added:Enable"}));
}

TEST_F(LifecycleTest, ComponentAddedWhileItsObjectIsTornDownGetsNoHooks) {
    SceneObject* o = CreateSceneObject("o");
    auto* action = o->AddComponent<HookAction>();
    // The object is past saving at this point, so the Recorder must not even be created; a create
    // without a matching destroy would show in the log.
    action->onDestroy = [](HookAction& self) { self.GetSceneObject().AddComponent<Recorder>(); };
    Destroy(o);
    RunFrame();
    EXPECT_TRUE(HookLog().empty());
    EXPECT_TRUE(GetEngine().Objects().empty());
}

// How a pool switches a copy: the objects one by one in the list's order, each one's hooks before
// the next one's flag changes, and a destroyed one passed over.
TEST_F(LifecycleTest, SwitchingAListRunsEachObjectsHooksBeforeTheNextOnesFlagChanges) {
    SceneObject* root = CreateSceneObject("root");
    // Ends up as root, a, gone, b. It holds Refs, so the entry of a destroyed object turns empty
    // instead of dangling.
    std::vector<Ref<SceneObject>> list{root};
    for (const char* name : {"a", "gone", "b"}) {
        SceneObject* part = CreateSceneObject(name);
        part->GetTransform().SetParent(&root->GetTransform());
        AddRecorder(*part, name);
        list.emplace_back(part);
    }
    SceneObject* a = list[1].Get();
    auto* action = root->AddComponent<HookAction>();
    // Logs a's own flag at the moment root's hook runs, as 0 or 1. This shows whether the list
    // call has already reached a.
    action->onEnable = [a](HookAction&) {
        HookLog().push_back("root:Enable a=" + std::to_string(a->ActiveSelf()));
    };
    action->onDisable = [a](HookAction&) {
        HookLog().push_back("root:Disable a=" + std::to_string(a->ActiveSelf()));
    };
    SceneObject::SetActive(list, false);
    Destroy(list[2].Get());
    RunFrame();
    ASSERT_FALSE(list[2]);
    HookLog().clear();
    SceneObject::SetActive(list, true);
    // a=0 shows that root's hook ran while a's flag was still off. The empty entry of "gone" is
    // skipped without stopping the walk.
    EXPECT_EQ(HookLog(), (Log{"root:Enable a=0", "a:Enable", "b:Enable"}));
    HookLog().clear();
    SceneObject::SetActive(list, false);
    // Root goes first, with a's flag still 1, and takes its children out with it. Switching a and
    // b off afterwards changes their flags but logs nothing more.
    EXPECT_EQ(HookLog(), (Log{"root:Disable a=1", "a:Disable", "b:Disable"}));
    for (const Ref<SceneObject>& o : list) {
        if (o) {
            EXPECT_FALSE(o->ActiveSelf()) << o->GetName();
        }
    }
}

TEST_F(LifecycleTest, InstanceIdsIncreaseAndTextFormNamesTheObject) {
    SceneObject* a = CreateSceneObject("first");
    SceneObject* b = CreateSceneObject("second");
    // Tally relies on ids being distinct, as it keeps its counts by them.
    EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(a->ToString(), "first (SceneObject)");
}
} // namespace
