// One slot of the tutorial tray.
#pragma once

namespace engine {
class Transform;
}

namespace Orvane::Tutorial {

class BlockShape;

struct ShapeContainer {
    engine::Transform* blockParent = nullptr;  // the slot's area; its piece is parented here
    BlockShape* blockShape = nullptr;
};

}  // namespace Orvane::Tutorial
