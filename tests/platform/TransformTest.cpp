// World matrices, re-parenting, sibling order, rect layout and canvas scaling.
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

using TransformTest = testing_support::SceneFixture;

// Allows 0.001 on each axis for the rounding that rotation and inverse matrices bring.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(TransformTest, WorldPositionThroughRotatedScaledParent) {
    auto* parent = scene->CreateGameObject("p")->transform();
    parent->set_localPosition({100, 0});
    parent->set_localEulerAngles({0, 0, 90});
    parent->set_localScale({2, 2, 1});
    auto* child = scene->CreateGameObject("c", parent)->transform();
    child->set_localPosition({10, 0});
    // The child's offset of 10 is doubled to 20, turned by 90 degrees from x to y, then moved by
    // the parent's 100: (100, 20).
    ExpectNear(child->position(), {100, 20});
    // Setting a world position has to undo the parent's transform. The offset (-50, 50) turned
    // back is (50, 50), and halved gives a local position of (25, 25).
    child->set_position({50, 50});
    ExpectNear(child->position(), {50, 50});
    // The child has no rotation of its own, so this is the parent's angle.
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-4f);
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    auto* a = scene->CreateGameObject("a")->transform();
    a->set_localPosition({10, 10});
    a->set_localScale({2, 2, 1});
    auto* b = scene->CreateGameObject("b")->transform();
    b->set_localPosition({30, 10});
    // Keeping the world placement means working out a new local position: (30 - 10) / 2 = 10 on x
    // and 0 on y.
    b->SetParent(a, true);
    ExpectNear(b->position(), {30, 10});
    ExpectNear(b->localPosition(), {10, 0});
    auto* c = scene->CreateGameObject("c")->transform();
    c->set_localPosition({1, 1});
    // Here the local (1, 1) is kept and read in a's space instead, so the object moves to 10 + 1 *
    // 2 = 12 on both axes.
    c->SetParent(a, false);
    ExpectNear(c->position(), {12, 12});
    // b is already a child of a, so accepting this would close a loop that a walk up the parents
    // never leaves.
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderIsDrawingOrder) {
    auto* p = scene->CreateGameObject("p")->transform();
    auto* x = scene->CreateGameObject("x", p)->transform();
    auto* y = scene->CreateGameObject("y", p)->transform();
    auto* z = scene->CreateGameObject("z", p)->transform();
    z->SetAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<engine::Transform*>{z, x, y}));
    x->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<engine::Transform*>{z, y, x}));
    // An index past the end is clamped to the last place, which is 2 among three children.
    y->SetSiblingIndex(99);
    EXPECT_EQ(y->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, RectLayoutFromAnchorsPivotAndSize) {
    auto* root = scene->CreateUIObject("root")->rectTransform();
    root->sizeDelta = {1000, 2000};
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 expectCenter, expectSize;
    };
    // The root spans -500 to 500 and -1000 to 1000. For the top-left case the pivot lands on (-500
    // + 10, 1000 - 20) = (-490, 980), and half the size leads to the centre (-440, 955). Where the
    // anchors are apart, sizeDelta is added to the span between them: 1000 - 40 = 960.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-440, 955}, {100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {0, 0}, {960, 1960}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {0, -870}, {1000, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = scene->CreateUIObject(c.what, root)->rectTransform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchored;
        rt->sizeDelta = c.sizeDelta;
        ExpectNear(rt->worldRect().center(), c.expectCenter);
        ExpectNear(rt->size(), c.expectSize);
        // Writing the local position back is a no-op on the layout.
        rt->set_localPosition(rt->localPosition());
        ExpectNear(rt->anchoredPosition, c.anchored);
    }
}

// A draw walk works each rect out once; the next walk (or any code after it) sees what moved.
TEST_F(TransformTest, RectsWorkedOutOncePerMemoScopeFollowChangesBetweenScopes) {
    auto* root = scene->CreateUIObject("root")->rectTransform();
    root->sizeDelta = {1000, 2000};
    auto* child = scene->CreateUIObject("child", root)->rectTransform();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-100, -100};
    {
        const engine::RectMemoScope walk;
        // This first read fills the memo, so it must come before the root changes. The child is
        // stretched over the root, less 100 on each axis.
        ExpectNear(child->size(), {900, 1900});
        root->sizeDelta = {500, 500};  // (nothing moves during a walk; this shows the memo)
        ExpectNear(child->size(), {900, 1900});
    }
    ExpectNear(child->size(), {400, 400});  // no scope: worked out afresh
    {
        const engine::RectMemoScope walk;
        ExpectNear(child->size(), {400, 400});
        {
            const engine::RectMemoScope inner;  // a walk inside a walk starts afresh, and ends
            root->sizeDelta = {300, 300};
            // The inner scope works the rect out from the new root, 300 - 100, and does not take
            // over the 400 that the outer scope holds.
            ExpectNear(child->size(), {200, 200});
        }
        // Nothing reads the child again in this scope, so the scope below is the first to work out
        // 700 - 100 = 600.
        root->sizeDelta = {700, 700};
    }
    {
        const engine::RectMemoScope next;  // a later walk never takes an earlier walk's rect
        ExpectNear(child->size(), {600, 600});
        ExpectNear(child->worldRect().center(), {0, 0});
    }
}

TEST_F(TransformTest, CanvasScalerMapsReferenceResolutionToScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // The scales fit a reference of 1080 x 1920. Match 0 goes by width, so 540 / 1080 = 0.5, and
    // match 1 by height, so 2400 / 1920 = 1.25.
    const Case cases[] = {{540, 960, 0, 0.5f}, {1080, 1920, 0.5f, 1}, {1080, 2400, 0, 1},
                          {1080, 2400, 1, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        SetUp();
        scene->screen().width = c.w;
        scene->screen().height = c.h;
        auto* canvas = scene->CreateUIObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = c.match;
        // Called directly, after the screen size and match are set, so the scale is ready without
        // stepping a frame.
        scaler->Apply();
        EXPECT_NEAR(scene->screen().scaleFactor, c.scale, 1e-4f);
        // The canvas measures the screen in scaled units: 1080 x 2400 at 1.25 becomes 864 x 1920.
        ExpectNear(canvas->rectTransform()->size(), {c.w / c.scale, c.h / c.scale});
        // The screen centre is the world origin; y grows upwards.
        ExpectNear(scene->ScreenToWorldPoint({c.w / 2.0f, 0}), {0, c.h / 2.0f / c.scale});
        // The two conversions must undo each other, also at a point away from the centre.
        ExpectNear(scene->WorldToScreenPoint(scene->ScreenToWorldPoint({12, 34})), {12, 34});
    }
}

}  // namespace
