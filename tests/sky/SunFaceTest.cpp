/*
 * Checks how the sun's face follows the clock and the balloons. SunFace switches the behaviour
 * graph on by day and off by night at timed checks, and turns balloon events into eye movement: a
 * leak is followed with both eyes, a pop is looked at once. The fixture builds a sun with its
 * blackboard, graph, eyes and clock, and the tests choose the starting hour and state. EyeTrack is
 * also tested by itself, and the last test plays thirty hours of clock time with everything
 * running.
 */
#include <memory>
#include <string>

#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sky/EyeMovement.h"
#include "sky/EyeTrack.h"
#include "sky/SunFace.h"
#include "support/SimulationFixture.h"
#include "time/TimeCycle.h"

namespace {
// The sun of the game's scenes with its graph, its clock and a game manager; the sun sits at the
// origin, its left eye at (-0.36, 0.2) with reach 0.13.
class SunFaceTest : public SimulationTest {
protected:
    // clockFields is pasted into the TimeCycle tag as attributes. ownerEnabled and yawned set the
    // state the sun begins with, so a test can start from the opposite of what it expects and see
    // that SunFace made the change.
    SunFace& AddSun(DateTime start, const std::string& clockFields = "", bool ownerEnabled = false,
                    bool yawned = true) {
        // The clock is set before the scene loads, so the first frame already sees the chosen
        // hour.
        SetClock(start);
        const std::string scene = R"(<scene>
  <object name="GameManager"><component type="GameManager" _playerSaveSlotMaxCount="4"/></object>
  <object name="Managers" tag="Managers"><component type="TimeCycle" )" +
                                  clockFields + R"(/></object>
  <object name="Sun">
    <component type="Blackboard">
      <variables>
        <item name="gameManager" type="GameManager"/>
        <item name="yawned" type="bool" value=")" +
                                  (yawned ? "true" : "false") + R"("/>
        <item name="yawning" type="bool" value="false"/>
        <item name="following" type="bool" value="false"/>
        <item name="balloonEvent" type="BalloonEventAction"/>
        <item name="leftEye" type="Transform" value="./LeftEye"/>
        <item name="rightEye" type="Transform" value="./RightEye"/>
        <item name="leftPupil" type="Transform" value="./LeftEye/LeftPupil"/>
        <item name="rightPupil" type="Transform" value="./RightEye/RightPupil"/>
        <item name="lookDown" type="Transform" value="./Look"/>
        <item name="lookDownLeft" type="Transform" value="./Look"/>
        <item name="lookDownRight" type="Transform" value="./Look"/>
        <item name="lookUpLeft" type="Transform" value="./Look"/>
        <item name="lookUpRight" type="Transform" value="./Look"/>
        <item name="leftLid" type="SpriteRenderer" value="./LeftLid:SpriteRenderer"/>
        <item name="rightLid" type="SpriteRenderer" value="./RightLid:SpriteRenderer"/>
        <item name="mouth" type="SpriteRenderer" value="./Mouth:SpriteRenderer"/>
        <item name="yawnMouth" type="SpriteRenderer" value="./YawnMouth:SpriteRenderer"/>
      </variables>
    </component>
    <component type="GraphOwner" graph="graphs/sun.xml" enabled=")" +
                                  (ownerEnabled ? "true" : "false") + R"("/>
    <component type="SunFace" leftEyeMovement="./LeftEye:EyeMovement" rightEyeMovement="./RightEye:EyeMovement"
               blackboard=".:Blackboard" behaviourTreeOwner=".:GraphOwner" timeCycle="/Managers:TimeCycle"/>
    <object name="Look"><transform position="0 -3 0"/></object>
    <object name="LeftEye"><transform position="-0.36 0.2 0"/>
      <component type="EyeMovement" Pupil="./LeftPupil" Eyeball="." EyeRadius="0.13"/>
      <object name="LeftPupil"/>
    </object>
    <object name="RightEye"><transform position="0.36 0.2 0"/>
      <component type="EyeMovement" Pupil="./RightPupil" Eyeball="." EyeRadius="0.13"/>
      <object name="RightPupil"/>
    </object>
    <object name="LeftLid"><component type="SpriteRenderer" enabled="false"/></object>
    <object name="RightLid"><component type="SpriteRenderer" enabled="false"/></object>
    <object name="Mouth"><component type="SpriteRenderer"/></object>
    <object name="YawnMouth"><component type="SpriteRenderer" enabled="false"/></object>
  </object>
  <object name="Balloon"><transform position="5 -4 0"/></object>
</scene>)";
        auto roots = AddObjects(scene);
        EXPECT_FALSE(roots.empty()) << LastLoadError();
        return *GetEngine().FindFirstObjectOfType<SunFace>();
    }
    // Looks at the whole log collected so far: a single line at a level other than Info fails the
    // test.
    void ExpectNoFault() {
        for (const auto& line : log.lines)
            EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
    // The true argument makes the search take in disabled components, which the graph owner is at
    // night.
    GraphOwner& Owner() { return *GetEngine().FindFirstObjectOfType<GraphOwner>(true); }
    // Get returns a pointer to the stored value, so the variable has to exist with type bool.
    bool Yawned() { return *GetEngine().FindFirstObjectOfType<Blackboard>()->Get<bool>("yawned"); }
    Transform& Find(const char* path) { return *GetEngine().Find("Sun")->GetTransform().Find(path); }
    Transform& Balloon() { return GetEngine().Find("Balloon")->GetTransform(); }
    // t is the balloon and position the place of the event: a leak makes the eyes follow the
    // first, a pop makes them look at the second.
    static std::shared_ptr<BalloonEventAction> Record(BalloonEvent kind, Vec3 position, Transform* t) {
        auto record = std::make_shared<BalloonEventAction>();
        record->SetEventAction(kind);
        record->SetPosition(position);
        record->SetT(t);
        return record;
    }
};

