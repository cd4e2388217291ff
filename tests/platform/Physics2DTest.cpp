// 2D overlap queries: rotated and scaled boxes, circles, drawing-order priority and filtering.
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

using Physics2DTest = testing_support::SceneFixture;

// Maps query results to the names of their objects in the same order, so tests of drawing order
// can compare directly. Tests that care only about which colliders were hit sort the names first.
std::vector<std::string> ColliderNames(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    return out;
}

TEST_F(Physics2DTest, PointInRotatedAndScaledBoxes) {
    // A 100 x 20 box rotated 90 degrees stands 20 wide and 100 tall in its parent; the parent's
    // 2 x 1 scale acts after that rotation, so the world box is 40 x 100 around (100, 0).
    GameObject* parent = scene->CreateGameObject("parent");
    parent->transform()->set_localScale({2, 1, 1});
    parent->transform()->set_localPosition({100, 0});
    GameObject* go = scene->CreateGameObject("box", parent->transform());
    go->transform()->set_localEulerAngles({0, 0, 90});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {100, 20};
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The world box spans x 80 to 120 and y -50 to 50, and the points sit one unit inside or
    // outside its edges. (150, 0) would be inside if the rotation were ignored, as the box would
    // then be 200 wide.
    const Case cases[] = {
        {{100, 0}, true},  {{100, 49}, true}, {{100, 51}, false}, {{119, 0}, true},
        {{121, 0}, false}, {{81, -49}, true}, {{79, 0}, false},   {{150, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(box->OverlapPoint(c.p), c.inside);
        // The scene query has to agree with the collider's own test, and return something other
        // than this box for a point outside.
        EXPECT_EQ(Physics2D::OverlapPoint(*scene, c.p) == box, c.inside);
    }
    // Bounds are the axis-aligned box in world space, so the rotation has swapped the sides: 20 x
    // 2 = 40 wide and 100 tall.
    const engine::Rect b = box->bounds();
    EXPECT_NEAR(b.width, 40, 1e-3f);
    EXPECT_NEAR(b.height, 100, 1e-3f);
}

TEST_F(Physics2DTest, OffsetFollowsRotation) {
    GameObject* go = scene->CreateGameObject("box");
    go->transform()->set_localEulerAngles({0, 0, 90});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {10, 10};
    box->offset = {50, 0};  // local +x is world +y after the rotation
    EXPECT_TRUE(box->OverlapPoint({0, 50}));
    EXPECT_FALSE(box->OverlapPoint({50, 0}));
}

TEST_F(Physics2DTest, CircleStaysRoundUnderNonUniformScale) {
    GameObject* go = scene->CreateGameObject("circle");
    go->transform()->set_localScale({3, 1, 1});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 10;
    // The scale of 3 along x enlarges the radius in every direction: 10 x 3 = 30, although y is
    // not scaled.
    EXPECT_NEAR(circle->worldRadius(), 30, 1e-4f);
    EXPECT_TRUE(circle->OverlapPoint({0, 29}));  // a circle of radius 30, not an ellipse
    // This point is about 31.1 from the centre: outside the circle, yet inside the square around
    // it, so a test of bounds alone would fail here.
    EXPECT_FALSE(circle->OverlapPoint({22, 22}));
    // The centres are 50 apart. Radii of 30 + 21 = 51 overlap, while 30 + 19 = 49 in the check
    // below leaves a gap of one unit.
    EXPECT_EQ(ColliderNames(Physics2D::OverlapCircleAll(*scene, {50, 0}, 21)),
              std::vector<std::string>{"circle"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll(*scene, {50, 0}, 19).empty());
}

// A 3 x 3 grid of 100-unit cells centred on the origin, as a board.
class ColliderGridFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                GameObject* cell =
                    scene->CreateGameObject("c" + std::to_string(r) + std::to_string(c));
                // Names are row then column, with row 0 at the top, so c02 sits at (100, 100) and
                // c11 at the origin. Spacing equals cell size, so neighbours share an edge with no
                // gap.
                cell->transform()->set_localPosition({(c - 1) * 100.0f, (1 - r) * 100.0f});
                cell->AddComponent<BoxCollider2D>()->size = {100, 100};
            }
        }
    }
};

