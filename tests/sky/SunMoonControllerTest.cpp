/*
 * Runs the sky at chosen dates and hours and checks what the player would see: background colours,
 * the sun and moon on their path, and the alpha and position of the stars. The calendar tests call
 * the static date functions directly. The others build a sky at a start time with AddSky, run two
 * frames so it can start, then let game time pass until the clock moves the sky on. Waiting times
 * are chosen from the length of the blend and of the star fades, so changing either means
 * recalculating them.
 */
#include <string>

#include "SkyScene.h"
#include "platform/base/Time.h"
#include "platform/render/Sprite.h"

namespace {
// With a tolerance of 0 the colour must match exactly, which is how the tests tell colours set at
// once from colours still blending. `what` names the check, as a failure is reported at the line
// in here.
void ExpectColor(Color actual, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

// Compares x and y only; z is ignored.
void ExpectAt(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(MoonCalendarTest, JulianDatesOfTheReferenceDays) {
    // Arguments run day, month, year. 4 October 1582 was followed directly by 15 October in the
    // change to the Gregorian calendar, so their numbers must differ by exactly 1 although the
    // dates lie 11 apart.
    EXPECT_EQ(SunMoonController::JulianDate(6, 1, 2000), 2451550);
    EXPECT_EQ(SunMoonController::JulianDate(4, 10, 1582), 2299160);
    EXPECT_EQ(SunMoonController::JulianDate(15, 10, 1582), 2299161);
}

struct MoonCase {
    int day, month, year, age;
    MoonPhase phase;
};

class MoonAgeTest : public ::testing::TestWithParam<MoonCase> {};

TEST_P(MoonAgeTest, AgeAndPhaseOfTheDate) {
    const MoonCase& c = GetParam();
    // MoonAge takes day, month, year, while FromCivil takes year, month, day.
    EXPECT_EQ(SunMoonController::MoonAge(c.day, c.month, c.year), c.age);
    EXPECT_EQ(SunMoonController::GetMoonPhase(DateTime::FromCivil(c.year, c.month, c.day, 23, 0, 0)),
              c.phase);
}

// One lunar cycle across its restart: age 30 on the 11th is followed by 1, not 0, on the 12th, and
// then grows by one a day, so the 22nd gives 11 and the 31st gives 20.
INSTANTIATE_TEST_SUITE_P(January2024, MoonAgeTest,
                         ::testing::Values(MoonCase{11, 1, 2024, 30, MoonPhase::HALF_FLIP},
                                           MoonCase{12, 1, 2024, 1, MoonPhase::HALF},
                                           MoonCase{22, 1, 2024, 11, MoonPhase::ALMOST_FULL},
                                           MoonCase{25, 1, 2024, 14, MoonPhase::FULL},
                                           MoonCase{28, 1, 2024, 17, MoonPhase::ALMOST_FULL_FLIP},
                                           MoonCase{31, 1, 2024, 20, MoonPhase::HALF_FLIP}));

TEST_F(SkyTest, StartingAtNightTakesTheNightColoursAtOnceAndScattersTheStarsInTheView) {
    AddSky(DateTime::FromCivil(2024, 1, 28, 22, 0, 0)); // moon age 17: almost full, waning
    RunFrames(2);
    ExpectColor(Sky().GetColor("_Color0"), NightBottom, 0, "bottom");
    ExpectColor(Sky().GetColor("_Color1"), NightTop, 0, "top");
    SpriteRenderer& moon = RendererOf("Moon");
    ASSERT_TRUE(moon.sprite);
    EXPECT_EQ(moon.sprite, Resources::Load<Sprite>("sprites/moon-almost-full.svg"));
    // The mirroring needs its own check, since the picture's name does not tell a waning moon from
    // a waxing one.
    EXPECT_TRUE(moon.flipX);
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        Vec3 p = Named(star).GetPosition();
        EXPECT_GE(p.x, -3.f) << star;
        EXPECT_LE(p.x, 3.f) << star;
        EXPECT_GE(p.y, -5.f) << star;
        EXPECT_LE(p.y, 5.f) << star;
        EXPECT_EQ(p.z, 0.f) << star;
    }
    ExpectAt(Named("Sun").GetPosition(), {-4, 1}, "sun waits at the start");
    ExpectAt(Named("Moon").GetPosition(), {-4, 1}, "moon waits at the start");
    RunGameSeconds(3);
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(RendererOf(star).color.a, 1.f) << star;
    const auto& sky = *GetEngine().FindFirstObjectOfType<SunMoonController>();
    // The expected point comes from the clock's present progress, so it holds whatever number of
    // ticks has passed.
    ExpectAt(Named("Moon").GetPosition(), sky.SunMoonPath().PointAt(Clock().NormalizedTimeOfDay()),
             "moon on the path");
    ExpectAt(Named("Sun").GetPosition(), {-4, 1}, "the sun stays");
}

TEST_F(SkyTest, StartingByDayTakesTheDayColoursAndLeavesTheStarsAlone) {
    AddSky(DateTime::FromCivil(2026, 6, 21, 12, 0, 0));
    RunFrames(2);
    ExpectColor(Sky().GetColor("_Color0"), DayBottom, 0, "bottom");
    ExpectColor(Sky().GetColor("_Color1"), DayTop, 0, "top");
    // (50, 50) lies far outside the view, so a star scattered by mistake would be noticed.
    EXPECT_EQ(Named("Star1").GetPosition(), Vec3(50, 50, 0));
    EXPECT_EQ(RendererOf("Star1").color.a, 0.f);
    ExpectAt(Named("Sun").GetPosition(), {-4, 1}, "sun waits at the start");
    RunGameSeconds(1);
    const auto& sky = *GetEngine().FindFirstObjectOfType<SunMoonController>();
    // The day runs from 06:00 to 20:00, 14 hours or 50400 s. 12:00:02 is 21602 s after 06:00,
    // about 0.43 of the path.
    ExpectAt(Named("Sun").GetPosition(), sky.SunMoonPath().PointAt(21602.f / 50400), "sun jumps to 12:00:02");
    ExpectAt(Named("Moon").GetPosition(), {-4, 1}, "the moon stays");
}

TEST_F(SkyTest, SunsetBlendsTheSkyOverOneSecondOfGameTimeAndFadesTheStarsIn) {
    AddSky(DateTime::FromCivil(2026, 6, 21, 19, 59, 58));
    RunFrames(2);
    RunGameSeconds(1); // the 20:00:00 tick
    ASSERT_EQ(Clock().TimeOfDay(), TimeOfDays::NIGHT);
    const Vec3 sunAtSunset = Named("Sun").GetPosition();
    ExpectAt(Named("Moon").GetPosition(), {-4, 1}, "the moon starts at the start");
    RunGameSeconds(0.5f);
    // A frame of 1/60 s moves a one-second blend by about 0.017, so 0.03 leaves room for being one
    // frame off.
    ExpectColor(Sky().GetColor("_Color0"), Color::Lerp(DayBottom, NightBottom, 0.5f), 0.03f,
                "half way, bottom");
    ExpectColor(Sky().GetColor("_Color1"), Color::Lerp(DayTop, NightTop, 0.5f), 0.03f, "half way, top");
    // 1.1 s in total, just past the end of the blend.
    RunGameSeconds(0.6f);
    ExpectColor(Sky().GetColor("_Color0"), NightBottom, 0.02f, "night, bottom");
    ExpectColor(Sky().GetColor("_Color1"), NightTop, 0.02f, "night, top");
    RunGameSeconds(3); // each star waits at most 0.75 s into the blend, then fades for at most 3 s
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        EXPECT_EQ(RendererOf(star).color.a, 1.f) << star;
        EXPECT_LE(std::abs(Named(star).GetPosition().x), 3.f) << star;
    }
    ExpectAt(Named("Sun").GetPosition(), sunAtSunset, "the sun stays near the end");
}

TEST_F(SkyTest, SunriseBlendsBackAndFadesTheStarsOutWhereTheyAre) {
    AddSky(DateTime::FromCivil(2026, 6, 21, 5, 59, 54));
    RunFrames(2);
    RunGameSeconds(3.5f); // the stars have faded in
    // Without this the final alpha of 0 would prove nothing, as the star might never have been
    // shown.
    ASSERT_EQ(RendererOf("Star2").color.a, 1.f);
    const Vec3 star = Named("Star2").GetPosition();
    RunGameSeconds(6.5f); // sunrise after 2.5 s, then at most 0.75 s of waiting and 3 s of fading
    ASSERT_EQ(Clock().TimeOfDay(), TimeOfDays::DAY);
    ExpectColor(Sky().GetColor("_Color1"), DayTop, 0.02f, "day, top");
    EXPECT_EQ(Named("Star2").GetPosition(), star);
    EXPECT_EQ(RendererOf("Star2").color.a, 0.f);
}

TEST_F(SkyTest, TheBackgroundChangesByThemselvesLeaveTheStarsAlone) {
    SunMoonController& sky = AddSky(DateTime::FromCivil(2026, 6, 21, 12, 0, 0));
    RunFrames(2);
    sky.SetBackGroundNightTime();
    // Longer than the one-second blend and the longest wait of 0.75 s, so a star wrongly told to
    // appear would already have an alpha above 0.
    RunGameSeconds(3.5f);
    ExpectColor(Sky().GetColor("_Color1"), NightTop, 0.02f, "night colours by day");
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        EXPECT_EQ(Named(star).GetPosition(), Vec3(50, 50, 0)) << star;
        EXPECT_EQ(RendererOf(star).color.a, 0.f) << star;
    }
    sky.SetBackGroundDayTime();
    RunGameSeconds(3.5f);
    ExpectColor(Sky().GetColor("_Color1"), DayTop, 0.02f, "day colours again");
    EXPECT_EQ(Named("Star1").GetPosition(), Vec3(50, 50, 0));
}