// The blackboard begins with yawned true, so reading false shows that the day start reset it.
TEST_F(SunFaceTest, StartingByDayStartsTheGraphWithYawnedFalse) {
    AddSun(DateTime::FromCivil(2026, 6, 21, 12, 0, 0));
    RunFrame();
    EXPECT_TRUE(Owner().IsEnabled());
    EXPECT_FALSE(Yawned());
    EXPECT_EQ(GetEngine().FindFirstObjectOfType<Blackboard>()->Get<GameManager*>("gameManager"),
              GameManager::Instance());
    RunFrames(2);
    EXPECT_TRUE(Owner().IsRunning());
    ExpectNoFault();
}

TEST_F(SunFaceTest, StartingByNightStopsTheGraphAndLeavesYawnedAlone) {
    // The graph owner begins enabled, so the first frame has to switch it off. Yawned stays true
    // because no start of the graph has reset it.
    AddSun(DateTime::FromCivil(2026, 6, 21, 23, 0, 0), "", true, true);
    RunFrame();
    EXPECT_FALSE(Owner().IsEnabled());
    EXPECT_TRUE(Yawned());
}

TEST_F(SunFaceTest, SunriseStartsTheGraphWithinTheWaitAndADayRunKeepsItsYawned) {
    // The first check, ten seconds before six o'clock, still finds night. The new day is noticed
    // only at the next check, so the graph is off after 29 s and on after 30.1 s.
    AddSun(DateTime::FromCivil(2026, 6, 21, 5, 59, 50), "", false, true);
    RunFrame();
    ASSERT_FALSE(Owner().IsEnabled());
    RunGameSeconds(29);
    EXPECT_FALSE(Owner().IsEnabled()) << "the next check is 30 s after the first";
    RunGameSeconds(1.1f);
    EXPECT_TRUE(Owner().IsEnabled());
    EXPECT_FALSE(Yawned());
    // Set by hand to mark this run. The next 31 s reach 61.1 s and so take in another check, which
    // must not start the running graph again and reset the value.
    GetEngine().FindFirstObjectOfType<Blackboard>()->Set("yawned", true);
    RunGameSeconds(31);
    EXPECT_TRUE(Yawned()) << "a graph already running by day keeps its value";
}

TEST_F(SunFaceTest, ALeakIsFollowedWithBothEyesUntilAPopIsLookedAt) {
    SunFace& face = AddSun(DateTime::FromCivil(2026, 6, 21, 23, 0, 0)); // no graph by night
    RunFrame();
    // A null record must be accepted, here even before a balloon has been seen.
    face.BalloonEvent(nullptr);
    face.BalloonEvent(Record(BalloonEvent::LEAK, Balloon().GetPosition(), &Balloon()));
    // After its leak was recorded, the balloon moves to a point 3 units straight above the left
    // eye. The pupil then stands at 0.2 + 0.13 = 0.33, which shows that the eye follows the
    // balloon and not the recorded position.
    Balloon().SetPosition({-0.36f, 3.2f, 0});
    RunFrame();
    EXPECT_NEAR(Find("LeftEye/LeftPupil").GetPosition().y, 0.33f, 1e-5f) << "left eye looks straight up";
    // From the right eye the same point is up and to the left, so its pupil rises and its x falls.
    EXPECT_GT(Find("RightEye/RightPupil").GetPosition().y, 0.2f);
    EXPECT_LT(Find("RightEye/RightPupil").GetPosition().x, 0.36f);

    // The pop lies 3 units to the left at eye height. The reach of 0.13 is halved sideways to
    // 0.065, and no frame runs before the check, so the look happens within the call itself.
    face.BalloonEvent(Record(BalloonEvent::POP, {-3.36f, 0.2f, 0}, &Balloon()));
    EXPECT_NEAR(Find("LeftEye/LeftPupil").GetPosition().x, -0.36f - 0.065f, 1e-5f) << "looks left at the pop";
    EXPECT_NEAR(Find("LeftEye/LeftPupil").GetPosition().y, 0.2f, 1e-5f);
    Balloon().SetPosition({10, 10, 0});
    RunFrames(2);
    EXPECT_NEAR(Find("LeftEye/LeftPupil").GetPosition().x, -0.36f - 0.065f, 1e-5f) << "and follows no more";
    EXPECT_FALSE(Find("LeftEye").GetSceneObject().GetComponent<EyeMovement>()->Target);
}

