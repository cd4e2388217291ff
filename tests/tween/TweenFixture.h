// A stepped scene for tween tests, with helpers that count callbacks.
#pragma once

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "support/SceneFixture.h"

#include <vector>

namespace tween_test {

class TweenFixture : public testing_support::SceneFixture {
protected:
    engine::Transform* Node(const char* name = "node") {
        return scene->CreateGameObject(name)->transform();
    }
    engine::RectTransform* UINode(const char* name = "ui") {
        return scene->CreateUIObject(name)->rectTransform();
    }
    // The frame a tween is requested in: it starts playing at the end of it.
    void CreationFrame() { Frame(); }

    int completed = 0;
    std::vector<int> loops;
};

}  // namespace tween_test
