/*
 * Checks how a player's save travels between a device and the backend's store: saving, fetching,
 * archiving, restoring on a second device and being refused. Requests go to signed addresses that
 * the storage service grants, and the manager can do nothing without them. The fixture signs in a
 * phone before each test; a tablet that takes over its identity ends the phone's right to write,
 * though the phone's objects stay usable for checking that. A fetch has three outcomes that the
 * tests keep apart: a state, success without a state, and failure.
 */
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "commands/account/FlagCommands.h"
#include "common/GameFile.h"
#include "common/ProtoContainers.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "common/http/HttpRequestManager.h"
#include "engine/ui/Texture.h"
#include "services/account/StorageDrivers.h"
#include "services/storage/SaveStateManager.h"
#include "simulation/Enqueue.h"
#include "support/game/ServiceTest.h"

namespace glimmer::test {
namespace {

using backend::Fault;

/// The service's code for what the caller may not do.
constexpr int NotAllowed = 1008;

class CloudSave : public ServiceTest {
protected:
    // This stays the phone's manager after another device has signed in, so tests can act as the
    // device left behind.
    SaveStateManager& Cloud() const { return *_phone.Storage->SaveStateManager(); }

    std::string Stored(const SignedInDevice& device) const {
        return Await(device.Storage->SaveStateManager()->Fetch(_blob)).State.value().pay_load();
    }

    /// The phone's player, on a device that has no save file.
    SignedInDevice SignInOnTablet() {
        // The identity is read before the device changes, since the same path call then leads to
        // the tablet's folder. Nothing else is copied, so any progress seen there came from the
        // backend.
        const std::string identity = GameFile::ReadAllBytes(PersistentDataPathStorageDriver::IdentityFile());
        UseDevice("tablet");
        GameFile::WriteAllBytes(PersistentDataPathStorageDriver::IdentityFile(), identity);
        return SignIn();
    }