TEST(EyeTrackTest, OneLookEndsWithSuccessAndAnEmptyTargetBecomesTheEyeball) {
    // The engine is declared first so that it outlives the objects, as locals are destroyed in
    // reverse order.
    Engine engine;
    SceneObject eye("Eye"), pupil("Pupil"), target("Target");
    eye.GetTransform().SetPosition({1, 1, 0});
    target.GetTransform().SetPosition({1, 5, 0});
    EyeTrack track;
    track.Pupil.Set(&pupil.GetTransform());
    track.Eyeball.Set(&eye.GetTransform());
    track.EyeRadius.Set(0.5f);
    track.Target.Set(&target.GetTransform());
    // The target is 4 units above the eye, cut to the radius of 0.5, so the pupil goes to 1.5.
    // Without tracking the node is finished after this one look.
    EXPECT_EQ(track.OnExecute(), NodeStatus::SUCCESS);
    EXPECT_EQ(pupil.GetTransform().GetPosition(), Vec3(1, 1.5f, 0));

    track.Target.Set(nullptr);
    // Tracking keeps the node running. With no target it takes the eyeball, whose distance from
    // itself is zero, so the pupil rests at the centre.
    track.TrackTarget = true;
    EXPECT_EQ(track.OnExecute(), NodeStatus::RUNNING);
    EXPECT_EQ(track.Target.Get(), &eye.GetTransform());
    EXPECT_EQ(pupil.GetTransform().GetPosition(), Vec3(1, 1, 0));
    // Both the eye's position and the target change here, so OnUpdate has to read them afresh: 2 +
    // 0.5 = 2.5.
    eye.GetTransform().SetPosition({1, 2, 0});
    track.Target.Set(&target.GetTransform());
    EXPECT_EQ(track.OnUpdate(), NodeStatus::RUNNING);
    EXPECT_NEAR(pupil.GetTransform().GetPosition().y, 2.5f, 1e-5f);
}

TEST_F(SunFaceTest, TheSunsGraphRunsThroughADayAndANightWithoutAFaultAndYawnsOnceEachDay) {
    // A minute of clock time per second of play: sunrise 10 s in, sunset at 850 s, the next sunrise
    // at 1450 s, and 350 s of the second day.
    AddSun(DateTime::FromCivil(2026, 6, 21, 5, 50, 0), "_timeScaleSec=\"60\"");
    // Each second of play below is 20 frames of 0.05 s, so this step and the inner loop have to
    // change together.
    SetFrameDelta(0.05f);
    GameManager& gm = *GetEngine().FindFirstObjectOfType<GameManager>();
    SpriteRenderer& yawn = *Find("YawnMouth").GetSceneObject().GetComponent<SpriteRenderer>();
    SpriteRenderer& lid = *Find("LeftLid").GetSceneObject().GetComponent<SpriteRenderer>();
    int yawns = 0, blinks = 0, glances = 0;
    bool yawning = false, closed = false, ranByDay = false, stoppedByNight = false;
    Vec3 pupil = Find("LeftEye/LeftPupil").GetPosition();
    for (int second = 0; second < 1800; ++second) {
        // In every seven seconds a leak comes at 3 and a pop at 5, so the eyes follow for two
        // seconds and then stop. A null event is mixed in at every eleventh second.
        if (second % 7 == 3)
            gm.BalloonEvent.Raise(Record(BalloonEvent::LEAK, Balloon().GetPosition(), &Balloon()));
        if (second % 7 == 5) gm.BalloonEvent.Raise(Record(BalloonEvent::POP, {-4, -4, 0}, &Balloon()));
        if (second % 11 == 0) gm.BalloonEvent.Raise(nullptr);
        // 400 s lies between sunrise at 10 s and sunset at 850 s, and 1200 s between that sunset
        // and the sunrise at 1450 s.
        if (second == 400) ranByDay = Owner().IsRunning();
        if (second == 1200) stoppedByNight = !Owner().IsEnabled() && !Owner().IsRunning();
        for (int frame = 0; frame < 20; ++frame) {
            RunFrame();
            // Counts only the frame in which the renderer turns on, so a yawn shown for many
            // frames adds one. Blinks are counted in the same way.
            yawns += yawn.IsEnabled() && !yawning;
            yawning = yawn.IsEnabled();
            blinks += lid.IsEnabled() && !closed;
            closed = lid.IsEnabled();
            // Taken relative to the eye, so that movement of the sun as a whole does not count as
            // a glance.
            const Vec3 now = Find("LeftEye/LeftPupil").GetPosition() - Find("LeftEye").GetPosition();
            glances += !(now == pupil);
            pupil = now;
        }
    }
    ExpectNoFault();
    EXPECT_TRUE(ranByDay);
    EXPECT_TRUE(stoppedByNight);
    EXPECT_EQ(yawns, 2) << "once on each day";
    EXPECT_GT(blinks, 100);
    EXPECT_GT(glances, 100);
}
} // namespace
