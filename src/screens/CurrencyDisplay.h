// A coin counter: shows the balance, and counts to a new one in ten steps while it is visible.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {

class CurrencyDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtCoinsBalance;
    engine::GameObject* parentPanel = nullptr;
    int lastBalance = 0;

    static constexpr float kCountDelay = 0.75f;
    static constexpr float kCountStep = 0.05f;
    static constexpr int kCountSteps = 10;

    void RefreshCurrencyBalance();
    void OnCurrencyUpdatedEvent(int balance);
    // The ten texts the counter shows on the way from `from` to `to` (then `to` itself).
    static std::string StepText(int from, int to, int step);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnLanguageKnown();
    engine::Routine PlayCurrencyIncreaseCounter(int balance);
    engine::RoutineId m_counting = 0;
};

}  // namespace Orvane