TEST_F(ColliderGridFixture, OverlapBoxAllIgnoresTouchingNeighbours) {
    struct Case {
        const char* name;
        Vector2 center, size;
        float angle;
        std::vector<std::string> expected;  // sorted
    };
    // The box at (50, 0) spans x 5 to 95 and so crosses the shared edge at 50. The diamond's tips
    // reach 70.7 from the centre, into the side cells, but the corner cells begin at (50, 50),
    // where |x| + |y| = 100 is beyond its edge.
    const Case cases[] = {
        {"exactly one cell: neighbours only touch", {0, 0}, {100, 100}, 0, {"c11"}},
        {"slightly smaller box in one cell", {0, 0}, {90, 90}, 0, {"c11"}},
        {"box over two cells", {50, 0}, {90, 90}, 0, {"c11", "c12"}},
        {"45-degree diamond reaching the four side neighbours",
         {0, 0},
         {100, 100},
         45,
         {"c01", "c10", "c11", "c12", "c21"}},
        {"small rotated box inside a corner cell", {100, 100}, {30, 30}, 30, {"c02"}},
        {"outside the board", {400, 0}, {50, 50}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto names = ColliderNames(Physics2D::OverlapBoxAll(*scene, c.center, c.size, c.angle));
        // Only the set of cells matters here, so the order the query returns is removed.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(Physics2DTest, TopmostFollowsSortingOrderThenDrawingOrder) {
    // Every box lies at the origin with the same size, so each covers the tested point and only
    // the drawing order can decide between them.
    auto makeBox = [&](const std::string& name, engine::Transform* parent) {
        GameObject* go = scene->CreateGameObject(name, parent);
        go->AddComponent<BoxCollider2D>()->size = {10, 10};
        return go;
    };
    GameObject* a = makeBox("a", nullptr);
    makeBox("a.child", a->transform());
    makeBox("b", nullptr);
    // Topmost comes first. Objects draw in tree order, a parent before its children and later
    // siblings after earlier ones, so the result is that order reversed.
    EXPECT_EQ(ColliderNames(Physics2D::OverlapPointAll(*scene, {0, 0})),
              (std::vector<std::string>{"b", "a.child", "a"}));
    // The sorting order counts for a itself and is not passed to a.child, which stays below b.
    a->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
    EXPECT_EQ(ColliderNames(Physics2D::OverlapPointAll(*scene, {0, 0})),
              (std::vector<std::string>{"a", "b", "a.child"}));
    // Moves a and its child behind b in tree order. With the sorting order back at 0 the tree
    // decides again, and the child, drawn last, is on top.
    a->transform()->SetAsLastSibling();
    a->GetComponent<engine::SpriteRenderer>()->sortingOrder = 0;
    EXPECT_EQ(Physics2D::OverlapPoint(*scene, {0, 0})->gameObject()->name, "a.child");
}

TEST_F(Physics2DTest, InactiveObjectsAndDisabledCollidersAreSkipped) {
    GameObject* parent = scene->CreateGameObject("parent");
    GameObject* child = scene->CreateGameObject("child", parent->transform());
    child->AddComponent<BoxCollider2D>()->size = {10, 10};
    GameObject* other = scene->CreateGameObject("other");
    auto* otherBox = other->AddComponent<BoxCollider2D>();
    otherBox->size = {10, 10};
    otherBox->set_enabled(false);
    // Covers both ways of being skipped at once: the child is inactive through its parent, while
    // the other object is active but its collider is disabled.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(*scene, {0, 0}), nullptr);
    // Reactivating the parent is enough to bring the child back; the disabled collider must still
    // be missing from the list.
    parent->SetActive(true);
    EXPECT_EQ(ColliderNames(Physics2D::OverlapPointAll(*scene, {0, 0})),
              std::vector<std::string>{"child"});
    scene->Destroy(child);  // pending destruction: already gone for queries
    EXPECT_EQ(Physics2D::OverlapPoint(*scene, {0, 0}), nullptr);
}

TEST_F(Physics2DTest, SquashedBoxHasNoArea) {
    GameObject* go = scene->CreateGameObject("flat");
    // A zero scale leaves no width and cannot be inverted to bring a world point into local space.
    // The query must find nothing, both at the centre and at (3, 3), which the unscaled box would
    // contain.
    go->transform()->set_localScale({0, 1, 1});
    go->AddComponent<BoxCollider2D>()->size = {10, 10};
    EXPECT_EQ(Physics2D::OverlapPoint(*scene, {0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(*scene, {3, 3}), nullptr);
}

}  // namespace
