/*
 * Stores links that players make, looks them up when they are followed or sent, and credits the
 * creator of an invitation with the install of the player who follows it. Create writes a row,
 * while Click and LogSend read it back by id through NamedLink. OldestFollowed sets one age limit
 * for both lookup and deletion, so the two must keep using it together. InstallLinks creates the
 * table that the handlers rely on.
 */
#include "backend/Services.h"
#include "backend/core/SendRates.h"
#include "backend/http/Router.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {
namespace {

constexpr std::size_t LinkIdBytes = 8;
constexpr std::string_view InviteAction = "AppAction=InvitedByPlayer";
/// The client makes one link for a few months, and another when that fails.
constexpr SendRate LinkRate{20, SecondsPerDay};

struct Link {
    std::string id;
    PlayerId creator = 0;
    std::int64_t createdOn = 0;
    std::string url;
    bool isAppLink = false;
};

/// Links made before this can no longer be followed.
std::int64_t OldestFollowed(const Call& call) {
    // With LinkSeconds 100 and LinkGraceSeconds 20, the cutoff at time 1000 is 880: a link made at
    // 881 still works, one made at 880 does not.
    return call.now - call.world.settings.LinkSeconds - call.world.settings.LinkGraceSeconds;
}

Link NamedLink(Call& call) {
    const std::string id = call.body.Text("UniqueId");
    const Row row =
        Required(call.db.Find("SELECT creator, created_on, url, is_app_link FROM links WHERE id = ? AND created_on > ?",
                              {id, OldestFollowed(call)}),
                 ErrorCode::UnknownLink, "The link does not exist or has expired");
    return {id, row.Integer(0), row.Integer(1), row.Text(2), row.Integer(3) != 0};
}

Json Answer(const Call& call, const Link& link) {
    // ExpiresOn leaves out the grace period, so a link can still be followed for a while after the
    // time given here.
    return {{"StructuredLink",
             {{"UniqueID", link.id},
              {"AppId", call.world.settings.AppId},
              {"CreatedByPlayer", link.creator},
              {"CreatedOn", link.createdOn},
              {"ExpiresOn", link.createdOn + call.world.settings.LinkSeconds},
              {"URL", link.url},
              {"IsAppLink", link.isAppLink}}}};
}

/// The first invitation that a player follows gets the credit for their install. The inviter's newest credits wait for
/// their rewards.
void AttributeInstall(Call& call, PlayerId inviterId) {
    Profile me = profiles::Get(call.db, call.player);
    Profile inviter = profiles::Get(call.db, inviterId);
    // Returning before anything is saved leaves the player free to be credited to a later inviter.
    if (me.HasAttributedInstall || inviter.Id == me.Id || inviter.IsDeleted) {
        return;
    }
    me.HasAttributedInstall = true;
    std::vector<PlayerId>& attributions = inviter.InstallAttributions;
    attributions.push_back(me.Id);
    const auto kept = static_cast<std::size_t>(call.world.settings.Holdings.MaxInstallAttributions);
    // New credits go to the back, so the oldest are dropped from the front: with 3 kept, a, b, c,
    // d becomes b, c, d. Without the size check, a shorter list would put the end of the erased
    // range before its beginning.
    if (attributions.size() > kept) {
        attributions.erase(attributions.begin(), attributions.end() - static_cast<std::ptrdiff_t>(kept));
    }
    profiles::Save(call.db, me);
    profiles::Save(call.db, inviter);
}

Json Create(Call& call) {
    sends::Count(call, "Link", sends::Of(call.player), LinkRate);
    // The comparison is the exact opposite of the one in NamedLink, so no link that can still be
    // followed is deleted.
    call.db.Execute("DELETE FROM links WHERE created_on <= ?", {OldestFollowed(call)});
    const Link link{RandomHex(LinkIdBytes), call.player, call.now, call.body.RequiredText("URL"),
                    call.body.Flag("IsAppLink")};
    // The values follow the column order of the table in InstallLinks, and must change with it.
    call.db.Execute("INSERT INTO links VALUES (?, ?, ?, ?, ?)",
                    {link.id, link.creator, link.createdOn, link.url, link.isAppLink});
    return Answer(call, link);
}

Json Click(Call& call) {
    const Link link = NamedLink(call);
    // The action must open the URL; an app link that has it further along is answered as usual but
    // earns no credit.
    if (link.isAppLink && link.url.starts_with(InviteAction)) {
        AttributeInstall(call, link.creator);
    }
    return Answer(call, link);
}

Json LogSend(Call& call) {
    const Link link = NamedLink(call);
    call.world.Journal("analytics",
                       {{"PlayerId", call.player}, {"SentLink", link.id}, {"Source", call.body.Text("Source")}});
    return {};
}

} // namespace

void InstallLinks(World& world, Router& router) {
    // The index serves the deletion by age that Create runs each time.
    world.db.Script(R"(CREATE TABLE IF NOT EXISTS links (
                           id TEXT PRIMARY KEY, creator INTEGER NOT NULL, created_on INTEGER NOT NULL,
                           url TEXT NOT NULL, is_app_link INTEGER NOT NULL);
                       CREATE INDEX IF NOT EXISTS links_by_age ON links (created_on))");

    Service& links = router.AddService({"/Links"}, Access::SignedPlayer);
    links.Add("Link/Create", Create);
    links.Add("Link/Click", Click);
    links.Add("Link/LogSend", LogSend);
}

} // namespace glimmer::backend
