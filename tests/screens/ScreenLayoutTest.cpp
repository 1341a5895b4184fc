/*
 * Walks through the game's screens at several window sizes and languages and measures what is
 * shown. CheckScreen() gathers the elements, sends texts to CheckText() and the front layout's
 * controls to the size, screen and card checks. Hit sizes are measured in screen pixels through
 * Pixels(), while card and text fits compare layout rectangles. The language has to be set before
 * the scene is built, and is cleared again afterwards because it is shared by all layouts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITheme.h"
#include "screens/GameLanguage.h"
#include "support/UiTestDriver.h"

// Every screen, in every language and in both orientations: controls a finger can hit (48 px at
// 540 x 960 and 960 x 540, where the canvas has the same scale), inside their card with room for
// the focus ring, and texts that fit their boxes, with no word alone on a wrapped text's last line.
namespace {
// `language` is a bare pointer, so the text behind it must outlive the test parameters.
struct Setting {
    int width, height;
    const char* language;
};

// Gives names such as 540x960_en. gtest allows letters, digits and underscores here, so a language
// code with other characters would need converting.
std::string Name(const testing::TestParamInfo<Setting>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           info.param.language;
}

// Both conditions are needed: an active object may hold a hidden element, and a shown element may
// sit under an inactive object.
bool ShownHere(const UIElement& e) {
    return e.GetSceneObject().ActiveInHierarchy() && e.IsShown();
}

class ScreenLayoutTest : public SizedGameSceneTest<Setting> {
protected:
    // Taken off at both ends: a control 200 wide leaves 160 for its label.
    static constexpr float ControlLabelInset = 20;

    // Drawing's fonts measure the texts; no frame is drawn.
    void SetUp() override {
        LayoutController::SetLanguage(GetParam().language);
        GameSceneTest::SetUp();
        // Removed after the base SetUp() has created it and before StartGame() runs any frames of
        // play.
        GetEngine().RemoveSystem(RenderSystem::Current());
        StartGame();
    }
    void TearDown() override {
        // The language is set by a static call and would otherwise carry over into the next test.
        LayoutController::SetLanguage("");
        GameSceneTest::TearDown();
    }

    // The rectangle of `e` in screen pixels.
    static UIRect Pixels(const UIElement& e) {
        // Maps two opposite corners and then sorts them, so width and height stay positive
        // whichever way an axis runs.
        Vec2 a = UiTestDriver::ScreenPoint(e, {0, 0}), b = UiTestDriver::ScreenPoint(e, {1, 1});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    void CheckScreen(const std::string& where) {
        SCOPED_TRACE(where);
        std::vector<UIElement*> elements;
        GetEngine().FindObjectsOfType(elements);
        LayoutController* front = UISystem::Current()->FrontLayout();
        ASSERT_TRUE(front);
        const float screenW = float(Config().width), screenH = float(Config().height);
        int texts = 0, controls = 0;
        for (UIElement* e : elements) {
            // The layout's root is tested as well, since an element can count as shown while the
            // layout it belongs to is hidden.
            if (!ShownHere(*e) || !e->Layout() || !e->Layout()->Root() || !ShownHere(*e->Layout()->Root()))
                continue;
            const std::string name = e->Layout()->layout + " " + e->GetSceneObject().GetName();
            // Texts are checked in any shown layout, before the front-layout filter below, so the
            // HUD behind a menu is covered too.
            if (UIText* text = e->Text(); text && !text->GetText().empty()) {
                CheckText(*e, *text, name);
                ++texts;
            }
            UISelectable* control = e->Selectable();
            // Controls behind the front layout are skipped.
            if (!control || e->Layout() != front) continue;
            ++controls;
            const UIRect r = Pixels(*e);
            // Rounding forgives fractions from scaling: 47.6 counts as 48, while 47.4 fails.
            EXPECT_GE(std::round(r.width), 48) << name << " is too narrow to hit";
            EXPECT_GE(std::round(r.height), 48) << name << " is too low to hit";
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screenW + 0.5f &&
                        r.y + r.height <= screenH + 0.5f)
                << name << " goes past the screen";
            CheckInsideCard(*e, name);
        }
        // Without these counts, a screen that showed nothing would pass because no check had run.
        EXPECT_GT(texts, 0);
        EXPECT_GT(controls, 0);
    }

    // Within every ancestor drawn as a card (an element with a picture), with the focus ring's room.
    static void CheckInsideCard(const UIElement& control, const std::string& name) {
        const float ring = 2 * UITheme::FocusWidth;
        const UIRect& r = control.Rect().Rect();
        // Goes on to the top of the hierarchy and does not stop at the first card, so a control in
        // nested cards must fit them all. Ancestors without a sprite have no visible edge and are
        // skipped.
        for (Transform* t = control.GetTransform().GetParent(); t; t = t->GetParent()) {
            const UIElement* card = t->GetSceneObject().GetComponent<UIElement>();
            if (!card || !card->Image() || !card->Image()->sprite) continue;
            const UIRect& c = card->Rect().Rect();
            EXPECT_TRUE(r.x - ring >= c.x - 0.5f && r.y - ring >= c.y - 0.5f &&
                        r.x + r.width + ring <= c.x + c.width + 0.5f &&
                        r.y + r.height + ring <= c.y + c.height + 0.5f)
                << name << " or its focus ring spills past " << card->GetSceneObject().GetName();
        }
    }

    void CheckText(UIElement& e, UIText& text, const std::string& name) {
        const UIRect& r = e.Rect().Rect();
        UICanvas* canvas = e.GetSceneObject().GetComponentInParent<UICanvas>();
        ASSERT_TRUE(canvas);
        if (!text.wrap) {
            // A control's label keeps clear of its rounded ends.
            const float room = r.width - (e.Selectable() ? 2 * ControlLabelInset : 0);
            // The -1 stands where the wrapping case passes the box width, so this measures the
            // text on a single line and its width is what can overflow.
            const Vec2 needs = text.PreferredSize(canvas->Scale(), -1);
            EXPECT_LE(needs.x, room + 0.5f) << name << " '" << text.GetText() << "' is wider than its box";
            return;
        }
        // Wrapped text is measured at the width of its box, so what can overflow is the height.
        const Vec2 needs = text.PreferredSize(canvas->Scale(), r.width);
        EXPECT_LE(needs.y, r.height + 0.5f) << name << " '" << text.GetText() << "' is taller than its box";
        const auto& lines = text.Lines();
        if (lines.size() > 1) {
            // A last line without a space is a single word. Text that fits on one line is exempt,
            // so one-word labels pass.
            EXPECT_NE(lines.back().find(' '), std::string::npos)
                << name << " leaves '" << lines.back() << "' alone on its last line";
        }
    }
};

TEST_P(ScreenLayoutTest, EveryScreenHasTargetsToHitAndTextsThatFit) {
    RunSeconds(0.5f);
    CheckScreen("play");
    OpenMenu();
    RunSeconds(0.5f);
    CheckScreen("main menu");
    Press("saveSlotsButton");
    CheckScreen("save slots");
    Press("saveslot2/resetDataConfirmButton");
    CheckScreen("save slots, reset asked");
    // The confirmation is declined and the screen left, so the next button is pressed from the
    // main menu.
    Press("saveslot2/confirmResetNo");
    Press("saveSlotsBack");
    Press("settingsButton", 1.5f);
    CheckScreen("settings");
    Press("settingsCancel");
    Press("quitButton");
    CheckScreen("quit dialog");
}

std::vector<Setting> Settings() {
    std::vector<Setting> all;
    // Setting keeps data() alone, without a length, so each supported code must be a
    // null-terminated string. Each language gets a portrait and a landscape window.
    for (std::string_view code : GameLanguage::Supported) {
        all.push_back({540, 960, code.data()});
        all.push_back({960, 540, code.data()});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ScreenLayoutTest, testing::ValuesIn(Settings()), Name);

// The HUD down to a 300 x 420 window: no text below 12 px, and the "hold" label right under its button.
class HudSizeTest : public ScreenLayoutTest {};

TEST_P(HudSizeTest, TextsStayReadableAndTheHoldLabelSitsUnderItsButton) {
    RunSeconds(0.5f);
    UICanvas* canvas = hud->Root()->GetSceneObject().GetComponentInParent<UICanvas>();
    std::vector<UIElement*> elements;
    GetEngine().FindObjectsOfType(elements);
    for (UIElement* e : elements) {
        if (e->Layout() != hud || !e->Text() || e->Text()->GetText().empty() || !ShownHere(*e)) continue;
        // Font size times canvas scale is the size on screen: a font of 24 at scale 0.5 gives
        // exactly 12 and passes.
        EXPECT_GE(e->Text()->fontSize * canvas->Scale(), 12.f) << e->GetSceneObject().GetName();
    }
    const UIRect button = Pixels(*hud->FindElement("openMenuButton"));
    const UIRect hint = Pixels(*hud->FindElement("holdHint"));
    // Compares the horizontal centres, so label and button may differ in width.
    EXPECT_NEAR(hint.x + hint.width / 2, button.x + button.width / 2, 1);
    // From the label's top edge to the button's bottom edge. With the button at y 100 and a label
    // at y 70 that is 26 high, the gap is 4 and passes; an overlap makes it negative.
    const float gap = button.y - (hint.y + hint.height); // screen y grows upwards
    EXPECT_GE(gap, 0) << "the label covers its button";
    EXPECT_LE(gap, 6) << "the label floats away from its button";
}

// Adds two small windows to the usual pair, in English alone. The separate suite keeps the full
// walk through the screens from running at those sizes.
INSTANTIATE_TEST_SUITE_P(Windows, HudSizeTest,
                         testing::Values(Setting{540, 960, "en"}, Setting{960, 540, "en"},
                                         Setting{300, 420, "en"}, Setting{420, 300, "en"}),
                         Name);
} // namespace
