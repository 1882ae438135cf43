/*
 * Checks what the environment makes of its sources at start-up, namely the deployment settings, a
 * packaged text resource and the device, and what it answers when one of them is missing or
 * faulty. Most tests load it afresh through the fixture and then change the loaded object, the
 * data folder or the installed device to see which answers follow. The last test needs no
 * environment and parses deployment settings alone.
 */
#include "base/Environment.h"
#include "common/ApplicationVersion.h"
#include "common/DeploymentSettings.h"
#include "common/Json.h"
#include "engine/core/Paths.h"
#include "platform/DesktopDevice.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

/// An old phone without advertising services.
struct BareDevice : DesktopDevice {
    std::string LanguageName;
    // Empty means that the request is turned down at once; otherwise it is accepted and fails with
    // this text.
    std::string RequestError;

    int AndroidVersion() override { return 25; }
    std::string LanguageId() override { return ""; }
    std::string SystemLanguage() override { return LanguageName; }
    std::string AdvertisingId() override { throw std::runtime_error("no such service"); }

    // The return value tells whether an answer comes. With an error set, the callback runs before
    // this returns, so the caller must be ready for it by then.
    bool RequestAdvertisingId(AdvertisingIdCallback callback) override {
        if (!RequestError.empty()) {
            callback("", false, RequestError);
        }
        return !RequestError.empty();
    }
};

class EnvironmentTest : public test::GameTest {
protected:
    // Starts from the current settings so that the other fields stay valid, and sets them before
    // loading because the environment takes its name and build type from them. Both are set on
    // every call, so nothing lingers from an earlier one.
    static Environment& Load(const std::string& envName = "prod", bool isReleaseBuild = true) {
        DeploymentSettings settings = DeploymentSettings::Current();
        settings.EnvName = envName;
        settings.IsReleaseBuild = isReleaseBuild;
        DeploymentSettings::SetCurrent(settings);
        Environment::Load();
        return *Environment::Current;
    }
};

TEST_F(EnvironmentTest, ReadsTheLinesOfItsResourceThatItKnows) {
    EXPECT_TRUE(Load().AppVersion) << "the build packages a version";

    // Each line tests one rule: outer blanks and the carriage return are trimmed, an empty line is
    // skipped, a value ends at a second "=", a key without a value counts as absent, and an
    // unknown key is ignored.
    AddAsset("Environment/environment.txt", " version=1.2.3\r\n\nbuilt_on=x=y\ndl_version\nother=1");
    const Environment& environment = Load();
    EXPECT_EQ(ToVersionString(environment.AppVersion.value()), "1.2.003");
    EXPECT_EQ(environment.BuiltOnString, "x");
    EXPECT_EQ(environment.DemoloomVersion, "Unknown");

    // Blanks around the "=" are not accepted, and the version of the previous load does not
    // linger.
    AddAsset("Environment/environment.txt", "version = 1.2.3");
    EXPECT_FALSE(Load().AppVersion);
}

TEST_F(EnvironmentTest, IsReviewableUntilItsVersionIsPublished) {
    Environment& environment = Load();
    EXPECT_TRUE(environment.IsReviewableBuild());
    environment.LatestVersion = environment.AppVersion;
    EXPECT_FALSE(environment.IsReviewableBuild());
    // Only an equal version ends the review; a different published one does not.
    environment.LatestVersion = ApplicationVersion::Parse("0.0.1");
    EXPECT_TRUE(environment.IsReviewableBuild());
}

TEST_F(EnvironmentTest, ItsNameDecidesTypeAndLogLevel) {
    // The first entry names the tuple type and the braced ones convert to it. An unknown name gets
    // the most talkative log level.
    for (const auto& [name, type, level] : {std::tuple("prod", EnvironmentType::Production, LogLevel::Error),
                                            {"dev", EnvironmentType::Dev, LogLevel::Info},
                                            {"local", EnvironmentType::Local, LogLevel::Debug},
                                            {"staging", EnvironmentType::Unknown, LogLevel::Debug}}) {
        const Environment& environment = Load(name);
        EXPECT_EQ(environment.Type, type) << name;
        EXPECT_EQ(environment.MinLogLevel, level) << name;
    }
}