    SignedInDevice _phone = SignIn();
    std::string _blob = Environment::Current->MainPlayerStateBlobName();
};

TEST_F(CloudSave, ANewPlayerHasNoneUntilOneIsStored) {
    const SaveStateFetchResult none = Await(Cloud().Fetch(_blob));
    EXPECT_TRUE(none.Successful);
    EXPECT_FALSE(none.State);
    EXPECT_EQ(_backend.RequestCount("/Blobs"), 1);

    // The length is given because the text starts with a zero byte, at which the constructor would
    // otherwise stop. Three bytes, a blank and four letters make 8.
    const std::string bytes("\0\xff\x80 save", 8);
    ASSERT_TRUE(Await(Cloud().Save(_blob, bytes)));
    const game::SaveState state = Await(Cloud().Fetch(_blob)).State.value();
    EXPECT_EQ(state.pay_load(), bytes);
    EXPECT_EQ(state.application_version(), _phone.Session().AppVersion);
    EXPECT_EQ(ToDateTime(state.last_modified()), Now());
}

TEST_F(CloudSave, ThePlayerIsRestoredOnAnotherDeviceAfterTheBackendRestarts) {
    StartPlayer();
    PassTime(10min);
    Await(Enqueue(SetFlagCommand::Create({.FlagName = "made_on_the_phone", .FlagValue = 7})));
    RunFor(1s);
    _backend.Restart();

    EXPECT_EQ(SignInOnTablet().PlayerId(), _phone.PlayerId());
    StartPlayer();
    EXPECT_EQ(ValueOr(Record().flags(), "made_on_the_phone", 0), 7);
    // The phone, which still runs, is told that the tablet took the save.
    _sandbox.TakeErrors("Storage session became invalid");
}

TEST_F(CloudSave, TokensSessionAndAddressesOutliveARestartOfTheBackend) {
    ASSERT_TRUE(Await(Cloud().Save(_blob, "before")));
    _backend.Restart();
    EXPECT_TRUE(Await(Cloud().ValidateSession()));
    EXPECT_EQ(Stored(_phone), "before");
    EXPECT_TRUE(Await(Cloud().Save(_blob, "after")));
}

TEST_F(CloudSave, ASecondSignInEndsTheFirstOnesAccess) {
    int invalidations = 0;
    _phone.Storage->OnStorageSessionInvalidated.Subscribe(&_sandbox, [&] { ++invalidations; });
    // Both faults leave the client without a usable answer. Validation fails, but the invalidation
    // event, which reports that another device took over, must not fire.
    for (const Fault fault : {Fault::Refuse, Fault::Nonsense}) {
        _backend.InjectFault("StorageSession", fault, 1);
        EXPECT_FALSE(Await(Cloud().ValidateSession()));
    }
    EXPECT_EQ(invalidations, 0) << "Not being told is not a verdict";
    EXPECT_TRUE(TookError("Failed to parse response"));

    const SignedInDevice tablet = SignInOnTablet();
    ASSERT_TRUE(Await(tablet.Storage->SaveStateManager()->Save(_blob, "newer")));
    EXPECT_FALSE(Await(Cloud().ValidateSession()));
    EXPECT_EQ(invalidations, 1);
    EXPECT_TRUE(TookError("Storage session became invalid!"));

    // The refusal keeps the tablet's newer save from being overwritten by the phone's old one.
    EXPECT_FALSE(Await(Cloud().Save(_blob, "stale")));
    EXPECT_TRUE(TookError("Failed to post to signed url " + _blob));
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_EQ(_stats.Of(StatsAction::save_state_failed).size(), 1);
    EXPECT_EQ(Stored(tablet), "newer");
}

TEST_F(CloudSave, AnExpiredAddressIsAFailureRatherThanNoSaveAndIsNotLogged) {
    const StorageUrl same =
        Await(_phone.Storage->GetSignedUrl("GameSave", SignedUrlAction::Get, _blob)).StorageUrl.value();
    PassTime(91 * 24h);
    // Failure here, against success without a state for a new player, keeps a caller from taking
    // the save as absent.
    EXPECT_FALSE(Await(Cloud().Fetch(_blob)).Successful);
    EXPECT_TRUE(TookError("Request failed fetching " + _blob));
    EXPECT_TRUE(TookError("Failed to load"));
    // The 20 characters after the first = are looked for, so a log line with only that part of the
    // address is found too.
    EXPECT_FALSE(Logged(same.FullUrl.substr(same.FullUrl.find('=') + 1, 20)));
}

TEST_F(CloudSave, ADamagedRecordIsRefusedAndOneThatTheStoreHoldsIsAFailureRatherThanNoSave) {
    const auto address = Await(_phone.Storage->GetSignedUrl("GameSave", SignedUrlAction::Post, _blob));
    // Each of these bytes says that another follows, so the number they begin never ends and no
    // protobuf message can be read. Sending them directly goes around the manager, which would
    // wrap them in a valid record.
    EXPECT_FALSE(Await(ServiceLocator::Requests->Execute(address.StorageUrl.value(), "\xff\xff\xff")).Success);
    EXPECT_TRUE(TookError("Failed to load"));
    ASSERT_TRUE(Await(Cloud().Save(_blob, "kept")));
    EXPECT_EQ(Stored(_phone), "kept");

    // As the disk under the store may leave it.
    _backend.Store().Execute("UPDATE blobs SET data = ? WHERE name = 'GameSave' AND id = ?",
                             {backend::Bytes{"\xff\xff\xff"}, _blob});
    // The damage was written into the table itself because the store refuses it as an upload.
    EXPECT_FALSE(Await(Cloud().Fetch(_blob)).Successful);
    EXPECT_TRUE(TookError("Caught parse error "));
}

TEST_F(CloudSave, TheArchiveKeepsTheDateOnWhichTheRunBegan) {
    PassTime(24h);
    ASSERT_TRUE(Await(Cloud().Archive(_blob, "archived")));
    // Archiving writes to an address of its own, so the live blob is still absent.
    EXPECT_FALSE(Await(Cloud().Fetch(_blob)).State);

    // The clock is a day further, but the archive has the day on which its address was granted.
    const auto archive =
        Await(_phone.Storage->GetSignedUrl("GameSave", SignedUrlAction::Get, _blob + "-Archive-2026-3-11"));
    const HttpResponse stored = Await(ServiceLocator::Requests->Execute(archive.StorageUrl.value()));
    EXPECT_EQ(ParseProtoBytes<game::SaveState>(stored.Bytes).pay_load(), "archived");
}

// An upload whose address ended with its sign-in asks for the addresses again, perhaps days into the run; the store
// grants archives only near its own day, so they are asked for the day on which they are asked.
TEST_F(CloudSave, AddressesAskedForAgainDaysIntoTheRunAreGrantedAndArchiveThatDay) {
    PassTime(3 * 24h);
    // Asking again replaces the address for the first day's archive with one for today, three days
    // on: 11 becomes 14.
    ASSERT_TRUE(Await(Cloud().Init({_blob})));
    EXPECT_TRUE(Await(Cloud().Save(_blob, "saved")));
    ASSERT_TRUE(Await(Cloud().Archive(_blob, "archived")));

    const auto archive =
        Await(_phone.Storage->GetSignedUrl("GameSave", SignedUrlAction::Get, _blob + "-Archive-2026-3-14"));
    const HttpResponse stored = Await(ServiceLocator::Requests->Execute(archive.StorageUrl.value()));
    EXPECT_EQ(ParseProtoBytes<game::SaveState>(stored.Bytes).pay_load(), "archived");
    EXPECT_EQ(Stored(_phone), "saved");
}

TEST_F(CloudSave, TheServiceKeepsNoBlobThatTheGameDoesNotWrite) {
    // One unknown name fails the whole request, although the other name is a valid one.
    EXPECT_FALSE(Await(_phone.Storage->InitializeSaveStateManager(ServiceLocator::Time.Shared(), {"Hoard", _blob})));
    EXPECT_TRUE(TookError(fmt::format("Failed to fetch a storage url {}", StorageErrorCodes::UnknownBlob)));
    EXPECT_TRUE(Await(_phone.Storage->InitializeSaveStateManager(ServiceLocator::Time.Shared(),
                                                                 Environment::Current->SaveStateBlobNames())));
}

TEST_F(CloudSave, WithoutAddressesNothingIsSent) {
    _backend.InjectFault("GenerateSignedUrl", Fault::Fail);
    // A failed renewal leaves the manager without any addresses, so the three calls below fail on
    // the device and no blob request is sent.
    EXPECT_FALSE(Await(_phone.Storage->InitializeSaveStateManager(ServiceLocator::Time.Shared(), {_blob})));
    EXPECT_TRUE(TookError("Failed to fetch a storage url 1001"));
    EXPECT_TRUE(TookError("Failed to load"));

    EXPECT_FALSE(Await(Cloud().Fetch(_blob)).Successful);
    EXPECT_FALSE(Await(Cloud().Save(_blob, "x")));
    EXPECT_FALSE(Await(Cloud().Archive(_blob, "x")));
    EXPECT_EQ(_sandbox.TakeErrors("but had no signed url available"), 3);
    EXPECT_EQ(_backend.RequestCount("/Blobs"), 0);
}

TEST_F(CloudSave, AStrangerMayOnlyLookAtAnotherPlayersPicture) {
    const std::string picture = Texture::FromPixels(2, 2, std::vector<Color>(4, Color{1, 0, 0, 1})).EncodePng();
    const auto upload = Await(_phone.Storage->GetSignedUrl("ProfilePicture", SignedUrlAction::Post, "profile_picture"));
    ASSERT_TRUE(Await(ServiceLocator::Requests->Execute(upload.StorageUrl.value(), picture)).Success);
    ASSERT_TRUE(Await(Cloud().Save(_blob, "private")));

    const SignedInDevice stranger = SignInOn("stranger");
    // Asks in the stranger's name for a blob of the phone's player, whose id is the last argument.
    const auto ask = [&](const std::string& name, SignedUrlAction action) {
        return Await(stranger.Storage->GetSignedUrl(name, action, _blob, "", _phone.PlayerId()));
    };
    // Of the six pairs of three names and two actions, these five are refused; reading the picture
    // is the sixth.
    for (const auto& [name, action] : {std::pair{"GameSave", SignedUrlAction::Get},
                                       {"GameSave", SignedUrlAction::Post},
                                       {"LogFile", SignedUrlAction::Get},
                                       {"LogFile", SignedUrlAction::Post},
                                       {"ProfilePicture", SignedUrlAction::Post}}) {
        const SingleSignedUrlResult refused = ask(name, action);
        EXPECT_FALSE(refused.Successful) << name << " " << ToString(action);
        EXPECT_EQ(refused.ErrorCode, NotAllowed) << "as the service said";
    }
    // With no player given, the same blob name leads to the stranger's own save, of which there is
    // none.
    EXPECT_FALSE(Await(stranger.Storage->SaveStateManager()->Fetch(_blob)).State);
    const StorageUrl look = ask("ProfilePicture", SignedUrlAction::Get).StorageUrl.value();
    EXPECT_EQ(Await(ServiceLocator::Requests->Execute(look)).Bytes, picture);
}

} // namespace
} // namespace glimmer::test
