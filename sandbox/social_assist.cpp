// Invited friends made by the sandbox itself: the sample friends of a fresh database, and the
// testers' control that adds friends with plays and advertisement views, so the invite task, the
// friends prize and its rank can be played from zero.
#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/social.h"

namespace sandbox {

namespace {

// Plays of the advertisement views a friend watched (the game whose boxes play them).
const char* kAdsGame = "Openbox__popup";

}  // namespace

int64_t AddInvitedFriend(Call& call, const Account& inviter, const std::map<std::string, int64_t>& plays,
                         int64_t ads, int64_t adsDay, int64_t joined) {
    int64_t id = 0;
    for (int attempt = 0; attempt < 16 && id == 0; ++attempt) {
        std::string device =
            "friend-" + std::to_string(inviter.id) + "-" + RandomText(12, "abcdefghjkmnpqrstuvwxyz23456789");
        std::string code = RandomText(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        Query taken(*call.db, "SELECT 1 FROM accounts WHERE device_id = ? OR invite_code = ?");
        taken.Bind(device).Bind(code);
        if (taken.Next()) continue;
        Query q(*call.db,
                "INSERT INTO accounts (device_id, country, invite_code, invited_by, ctime) VALUES (?, ?, ?, "
                "?, ?)");
        q.Bind(device).Bind(inviter.country).Bind(code).Bind(inviter.id).Bind(joined).Run();
        id = call.db->LastInsertId();
    }
    if (id == 0) return 0;
    for (const auto& [gameCode, n] : plays) {
        if (n <= 0) continue;
        Query q(*call.db, "INSERT INTO game_state (user_id, game_code, lifetime) VALUES (?, ?, ?)");
        q.Bind(id).Bind(gameCode).Bind(n).Run();
    }
    if (ads > 0) {
        Query q(*call.db, "INSERT INTO plays (user_id, game_code, day, count, ads) VALUES (?, ?, ?, 0, ?)");
        q.Bind(id).Bind(kAdsGame).Bind(adsDay).Bind(ads).Run();
    }
    return id;
}

void AddSampleFriends(Call& call, const Account& account) {
    if (call.cfg.sampleFriends.empty()) return;
    Query others(*call.db, "SELECT COUNT(*) FROM accounts WHERE id <> ?");
    others.Bind(account.id);
    others.Next();
    if (others.Int(0) > 0) return;  // not a fresh database
    const int64_t yesterday = DayOf(call.now) - 1;
    // They joined the day before, so they do not count as today's invitations.
    for (const SampleFriend& f : call.cfg.sampleFriends)
        AddInvitedFriend(call, account, f.plays, f.ads, yesterday, call.now - kDayMs);
}

// A tester's control: `count` friends invited by the caller; with `complete` = 1 each has reached every
// invite game's target, and each watched `ads` advertisements `daysAgo` days ago (1: yesterday, which
// the friends prize pays and the rank counts). Views added to a day whose pool was already booked are
// booked on top, so the prize grows at once.
Reply AddFriends(Call& call) {
    Fields f(call.in);
    int64_t count = f.Int("count", 1, 1, 50);
    int64_t complete = f.Int("complete", 0, 0, 1);
    int64_t ads = f.Int("ads", 0, 0, 100000);
    int64_t daysAgo = f.Int("daysAgo", 1, 0, 30);
    if (!f.Ok()) return f.Refusal();
    std::map<std::string, int64_t> plays;
    if (complete == 1)
        for (const Task& g : call.cfg.inviteGames) plays[g.gameCode] = g.levels;
    const int64_t day = DayOf(call.now) - daysAgo;
    WriteTx tx(call.db);
    Account me = *LoadAccount(*call.db, call.user);
    json ids = json::array();
    for (int64_t i = 0; i < count; ++i) {
        int64_t id = AddInvitedFriend(call, me, plays, ads, day, call.now);
        if (id == 0) return Reply::Refuse(code::kInvalid, "no free friend identifier");
        ids.push_back(std::to_string(id));
    }
    Query booked(*call.db, "SELECT 1 FROM credits WHERE user_id = ? AND kind = ? AND key = ?");
    booked.Bind(me.id).Bind(kInvitationAd).Bind(day);
    if (ads > 0 && booked.Next())
        Book(*call.db, me.id, kInvitationAd,
             CashMicros(call.cfg, me, call.cfg.adValue * static_cast<double>(ads * count)),
             "friends' ads of " + DateOfDay(day) + " added by a tester", call.now);
    tx.Commit();
    return Reply::Ok({{"userIds", ids}});
}

}  // namespace sandbox
