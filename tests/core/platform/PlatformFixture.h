#pragma once
// A fresh world and data folder, scripted game services in place of the local profile, a
// fresh achievements handler and no credentials from an earlier test.
#include <memory>
#include <string>

#include "core/platform/Achievements.h"
#include "core/platform/GameServices.h"
#include "core/platform/MobileAchievementHandler.h"
#include "core/platform/MobileLogin.h"
#include "core/platform/ScriptedGameServices.h"
#include "core/saving/DataFolderFixture.h"

class PlatformFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        services = std::make_shared<Game::ScriptedGameServices>();
        Game::GameServices::Set(services);
        Game::Achievements::handler = std::make_shared<Game::MobileAchievementHandler>();
        Game::MobileLogin::ForgetServerCredentials();
    }
    void TearDown() override {
        Game::GameServices::Set(nullptr);
        Game::Achievements::handler = std::make_shared<Game::MobileAchievementHandler>();
        Game::MobileLogin::ForgetServerCredentials();
        DataFolderFixture::TearDown();
    }

    void SignIn() {
        services->Authenticate();
        services->DeliverReplies();
    }
    // Whether any logged text holds fragment (the player's data must never be in one).
    bool Logged(const std::string& fragment) const { return log.Contains(fragment); }

    std::shared_ptr<Game::ScriptedGameServices> services;
};