TEST_F(SkyTest, TheDayColoursByThemselvesLeaveTheNightsStarsShown) {
    SunMoonController& sky = AddSky(DateTime::FromCivil(2026, 6, 21, 22, 0, 0));
    RunFrames(2);
    RunGameSeconds(3.5f);
    const Vec3 star = Named("Star2").GetPosition();
    sky.SetBackGroundDayTime();
    RunGameSeconds(3.5f);
    ExpectColor(Sky().GetColor("_Color1"), DayTop, 0.02f, "day colours by night");
    EXPECT_EQ(Named("Star2").GetPosition(), star);
    for (const char* name : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(RendererOf(name).color.a, 1.f) << name;
}

// Stretches the blend to 40 s so that the stars' waiting times can be told apart from the blend
// itself. `from` and `to` are the alpha of the stars before and after the change of day.
class LongBlendTest : public SkyTest {
protected:
    // Starts a few seconds before a change of day, with a blend of 40 s.
    void ExpectStarsFollowTheBlend(DateTime start, float from, float to) {
        SunMoonController& sky = AddSky(start);
        sky.dayNightTransistionTimeSec = 40;
        RunGameSeconds(4); // the stars shown at a night's start have faded in
        const TimeOfDays before = Clock().TimeOfDay();
        // Stepping single frames finds the change to within one frame, so the seconds below count
        // from the start of the blend. The limit of 600 keeps a clock that never changes from
        // hanging the test.
        for (int frame = 0; frame < 600 && Clock().TimeOfDay() == before; ++frame)
            RunFrame();
        ASSERT_NE(Clock().TimeOfDay(), before);
        // The checks fall at 0 to 8 s, inside the first quarter of the blend (10 s), when no star
        // may have begun to change. The loop leaves off at 9 s.
        for (int second = 0; second < 9; ++second) {
            for (const char* star : {"Star1", "Star2", "Star3"})
                EXPECT_EQ(RendererOf(star).color.a, from) << star << " at " << second << " s";
            RunGameSeconds(1);
        }
        // On to 33 s: three quarters of 40 s is 30 s, the latest start of a fade, plus 3 s for the
        // longest fade.
        RunGameSeconds(33 - 9);
        for (const char* star : {"Star1", "Star2", "Star3"})
            EXPECT_EQ(RendererOf(star).color.a, to) << star;
    }
};

// No star changes in the blend's first quarter; all have changed by its third quarter and their fade.
TEST_F(LongBlendTest, StarsComeInWithTheDarkeningNotAheadOfIt) {
    ExpectStarsFollowTheBlend(DateTime::FromCivil(2026, 6, 21, 19, 59, 54), 0, 1);
}

TEST_F(LongBlendTest, StarsGoWithTheDawnNotAheadOfIt) {
    ExpectStarsFollowTheBlend(DateTime::FromCivil(2026, 6, 21, 5, 59, 54), 1, 0);
}

TEST_F(SkyTest, ProgressPastOnePutsTheMoonAtTheEndOfThePath) {
    SunMoonController& sky = AddSky(DateTime::FromCivil(2026, 6, 21, 22, 0, 0));
    RunFrames(2);
    TimeCyceEventArgs args;
    args.SetTimeOfDay(TimeOfDays::NIGHT);
    // Passed straight to the handler, since the test needs a progress beyond the end. The moon
    // must stop exactly at End, not run 5% past it.
    args.SetNormalizedTimeOfDay(1.05f);
    sky.TimeCycleTickUpdate(&Clock(), args);
    EXPECT_EQ(Named("Moon").GetPosition(), Named("End").GetPosition());
}
} // namespace
