// A world for economy tests: a stepped scene with the profile and economy managers, an in-memory
// store, a recording device whose clock the test sets, and the repository's content.
#pragma once

#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "economy/HealthController.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "profile/ProfileFixture.h"
#include "profile/SessionManager.h"

namespace economy_test {

class EconomyFixture : public profile_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        SetClock({2026, 3, 2, 12, 0, 0});
        Orvane::CurrencyManager::OnCurrencyUpdated.Clear();
        Orvane::DailyRewardManager::OnDailyRewardAvailableEvent.Clear();
        Orvane::SessionManager::OnSessionUpdatedEvent.Clear();
    }
    void TearDown() override {
        ProfileFixture::TearDown();
        Orvane::CurrencyManager::OnCurrencyUpdated.Clear();
        Orvane::DailyRewardManager::OnDailyRewardAvailableEvent.Clear();
        Orvane::SessionManager::OnSessionUpdatedEvent.Clear();
        engine::Application::SetPaused(false);
    }

    void SetClock(const engine::DateTime& t) { device.nowTicks = t.Ticks(); }
    // Moves the wall clock and runs one frame, as a second or a closed program passing would.
    void Pass(double seconds) {
        device.AdvanceSeconds(seconds);
        Frame();
    }
    // The managers the game scene creates, on one object, started by one frame.
    void StartManagers() {
        auto* go = scene->CreateGameObject("Managers");
        go->AddComponent<Orvane::ProfileManager>();
        go->AddComponent<Orvane::SessionManager>();
        currency = go->AddComponent<Orvane::CurrencyManager>();
        health = go->AddComponent<Orvane::HealthController>();
        daily = go->AddComponent<Orvane::DailyRewardManager>();
        Frame();
    }
    // The program closed and started again on the same store.
    void RestartGame() {
        ProfileFixture::Restart();
        StartManagers();
    }

    Orvane::CurrencyManager* currency = nullptr;
    Orvane::HealthController* health = nullptr;
    Orvane::DailyRewardManager* daily = nullptr;
};

}  // namespace economy_test