TEST_F(EnvironmentTest, SimulatedAdsFollowTheOverrideOnceThereIsOne) {
    Environment& environment = Load("dev");
    EXPECT_FALSE(environment.AdTestMode());
    EXPECT_TRUE(environment.DoSimulatedAds());
    environment.ToggleAdTestModeOverride();
    EXPECT_TRUE(environment.AdTestMode());
    environment.ToggleAdTestModeOverride();
    // The override has three states. Unset, a dev build simulates ads although test mode is off;
    // toggled twice, it is explicitly off and the simulation stops as well.
    EXPECT_FALSE(environment.DoSimulatedAds());
    EXPECT_TRUE(Load("prod", false).AdTestMode()) << "a new start-up forgets the override";
}

TEST_F(EnvironmentTest, ContentComesOverHttpsExceptFromThisMachine) {
    Environment& environment = Load();
    environment.Configuration.emplace().set_cdn_url("cdn.example");
    EXPECT_EQ(environment.AssetPath(), "https://cdn.example/Assets/prod/android/");
    // The configured address carries no scheme. The loopback address gets plain http and keeps its
    // port.
    environment.Configuration->set_cdn_url("127.0.0.1:8750");
    EXPECT_EQ(environment.AssetBasePath(), "http://127.0.0.1:8750/Assets");
}

TEST_F(EnvironmentTest, EachDataFolderIsADeviceOfItsOwn) {
    Environment& environment = Load();
    const std::string deviceId = environment.DeviceId();
    EXPECT_EQ(environment.DeviceId(), deviceId);
    EXPECT_EQ(test::Await(environment.GetAdvertisingIdentifierAsync()), environment.AdvertisingId());
    environment.GetAndroidAppSetId();
    EXPECT_NE(environment.AndroidAppSetId, "");

    // The id belongs to the folder and is looked up on each call, so the same environment gives
    // another one without being loaded again.
    Paths::SetDataFolder(ScratchFolder() / "second");
    EXPECT_NE(environment.DeviceId(), deviceId);
}

TEST_F(EnvironmentTest, FallsBackWhereTheDeviceHasNoAnswer) {
    const auto device = std::make_shared<BareDevice>();
    Device::Install(device);
    const Environment& environment = Load();
    EXPECT_TRUE(environment.IsAndroidNougat());
    EXPECT_EQ(environment.SystemLocale(), "en-US");
    EXPECT_EQ(environment.AdvertisingId(), environment.DeviceId());
    EXPECT_EQ(environment.AdvertisingId(), environment.DeviceId());
    // Two questions but one logged error: the failure is not reported again on the second.
    EXPECT_EQ(_sandbox.TakeErrors("getting android advertising id no such service"), 1);

    // RequestError is still empty, so the device refuses and the call itself throws. Once "denied"
    // is set, the call succeeds and the error surfaces only when the result is awaited.
    EXPECT_THROW((void)environment.GetAdvertisingIdentifierAsync(), std::runtime_error);
    device->RequestError = "denied";
    EXPECT_THAT([&] { test::Await(environment.GetAdvertisingIdentifierAsync()); },
                testing::ThrowsMessage<std::runtime_error>("denied"));

    // Hebrew gives the older code IW, not HE. Names must match in full: "Chinese Simplified" is
    // not taken for Chinese and falls back to English.
    for (const auto& [language, code] : {std::pair("Hebrew", "IW"), {"Chinese", "ZH"}, {"Chinese Simplified", "EN"}}) {
        device->LanguageName = language;
        EXPECT_EQ(environment.DeviceLanguageApproximate(), code);
    }
}

TEST(DeploymentSettingsTest, NeedsItsSecretsAndASafeAddress) {
    const Json complete = ParseJson(R"({"services_url": "https://api.example/", "env_name": "dev", "pass_phrase": "p",
                                        "save_salt": "s", "request_signature_salt": "r"})");
    const DeploymentSettings settings = DeploymentSettings::Parse(ToJsonText(complete));
    // The trailing slash is dropped, so paths can be appended with their own.
    EXPECT_EQ(settings.ServicesUrl, "https://api.example");
    EXPECT_TRUE(settings.IsReleaseBuild) << "developer tools must be asked for";

    for (const auto& [key, value] : {std::pair("services_url", "http://api.example"), {"pass_phrase", ""}}) {
        // Each case spoils one field of a copy of the complete settings, so the exception can only
        // come from that field.
        Json faulty = complete;
        faulty[key] = value;
        EXPECT_THROW(DeploymentSettings::Parse(ToJsonText(faulty)), std::invalid_argument) << key;
    }
}

} // namespace
} // namespace glimmer
