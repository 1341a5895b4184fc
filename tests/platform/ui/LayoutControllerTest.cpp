/*
 * Builds small layouts and drives them as game code would: finding elements, cloning them,
 * changing their attributes, showing and hiding them and translating their texts. Changes such as
 * a text or a percentage take two steps, SetAttribute to note the value and ApplyAttributes to put
 * it into effect. The localisation tests write a layout and its tables to the data directory, add
 * that directory to the resource roots, and put back the shared roots at the end.
 */
#include "UiFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"

namespace {
// Shared by the two clone tests. The parts of the card and the template's label carry internal
// ids, which are looked up within one element and so may repeat in its clones, unlike the ids
// found through the controller.
const char* const Cards = R"(<layout>
  <panel id="card1" anchorMin="0 0.5" anchorMax="0.5 1">
    <text internalId="title" text="one"/>
    <button internalId="load" text="Load" onClick="Press"/>
  </panel>
  <panel id="slot2" anchorMin="0.5 0" anchorMax="1 0.5"/>
  <horizontal id="row" anchorMin="0 0" anchorMax="0.5 0.2">
    <button id="template" text="x" active="false" preferredWidth="200"><text internalId="buttonText" text="template"/></button>
  </horizontal>
</layout>)";

TEST_F(UiTest, ElementsAreFoundByIdAndInternalIdAlsoInClones) {
    CountingController* c = Build(Cards);
    EXPECT_EQ(c->rebuilt, 1);
    UIElement* card = c->FindElement("card1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(c->FindElement("nothing"), nullptr);
    ASSERT_NE(card->FindByInternalId("title"), nullptr);
    EXPECT_EQ(card->FindByInternalId("title")->Text()->GetText(), "one");

    UIElement* clone = card->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, card);
    // An empty id keeps the lookup of card1 on the original, as the next check shows.
    EXPECT_TRUE(clone->Id().empty()) << "a clone is given its own id";
    EXPECT_EQ(c->FindElement("card1"), card);
    clone->SetAttribute("id", "card2");
    clone->GetSceneObject().SetName("card2");
    c->FindElement("slot2")->AddChild(*clone);
    clone->ApplyAttributes();
    EXPECT_EQ(c->FindElement("card2"), clone);
    UIElement* title = clone->FindByInternalId("title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title, card->FindByInternalId("title"));
    // Lays the canvas out at once instead of waiting for a frame, so the rectangles compared below
    // already reflect the new parent.
    canvas_->LayOutNow();
    // The card's own anchors cover a quarter of its parent, from 0 to 0.5 across and 0.5 to 1 up,
    // yet the clone has to take up the whole of slot2.
    EXPECT_EQ(clone->Rect().Rect(), c->FindElement("slot2")->Rect().Rect())
        << "the clone fills its container";

    // The clone's binding is its own: clicking it calls the controller once.
    UIElement* load = clone->FindByInternalId("load");
    // No apply follows: the click below has to find the button by its new id without one.
    load->SetAttribute("id", "load2");
    RunFrame();
    ASSERT_TRUE(Driver().Click("load2"));
    EXPECT_EQ(c->presses, 1);
}

TEST_F(UiTest, ClonesOfAHiddenTemplateAreShownByTheirActiveAttribute) {
    CountingController* c = Build(Cards);
    UIElement* row = c->FindElement("row");
    UIElement* templ = c->FindElement("template");
    for (int i = 0; i < 3; ++i) {
        UIElement* b = templ->Clone();
        row->AddChild(*b);
        b->GetComponent<UIButton>()->onClick.Subscribe([c] { c->Changed(); });
        // The template is written with active="false", which its clones would otherwise keep.
        b->SetAttribute("active", "true");
        b->SetAttribute("id", "generated" + std::to_string(i));
        b->ApplyAttributes();
        // The label is an element of its own, so its text needs a separate apply.
        UIElement* text = b->FindByInternalId("buttonText");
        text->SetAttribute("text", "button " + std::to_string(i));
        text->ApplyAttributes();
    }
    std::vector<UIElement*> children;
    row->ChildElements(children);
    // Three clones and the template: hidden children are counted too.
    EXPECT_EQ(children.size(), 4u);
    EXPECT_FALSE(templ->GetSceneObject().ActiveSelf());
    // Elements for which the function returns true are removed, so only the template stays.
    row->RemoveChildren([](UIElement& e) { return e.Id() != "template"; });
    children.clear();
    row->ChildElements(children);
    ASSERT_EQ(children.size(), 1u) << "removed children leave the container in the same frame";
    EXPECT_EQ(children[0], templ);
    // The container lets go of the clones at once, but the lookup by id is only checked after a
    // frame.
    RunFrame();
    EXPECT_EQ(c->FindElement("generated0"), nullptr);
}

TEST_F(UiTest, AttributesTakeEffectWhenApplied) {
    CountingController* c = Build(R"(<layout>
      <progressbar id="bar" percentage="10" anchor="0.5 0.5" size="400 40"/>
      <text id="label" text="Lvl 1"/>
      <button id="go" text="Go"/>
      <image id="pic" color="#FF0000"/>
    </layout>)");
    UIElement* bar = c->FindElement("bar");
    bar->SetAttribute("percentage", "62.5");
    EXPECT_EQ(bar->GetComponent<UIProgressBar>()->Percentage(), 10) << "nothing changes before the apply";
    bar->ApplyAttributes();
    EXPECT_EQ(bar->GetComponent<UIProgressBar>()->Percentage(), 62.5f);
    canvas_->LayOutNow();
    // 62.5 percent of the bar's 400 units is 250.
    EXPECT_NEAR(bar->FindByInternalId("fill")->Rect().Rect().width, 250, 0.01f);

    UIElement* label = c->FindElement("label");
    label->SetAttribute("text", "Lvl 2");
    label->ApplyAttributes();
    EXPECT_EQ(label->Text()->GetText(), "Lvl 2");

    UIElement* go = c->FindElement("go");
    go->SetAttribute("interactable", "false");
    go->ApplyAttributes();
    EXPECT_FALSE(go->Selectable()->IsInteractable());
    EXPECT_EQ(go->Selectable()->Tint(), go->Selectable()->disabledColor)
        << "a disabled control looks disabled";

    UIElement* pic = c->FindElement("pic");
    // Colours can be given as four numbers from 0 to 1 as well as in the hexadecimal form used in
    // the layout.
    pic->SetAttribute("color", "0 0 1 0.5");
    pic->SetAttribute("active", "false");
    pic->ApplyAttributes();
    EXPECT_EQ(pic->Image()->color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(pic->GetSceneObject().ActiveSelf());

    log.Clear();
    label->SetAttribute("fontSize", "big");
    label->ApplyAttributes();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("test.xml:3: attribute 'fontSize' of <text>: 'big' is not a number"));
}

TEST_F(UiTest, ShowAndHideAnimationsRunOnUnscaledTime) {
    CountingController* c = Build(R"(<layout>
      <panel id="fade" showAnimation="FADE" hideAnimation="SLIDE_LEFT" duration="0.5" active="false"/>
      <panel id="scale" animation="SCALE" duration="0.5"/>
    </layout>)");
    // On game time a half-second animation would now take 50 real seconds, so the runs below
    // finish only if the animations ignore the scale.
    Time::SetTimeScale(0.01f);
    UIElement* fade = c->FindElement("fade");
    int shown = 0, hidden = 0;
    // The panel starts inactive and becomes active at once, since the fade needs it visible from
    // its first frame.
    fade->Show([&] { ++shown; });
    EXPECT_TRUE(fade->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(fade->IsAnimating());
    // 0.3 s lies inside the 0.5 s animation, so the alpha is strictly between 0 and 1; another 0.3
    // s takes it past the end.
    RunSeconds(0.3f);
    EXPECT_EQ(shown, 0);
    EXPECT_GT(fade->AnimationAlpha(), 0.f);
    EXPECT_LT(fade->AnimationAlpha(), 1.f);
    RunSeconds(0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(fade->IsAnimating());

    UIElement* scaled = c->FindElement("scale");
    scaled->Hide([&] { ++hidden; });
    EXPECT_FALSE(scaled->TakesInput()) << "a hiding element takes no input from the start";
    // The object stays active until the animation is over, although input is already cut off.
    EXPECT_TRUE(scaled->GetSceneObject().ActiveSelf());
    RunSeconds(0.6f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(scaled->GetSceneObject().ActiveSelf());
    // The runs add up to 1.2 real seconds, which at this scale are 0.012 game seconds.
    EXPECT_LT(Time::GameTime(), 0.05f) << "play stayed paused all along";

    c->Hide();
    RunSeconds(0.6f);
    EXPECT_FALSE(c->Root()->GetSceneObject().ActiveSelf());
    c->Show();
    EXPECT_TRUE(c->Root()->IsShown());
}

TEST_F(UiTest, LocalisationTableGivesTextsByKeyAndEmptyForMissingKeys) {
    std::string dir = DataDir() + "/layouts";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the controller reads it.
    std::ofstream(dir + "/talk.xml") << R"(<layout><text id="t" text="hi"/></layout>)";
    // The table stands beside the layout under the same base name. Lines starting with # are
    // skipped, and spaces around the equals sign are not part of the key or the text.
    std::ofstream(dir + "/talk.strings") << "# comment\nplay = Play now\nquit=Quit\n";
    auto roots = Resources::Roots();
    auto withData = roots;
    withData.push_back(DataDir());
    Resources::SetRoots(withData);
    SceneObject* object = CreateSceneObject("Layout");
    object->GetTransform().SetParent(&canvas_->GetTransform(), false);
    auto* c = object->AddComponent<CountingController>();
    c->layout = "layouts/talk.xml";
    EXPECT_TRUE(c->Rebuild());
    EXPECT_EQ(c->Localize("play"), "Play now");
    EXPECT_EQ(c->Localize("quit"), "Quit");
    // A missing key gives an empty string here, whereas Translate() hands back the text it was
    // given.
    EXPECT_EQ(c->Localize("button2"), "");
    EXPECT_TRUE(c->HasLocalisation());
    Resources::SetRoots(roots);
}

// The layouts are written in English; a language's own table maps their texts, over the base table.
TEST_F(UiTest, TheLanguagesTableTranslatesTextsAndLeavesTheRestInEnglish) {
    std::string dir = DataDir() + "/layouts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/menu.xml") << R"(<layout><text id="play" text="Play"/><text id="quit" text="Quit"/>
        <button id="go" text="Go on"/></layout>)";
    // The base table has no entry for Play and the German one none for Quit, so German takes Quit
    // from the base as Leave. French has no table at all and gives the same texts as no language.
    std::ofstream(dir + "/menu.strings") << "Quit=Leave\nGo on=Continue\n";
    std::ofstream(dir + "/menu.de.strings") << "Play=Spielen\nGo on=Weiter\n";
    auto roots = Resources::Roots();
    auto withData = roots;
    withData.push_back(DataDir());
    Resources::SetRoots(withData);
    struct Case {
        const char* language;
        const char* play;
        const char* quit;
        const char* go;
    };
    for (const Case& c : {Case{"", "Play", "Leave", "Continue"}, Case{"de", "Spielen", "Leave", "Weiter"},
                          Case{"fr", "Play", "Leave", "Continue"}}) {
        SCOPED_TRACE(c.language);
        // Has to come before the rebuild, as the texts are expected in this language as soon as
        // the layout is built.
        LayoutController::SetLanguage(c.language);
        SceneObject* object = CreateSceneObject("Layout");
        object->GetTransform().SetParent(&canvas_->GetTransform(), false);
        auto* controller = object->AddComponent<CountingController>();
        controller->layout = "layouts/menu.xml";
        ASSERT_TRUE(controller->Rebuild());
        // Earlier rounds leave their layouts on the canvas with the same ids, so each lookup goes
        // through this round's controller.
        EXPECT_EQ(controller->FindElement("play")->Text()->GetText(), c.play);
        EXPECT_EQ(controller->FindElement("quit")->Text()->GetText(), c.quit);
        EXPECT_EQ(controller->FindElement("go")->Text()->GetText(), c.go);
        EXPECT_EQ(controller->Translate("Not in a table"), "Not in a table");
        // A text set from code goes through the table too.
        controller->FindElement("quit")->SetAttribute("text", "Play");
        controller->FindElement("quit")->ApplyAttributes();
        EXPECT_EQ(controller->FindElement("quit")->Text()->GetText(), c.play);
    }
    // The language is static and outlives the test's objects, so it is reset for the tests that
    // follow.
    LayoutController::SetLanguage("");
    Resources::SetRoots(roots);
}
} // namespace
