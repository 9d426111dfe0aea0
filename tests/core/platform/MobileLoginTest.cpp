/*
 * Follows a sign-in through MobileLogin: TryLogin starts it, the status notice comes back through
 * the component's subscription, and success leads to a request for the server credentials, which
 * end up in static members. The scripted services can hold replies back, fail either stage or be
 * unavailable. The subscription comes and goes with the component being enabled, while the
 * credentials outlive it, which is why the fixture forgets them around each test. The last test
 * stands apart and covers a component that sets the active state of its own object or of a target.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlatformFixture.h"
#include "core/platform/MobileLogin.h"
#include "core/platform/ObjectStateIfMobilePlatform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"

using Game::AuthStatus;
using Game::MobileLogin;

namespace {

class MobileLoginTest : public PlatformFixture {
protected:
    // As the start-up makes it.
    MobileLogin* MakeLogin() {
        // The step lets the component start, and with available services it is subscribed when
        // this returns. Whatever a test changes about the services' availability has to be set
        // before the call.
        auto* login = Engine::GameObject::Create("MobileLogin")->AddComponent<MobileLogin>();
        world.Step(0.016f);
        return login;
    }
    int Subscribers() const { return services->onAuthStatusChanged.Count(); }
    // Takes the strings from the services installed now and searches the log since its last Clear,
    // so call it before either is replaced.
    void ExpectNothingOfThePlayerLogged() const {
        for (const std::string& secret : {services->player.playerId, services->player.alias,
                                          services->player.displayName, services->serverAuthCode})
            EXPECT_FALSE(Logged(secret)) << secret;
    }
};

TEST_F(MobileLoginTest, SignInLoadsTheServerCredentialsOnceItSucceeds) {
    // Held replies keep the first sign-in open, so the second TryLogin meets one that is still
    // running and must not authenticate again.
    services->holdReplies = true;
    MobileLogin* login = MakeLogin();
    EXPECT_EQ(Subscribers(), 1);

    login->TryLogin();
    login->TryLogin();  // the sign-in is still running
    EXPECT_EQ(services->authenticateCalls, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "already running"));
    EXPECT_FALSE(MobileLogin::IsLoginWithServerCredentials);

    // The credentials are requested only while the status notice is being delivered, so this one
    // call also has to answer a request made during it.
    services->DeliverReplies();  // the status notice, then the credentials
    EXPECT_EQ(services->Status(), AuthStatus::Authenticated);
    ASSERT_TRUE(MobileLogin::IsLoginWithServerCredentials);
    EXPECT_EQ(MobileLogin::ServerCredentials->playerId, services->player.playerId);
    EXPECT_EQ(MobileLogin::ServerCredentials->serverAuthCode, services->serverAuthCode);
    for (const char* line : {"Try Mobile Login", "Received auth status change event", "Auth status: Authenticated",
                             "Local player: "})
        EXPECT_TRUE(log.Contains(line)) << line;

    login->TryLogin();  // signed in already
    EXPECT_EQ(services->authenticateCalls, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "already signed in"));
    ExpectNothingOfThePlayerLogged();
}

TEST_F(MobileLoginTest, FailuresAreLoggedAndTheGameGoesOnWithWhatItHad) {
    struct Case {
        std::optional<std::string> signInError, credentialsError;
        const char* logged;
    };
    // The first case stops at the sign-in itself. The second signs in and then fails on the
    // credentials, so both stages are shown to leave the earlier values alone.
    const Case cases[] = {
        {"cancelled by the player", std::nullopt, "Failed login with error : cancelled by the player"},
        {std::nullopt, "no server access", "no server access"},
    };
    for (const Case& c : cases) {
        // Credentials from earlier in the run stay: nothing clears them.
        MobileLogin::ServerCredentials = Game::GameServicesCredentials{"earlier", "earlier-code"};
        MobileLogin::IsLoginWithServerCredentials = true;
        // The new services have to be installed before MakeLogin, because the component subscribes
        // to the ones it finds when it starts.
        services = std::make_shared<Game::ScriptedGameServices>();
        services->signInError = c.signInError;
        services->credentialsError = c.credentialsError;
        Game::GameServices::Set(services);
        log.Clear();

        MakeLogin()->TryLogin();
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        EXPECT_EQ(MobileLogin::ServerCredentials->playerId, "earlier");
        EXPECT_TRUE(MobileLogin::IsLoginWithServerCredentials);
        ExpectNothingOfThePlayerLogged();
    }
}

TEST_F(MobileLoginTest, WithoutGameServicesNothingSubscribesAndSignInOnlyLogs) {
    // Switched off before the component starts, which is when it would subscribe. TryLogin then
    // has to stop at its own check, before it reaches Authenticate.
    services->available = false;
    MobileLogin* login = MakeLogin();
    EXPECT_FALSE(login->isRegisteredToCallback);
    login->TryLogin();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not available"));
    EXPECT_EQ(services->authenticateCalls, 0);
    EXPECT_EQ(Subscribers(), 0);
}

TEST_F(MobileLoginTest, DisablingUnsubscribesAndEnablingSubscribesAgainOnce) {
    MobileLogin* login = MakeLogin();
    // Disabling must unsubscribe at once, as no step runs before the checks.
    login->gameObject().SetActive(false);
    EXPECT_FALSE(login->isRegisteredToCallback);
    EXPECT_EQ(Subscribers(), 0);
    login->gameObject().SetActive(true);
    world.Step(0.016f);
    EXPECT_TRUE(login->isRegisteredToCallback);
    EXPECT_EQ(Subscribers(), 1);

    login->TryLogin();  // the notice reaches it once, not once per subscription made
    // Counts the exact message, because a subscription left over from before the disabling would
    // log the same notice a second time.
    int notices = 0;
    for (const auto& m : log.Messages()) notices += m.text == "Received auth status change event";
    EXPECT_EQ(notices, 1);

    // The services outlive the component, so its subscription has to be gone once the object is
    // destroyed, or the notice below would call into freed memory.
    Engine::Destroy(&login->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(Subscribers(), 0);
    services->Authenticate();  // a late notice finds no one, and nothing breaks
}

TEST(ObjectStateIfMobilePlatform, ShowsItsTargetOnPhonesExactlyWhenAsked) {
    Engine::World world;
    // Each component is added to an inactive object, so its fields are set before activation runs
    // it. Other starts in the opposite of the expected state, so the check passes only if the
    // component changed it: with enableIfMobile false it starts active and must end inactive.
    // Without a target the component switches its own object; with one, the holder stays active.
    for (bool enableIfMobile : {false, true}) {
        auto* self = Engine::GameObject::Create("Self");
        self->SetActive(false);
        self->AddComponent<Game::ObjectStateIfMobilePlatform>()->enableIfMobile = enableIfMobile;
        auto* other = Engine::GameObject::Create("Other");
        other->SetActive(!enableIfMobile);
        auto* holder = Engine::GameObject::Create("Holder");
        holder->SetActive(false);
        auto* onOther = holder->AddComponent<Game::ObjectStateIfMobilePlatform>();
        onOther->target = other;
        onOther->enableIfMobile = enableIfMobile;
        self->SetActive(true);
        holder->SetActive(true);
        EXPECT_EQ(self->activeSelf(), enableIfMobile);
        EXPECT_EQ(other->activeSelf(), enableIfMobile);
        EXPECT_TRUE(holder->activeSelf());
    }
}

}  // namespace
