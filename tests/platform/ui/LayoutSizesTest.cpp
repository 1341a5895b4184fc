/*
 * Builds the shipped layouts at portrait and landscape window sizes and checks that the rectangle
 * of every active element lies within the canvas. The size has to be set before the build and the
 * frame that lays the elements out.
 */
#include "UiFixture.h"
#include "platform/base/Application.h"

namespace {
struct SizeCase {
    const char* layout;
    int width, height;
};

class LayoutSizesTest : public UiTest, public ::testing::WithParamInterface<SizeCase> {};

// Adds the element itself, then its children depth first. An inactive child is left out with
// everything below it.
void CollectElements(UIElement& e, std::vector<UIElement*>& out) {
    out.push_back(&e);
    std::vector<UIElement*> children;
    e.ChildElements(children);
    for (UIElement* child : children)
        if (child->GetSceneObject().ActiveSelf()) CollectElements(*child, out);
}

TEST_P(LayoutSizesTest, EveryElementStaysInsideTheWindow) {
    const SizeCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    SceneObject* object = CreateSceneObject("Layout");
    object->GetTransform().SetParent(&canvas_->GetTransform(), false);
    auto* controller = object->AddComponent<CountingController>();
    controller->layout = c.layout;
    ASSERT_TRUE(controller->Rebuild());
    RunFrame();
    UIRect window = canvas_->RootRect();
    // Rectangles are in canvas units, and multiplying by the scale gives window pixels.
    EXPECT_NEAR(window.width * canvas_->Scale(), float(c.width), 0.5f);
    std::vector<UIElement*> elements;
    CollectElements(*controller->Root(), elements);
    // Keeps the loop below from passing on a tree that is nearly empty.
    EXPECT_GT(elements.size(), 3u);
    for (UIElement* e : elements) {
        const UIRect& r = e->Rect().Rect();
        EXPECT_TRUE(window.Encloses(r)) << e->GetSceneObject().GetName() << " at " << r.x << "," << r.y << " "
                                        << r.width << "x" << r.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutSizesTest,
    ::testing::Values(SizeCase{"layouts/splash.xml", 540, 960}, SizeCase{"layouts/splash.xml", 1280, 720},
                      SizeCase{"layouts/splash.xml", 400, 700}, SizeCase{"layouts/ui-demo.xml", 540, 960},
                      SizeCase{"layouts/ui-demo.xml", 1280, 720}, SizeCase{"layouts/ui-demo.xml", 400, 700}));
} // namespace
