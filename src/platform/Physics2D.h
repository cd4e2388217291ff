// Physics2D: point, box and circle overlap queries over the scene's enabled 2D colliders.
#pragma once

#include "platform/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class Scene;

// Results are ordered topmost first: a higher sortingOrder of a SpriteRenderer on the collider's
// object (0 without one) first, then later in drawing order (later sibling, deeper child).
// Inactive objects and disabled colliders are skipped; triggers are included. All positions are
// world (= canvas) units; angles are degrees counter-clockwise. The overloads without a scene act
// on Scene::Current().
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);

    static Collider2D* OverlapPoint(const Scene& scene, Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(const Scene& scene, Vector2 point);
    static std::vector<Collider2D*> OverlapBoxAll(const Scene& scene, Vector2 center, Vector2 size,
                                                  float angle);
    static std::vector<Collider2D*> OverlapCircleAll(const Scene& scene, Vector2 center,
                                                     float radius);
};

}  // namespace engine
