// Physics2D queries: walk the scene in drawing order, test every enabled collider, sort topmost
// first.
#include "platform/Physics2D.h"

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Each query wraps its shape in a yes/no test for one collider and passes it to PhysicsQuery,
// which walks the scene from its roots, keeps the colliders that pass and sorts them. The walk
// notes a sorting order and a drawing index beside each hit, because the final order depends on
// both. The overloads without a scene forward to those that take one, and give null or an empty
// list when no scene is current. No results are kept between calls.
struct PhysicsCandidate {
    Collider2D* collider;
    int sortingOrder;
    int depth;
};

template <class Test>
void PhysicsCollect(Transform* t, int& depth, const Test& test,
                    std::vector<PhysicsCandidate>& out) {
    GameObject* go = t->gameObject();
    // Returning before the children are visited drops the whole subtree, and the skipped objects
    // use up no drawing index.
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    // The counter is shared by reference through the recursion, so a parent is numbered before its
    // children: root 0, its first child 1, that child's child 2, the root's second child 3.
    const int myDepth = depth++;
    int order = 0;
    bool orderKnown = false;
    for (const auto& c : go->components()) {
        // The kind bit must be checked first, since static_cast does no check of its own.
        auto* col = (c->kinds() & kKindCollider2D) ? static_cast<Collider2D*>(c.get()) : nullptr;
        if (!col || !col->enabled() || col->destroyRequested() || !test(*col)) continue;
        // The renderer is looked up only after a collider here has passed, and once however many
        // more pass.
        if (!orderKnown) {
            if (auto* sr = go->GetComponent<SpriteRenderer>()) order = sr->sortingOrder;
            orderKnown = true;
        }
        out.push_back({col, order, myDepth});
    }
    for (Transform* child : t->children()) PhysicsCollect(child, depth, test, out);
}

template <class Test>
std::vector<Collider2D*> PhysicsQuery(const Scene& scene, const Test& test) {
    std::vector<PhysicsCandidate> found;
    int depth = 0;
    for (Transform* root : scene.roots()) PhysicsCollect(root, depth, test, found);
    // Colliders on one object tie on both keys, and the stable sort leaves them in component
    // order. As (order, depth), the hits (0,5), (1,2), (0,7) come out as (1,2), (0,7), (0,5).
    std::stable_sort(found.begin(), found.end(),
                     [](const PhysicsCandidate& a, const PhysicsCandidate& b) {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.collider);
    return out;
}

const Scene* PhysicsScene() { return Scene::Current(); }

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Scene& scene, Vector2 p) {
    return PhysicsQuery(scene, [p](const Collider2D& c) { return c.OverlapPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(const Scene& scene, Vector2 p) {
    auto all = OverlapPointAll(scene, p);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Scene& scene, Vector2 center, Vector2 size,
                                                  float angle) {
    const Matrix2D m = Matrix2D::TRS(center, angle, {1, 1});
    // The absolute value makes a negative size describe the same box. A size of (4, 2) gives half
    // extents 2 and 1, and the corners are then listed going round the outline, not crossing it.
    const Vector2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    const Vector2 corners[4] = {m.MultiplyPoint({-h.x, -h.y}), m.MultiplyPoint({-h.x, h.y}),
                                m.MultiplyPoint({h.x, h.y}), m.MultiplyPoint({h.x, -h.y})};
    return PhysicsQuery(scene,
                        [&corners](const Collider2D& c) { return c.OverlapPolygon(corners, 4); });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Scene& scene, Vector2 center,
                                                     float radius) {
    return PhysicsQuery(scene,
                        [=](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 p) {
    const Scene* s = PhysicsScene();
    return s ? OverlapPoint(*s, p) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p) {
    const Scene* s = PhysicsScene();
    return s ? OverlapPointAll(*s, p) : std::vector<Collider2D*>{};
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle) {
    const Scene* s = PhysicsScene();
    return s ? OverlapBoxAll(*s, center, size, angle) : std::vector<Collider2D*>{};
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    const Scene* s = PhysicsScene();
    return s ? OverlapCircleAll(*s, center, radius) : std::vector<Collider2D*>{};
}

}  // namespace engine
