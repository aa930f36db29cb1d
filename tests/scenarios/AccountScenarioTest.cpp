// A player's account through the runner, against a small game server of the
// test's own: sign-up, logout, a wrong password, sign-in, the friends list, a
// search with an invitation and an accepted request, and the requests page.

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MainMenuFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::RefPtr;
using testsupport::Lines;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Prefix of the twelve API routes. The constructor puts it in front of each route name and
// exchanges() cuts it off again, so both must use the same text.
const std::string kApi = "/harrowdale/index.php/";

// The game server, as far as the account popup needs it: one player signs up and
// in; five others are a friend, strangers, two who asked to be friends and one
// already invited. Every request but the sign-up must carry the token it gave.
class GameServer {
public:
    // Each id placed in the three sets needs an entry in others_, because friendsList() and
    // pending() look names up with at(), which throws on an unknown id. The handlers capture this,
    // so the object must stay in place while requests can arrive.
    explicit GameServer(testsupport::LoopbackServer& server) : server_(server) {
        others_ = {{201, "Bea"}, {202, "Gus"}, {203, "Cy"}, {204, "Eve"}, {205, "Dan"}};
        friends_ = {201};
        askedBy_ = {203, 204};
        invited_ = {205};
        const std::pair<const char*, Handler> routes[] = {
            {"user/signup", &GameServer::signUp},
            {"user/signin", &GameServer::signIn},
            {"user/signout", &GameServer::signOut},
            {"friends/list_", &GameServer::friendsList},
            {"search/usersByDispName", &GameServer::search},
            {"friends/update", &GameServer::update},
            {"friends/pending", &GameServer::pending},
            {"user/getUserRank", &GameServer::rank},
            {"user/getUserAchievements", &GameServer::achievements},
            {"user/getUserGameData", &GameServer::gameData},
            {"user/getUserScore", &GameServer::score},
            {"user/getUserKillStreak", &GameServer::kills},
        };
        for (const auto& route : routes) {
            // Copied out of the loop's table, which is gone once the constructor returns, while
            // the handler runs later.
            const Handler handler = route.second;
            server_.handle(kApi + route.first, [this, handler](const RecordedRequest& request) {
                // One lock around every handler call, so the handlers read and change the sets and
                // the token without locking. A handler that locked mutex_ itself would hang, as
                // std::mutex is not recursive.
                std::lock_guard<std::mutex> lock(mutex_);
                return testsupport::jsonReply((this->*handler)(request));
            });
        }
        // The file name matches the "ann.png" in the sign-in reply. This path lies outside kApi
        // and asks for no token.
        server_.reply("/pictures/ann.png", testsupport::jsonReply(testsupport::pictureBytes(32, 32, 180)));
    }

private:
    using Handler = std::string (GameServer::*)(const RecordedRequest&);

    // The rank reply spells this id out as its key "100", and the test expects it as the uid, so a
    // change here must be made there too.
    static constexpr int kAnn = 100;

    // The "data" array's elements, numbers as their decimal text.
    static std::vector<std::string> data(const RecordedRequest& request) {
        // A body of {"data":[202,"S"]} gives "202" and "S". An unreadable body or one without
        // "data" gives an empty list, since cJSON's calls accept null here; a handler's
        // fields.at() then throws.
        std::vector<std::string> elements;
        cJSON* body = cJSON_Parse(request.body.c_str());
        const cJSON* array = cJSON_GetObjectItemCaseSensitive(body, "data");
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, array) {
            // The cast to int keeps the text at "202"; std::to_string on the double would give
            // "202.000000".
            elements.push_back(cJSON_IsString(element) ? element->valuestring
                                                       : std::to_string(static_cast<int>(element->valuedouble)));
        }
        // Frees the whole tree, including the strings valuestring points to, so it must come after
        // the elements are copied.
        cJSON_Delete(body);
        return elements;
    }

    // The empty test matters before sign-up: without it an empty "uat" header would equal the
    // empty token and pass.
    bool signedIn(const RecordedRequest& request) const { return !token_.empty() && request.header("uat") == token_; }
    static std::string refused() { return R"({"resp_code":0,"resp_det":"Not signed in"})"; }

    // Keeps the first three fields, email, password and name in that order, for later sign-ins to
    // be checked against. For Ann the reply reads
    // {"resp_code":1,"resp_det":[100,"Ann"],"uat":"tok-ann-1"}.
    std::string signUp(const RecordedRequest& request) {
        const std::vector<std::string> fields = data(request);
        email_ = fields.at(0);
        password_ = fields.at(1);
        name_ = fields.at(2);
        token_ = "tok-ann-1";
        return R"({"resp_code":1,"resp_det":[)" + std::to_string(kAnn) + ",\"" + name_ + R"("],"uat":")" + token_ +
               "\"}";
    }

    std::string signIn(const RecordedRequest& request) {
        const std::vector<std::string> fields = data(request);
        // Refusing leaves token_ as it was, so a failed attempt changes nothing on the server.
        if (fields.at(0) != email_ || fields.at(1) != password_) {
            return R"({"resp_code":0,"resp_det":"Invalid email or password"})";
        }
        // A different token from the sign-up's, so the recorded requests show which of the two
        // answers the game is using: those after this point must carry tok-ann-2.
        token_ = "tok-ann-2";
        return R"({"resp_code":1,"resp_det":["ok",[)" + std::to_string(kAnn) + ",\"" + name_ +
               R"(","ann.png"]],"uat":")" + token_ + "\"}";
    }

    // Leaves token_ alone. The game also keeps its copy after logging out, which is why both
    // sign-in attempts in the expected list still carry tok-ann-1.
    std::string signOut(const RecordedRequest&) { return R"({"resp_code":1,"resp_det":"bye"})"; }

    // Sends two parallel lists built in one pass, so their rows stay in step: Bea gives
    // [201,"Bea"] in "prof" and [0,201,0,1,true] in "frds". Other friends would get 0 and false at
    // the end.
    std::string friendsList(const RecordedRequest& request) {
        if (!signedIn(request)) return refused();
        std::string prof, frds;
        for (int id : friends_) {
            const bool online = id == 201;
            // The comma goes before each row except the first, so the array never ends in one. An
            // empty set gives [].
            prof += std::string(prof.empty() ? "" : ",") + "[" + std::to_string(id) + ",\"" + others_.at(id) + "\"]";
            frds += std::string(frds.empty() ? "" : ",") + "[0," + std::to_string(id) + ",0," + (online ? "1" : "0") +
                    "," + (online ? "true" : "false") + "]";
        }
        return R"({"resp_code":1,"resp_det":{"prof":[)" + prof + R"(],"frds":[)" + frds + "]}}";
    }

    // The order of the tests decides for an id held in several sets: someone who asked and was
    // then invited too reads "INV", not "ACC". Gus (202) starts as "ADD" and turns to "INV" once
    // update() has taken his "S".
    std::string relation(int id) const {
        if (friends_.count(id)) return "FRD";
        if (invited_.count(id)) return "INV";
        if (askedBy_.count(id)) return "ACC";
        return "ADD";
    }

    // The search term is not looked at: all five come back in id order, each with its current
    // relation as the last of eleven fields, such as [202,"Gus",0,0,0,0,0,0,0,0,"ADD"]. Leaving
    // people out of the results is therefore up to the game.
    std::string search(const RecordedRequest& request) {
        if (!signedIn(request)) return refused();
        std::string users;
        for (const auto& [id, name] : others_) {
            users += std::string(users.empty() ? "" : ",") + "[" + std::to_string(id) + ",\"" + name +
                     R"(",0,0,0,0,0,0,0,0,")" + relation(id) + "\"]";
        }
        return R"({"resp_code":1,"resp_det":[)" + users + "]}";
    }

    std::string update(const RecordedRequest& request) {
        if (!signedIn(request)) return refused();
        const std::vector<std::string> fields = data(request);
        const int id = std::stoi(fields.at(0));
        if (fields.at(1) == "S") invited_.insert(id);
        // erase() returns 0 when that id has not asked, so an "A" makes a friend only out of a
        // waiting request, and repeating it does nothing.
        if (fields.at(1) == "A" && askedBy_.erase(id)) friends_.insert(id);
        if (fields.at(1) == "R") askedBy_.erase(id);
        return R"({"resp_code":1,"resp_det":"done"})";
    }

    // Lists who still waits, so it shrinks as update() accepts or rejects: after Cy (203) is
    // accepted only [204,"Eve"] is left, and after Eve an empty "prof".
    std::string pending(const RecordedRequest& request) {
        if (!signedIn(request)) return refused();
        std::string prof;
        for (int id : askedBy_) {
            prof += std::string(prof.empty() ? "" : ",") + "[" + std::to_string(id) + ",\"" + others_.at(id) + "\"]";
        }
        return R"({"resp_code":1,"resp_det":{"prof":[)" + prof + "]}}";
    }

    // The test finds the 12 again as the zombieRank setting.
    std::string rank(const RecordedRequest& request) {
        return signedIn(request) ? R"({"resp_code":1,"resp_det":{"100":[12,"Ann",300,900,4,20]}})" : refused();
    }
    std::string achievements(const RecordedRequest& request) {
        return signedIn(request) ? R"({"resp_code":1,"resp_det":[0,["1","2"]]})" : refused();
    }
    std::string gameData(const RecordedRequest& request) {
        return signedIn(request) ? R"({"resp_code":1,"resp_det":[[3,0,1,250,12,4]]})" : refused();
    }
    std::string score(const RecordedRequest& request) {
        return signedIn(request) ? R"({"resp_code":1,"resp_det":[900,300,20,4]})" : refused();
    }
    std::string kills(const RecordedRequest& request) {
        return signedIn(request) ? R"({"resp_code":1,"resp_det":[1,2,3,4,5,6]})" : refused();
    }

    testsupport::LoopbackServer& server_;
    std::mutex mutex_;
    std::map<int, std::string> others_;
    std::set<int> friends_, askedBy_, invited_;
    std::string email_, password_, name_, token_;
};

// ---- reading the dumps ------------------------------------------------------------------

Dictionary* section(Dictionary* dump, const char* name) {
    // Null for a null dump. setting() and shownTexts() use the result without a check, so the
    // section they name must exist.
    return dump ? engine::dynamicCast<Dictionary>(dump->objectForKey(name)) : nullptr;
}

std::string setting(Dictionary* dump, const char* key) {
    return section(dump, "settings")->valueForKey(key)->getString();
}

// The texts of the labels a player sees (visible with all their ancestors), in tree order.
void shownTexts(Dictionary* node, Lines& texts) {
    auto* visible = engine::dynamicCast<engine::Boolean>(node->objectForKey("visible"));
    // Returning before the children are visited is what hides everything below an invisible node.
    // A node with no Boolean "visible" counts as shown.
    if (visible && !visible->getValue()) return;
    if (node->valueForKey("class")->getString() == "Label") texts.push_back(node->valueForKey("text")->getString());
    auto* children = engine::dynamicCast<Array>(node->objectForKey("children"));
    if (!children) return;
    for (engine::Ref* child : *children) shownTexts(engine::dynamicCast<Dictionary>(child), texts);
}

Lines shown(Dictionary* dump) {
    Lines texts;
    shownTexts(section(dump, "scene"), texts);
    return texts;
}

bool shows(Dictionary* dump, const std::string& text) { return testsupport::contains(shown(dump), text); }

// The paths of the requests the game sent, from the dump's own record.
Lines sent(Dictionary* dump) {
    Lines paths;
    auto* http = engine::dynamicCast<Array>(dump->objectForKey("http"));
    if (!http) return paths;
    for (engine::Ref* entry : *http) {
        paths.push_back(engine::dynamicCast<Dictionary>(entry)->valueForKey("tag")->getString());
    }
    return paths;
}

// "path body uat" of each request the server received, in order, but for the profile refresh.
Lines exchanges(const testsupport::LoopbackServer& server) {
    Lines lines;
    for (const RecordedRequest& request : server.requests()) {
        const std::string path =
            request.target.substr(0, kApi.size()) == kApi ? request.target.substr(kApi.size()) : request.target;
        // Drops all five profile routes, so their number and order are not checked.
        if (path.rfind("user/getUser", 0) == 0) continue;
        // Added only when the header is present, so the expected sign-up line also proves that no
        // token was sent with it.
        const std::string token = request.hasHeader("uat") ? " uat=" + request.header("uat") : "";
        lines.push_back(path + " " + request.body + token);
    }
    return lines;
}

TEST(AccountScenarioTest, APlayerSignsUpSignsInFindsFriendsAndAnswersARequest) {
    testsupport::LoopbackServer server;
    GameServer game(server);
    testsupport::TempDir dir("accounts");
    // The whole script plays before anything is checked; each stage is then read from the dumps it
    // printed. Seed and clock are fixed to make the run repeatable.
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--headless", "--seed", "3", "--clock", "2024-05-01 18:00:00", "--server",
                                      server.url(""), "--pictures", server.url("/pictures"), "--data", dir.path(),
                                      "--script", std::string(HARROWDALE_SOURCE_DIR) + "/scripts/accounts.script"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<RefPtr<Dictionary>> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // A dump must fit on one output line that starts with a brace; other output is passed
        // over.
        if (line.rfind("{", 0) == 0) dumps.emplace_back(engine::JsonConverter::dictionaryFromJson(line));
    }
    // Must stop the test on failure, because dumps are picked by index up to 8 below.
    ASSERT_EQ(dumps.size(), 9u);

    // What reached the server, and in what order.
    EXPECT_EQ(
        exchanges(server),
        (Lines{
            R"(user/signup {"data":["ann@example.com","hunter22","Ann","pushNotPermitted","IOS","pushNotPermitted"]})",
            R"(user/signout {"data":["pushNotPermitted","IOS","pushNotPermitted"]} uat=tok-ann-1)",
            R"(user/signin {"data":["ann@example.com","hunter2","pushNotPermitted","IOS","pushNotPermitted"]} uat=tok-ann-1)",
            R"(user/signin {"data":["ann@example.com","hunter22","pushNotPermitted","IOS","pushNotPermitted"]} uat=tok-ann-1)",
            "/pictures/ann.png ",
            R"(friends/list_ {"data":[0,500]} uat=tok-ann-2)",
            R"(search/usersByDispName {"data":[200,"a"]} uat=tok-ann-2)",
            R"(friends/update {"data":[202,"S"]} uat=tok-ann-2)",
            R"(friends/update {"data":[203,"A"]} uat=tok-ann-2)",
            R"(friends/pending {"data":[""]} uat=tok-ann-2)",
            R"(friends/pending {"data":[""]} uat=tok-ann-2)",
            R"(friends/update {"data":[204,"A"]} uat=tok-ann-2)",
            R"(friends/pending {"data":[""]} uat=tok-ann-2)",
        }));

    // 0: signed up; the menu says so and names the player.
    Dictionary* signedUp = dumps[0].get();
    EXPECT_EQ(setting(signedUp, "loggedIN"), "1");
    EXPECT_EQ(setting(signedUp, "name"), "Ann");
    EXPECT_EQ(setting(signedUp, "uid"), "100");
    EXPECT_EQ(setting(signedUp, "uat"), "***") << "the dump masks the token";
    EXPECT_EQ(setting(signedUp, "zombieRank"), "12") << "the profile came down";
    // The server's ["1","2"] turns into one key per achievement, each with the value "1".
    EXPECT_EQ(setting(signedUp, "userAcheivementsOnline"), R"({"DATA":"TEST","1":"1","2":"1"})");
    EXPECT_TRUE(shows(signedUp, "New user created successfully"));
    EXPECT_TRUE(shows(signedUp, "Ann"));
    EXPECT_FALSE(shows(signedUp, "Register")) << "the popup closed";

    // 1: logged out.
    Dictionary* loggedOut = dumps[1].get();
    // Settings are compared as text, and the cleared flag reads as empty, not "0".
    EXPECT_EQ(setting(loggedOut, "loggedIN"), "");
    EXPECT_EQ(setting(loggedOut, "name"), "Ann") << "only the login flag goes";
    EXPECT_TRUE(shows(loggedOut, "Guest"));
    EXPECT_FALSE(shows(loggedOut, "Logout"));

    // 2: the wrong password: the form stays under the server's message.
    Dictionary* refused = dumps[2].get();
    EXPECT_EQ(setting(refused, "loggedIN"), "");
    EXPECT_TRUE(shows(refused, "Invalid email or password"));
    EXPECT_TRUE(shows(refused, "User Registration"));
    EXPECT_TRUE(shows(refused, "Sign In"));

    // 3: signed in; the picture came.
    Dictionary* signedIn = dumps[3].get();
    EXPECT_EQ(setting(signedIn, "loggedIN"), "1");
    EXPECT_TRUE(shows(signedIn, "Ann"));
    EXPECT_FALSE(shows(signedIn, "Sign In"));
    EXPECT_TRUE(testsupport::contains(sent(signedIn), "imagDownload"));

    // 4: the friends list: Bea.
    Dictionary* friendsPage = dumps[4].get();
    EXPECT_TRUE(shows(friendsPage, "Bea"));
    EXPECT_TRUE(shows(friendsPage, "Search Friends"));
    EXPECT_FALSE(shows(friendsPage, "No Friends\nSearch Now"));

    // 5: the search: strangers to invite, requests to accept; friends and the invited hidden.
    const Lines results = shown(dumps[5].get());
    for (const char* name : {"Gus", "Cy", "Eve"}) EXPECT_TRUE(testsupport::contains(results, name)) << name;
    // Dan is in the server's reply as "INV", so his absence here is the game's own filtering.
    EXPECT_FALSE(testsupport::contains(results, "Dan"));
    EXPECT_TRUE(testsupport::contains(results, "Invite"));
    EXPECT_TRUE(testsupport::contains(results, "Accept"));

    // 6: the invitation went.
    EXPECT_TRUE(shows(dumps[6].get(), "Friend Request Sent."));
    EXPECT_TRUE(shows(dumps[6].get(), "Alert"));

    // 7: the menu again: Eve's request waits.
    Dictionary* requests = dumps[7].get();
    EXPECT_TRUE(shows(requests, "Eve sent you a friend request."));
    EXPECT_FALSE(shows(requests, "Cy sent you a friend request.")) << "accepted from the search";
    // Two had asked, 203 and 204; accepting Cy from the search leaves one.
    EXPECT_TRUE(shows(requests, "1")) << "the badge's count";

    // 8: answered; the badge went.
    Dictionary* answered = dumps[8].get();
    EXPECT_TRUE(shows(answered, "Friend Request Sent."));
    // Accepting Eve empties the server's list, and the pending request sent afterwards brings the
    // count to 0.
    EXPECT_EQ(section(answered, "globals")->valueForKey("pendingNotifcations")->intValue(), 0);

    // No dump holds the password.
    for (const RefPtr<Dictionary>& dump : dumps) {
        // Each dump is turned back into text whole, so the password would be found at any depth
        // and not only among the settings.
        EXPECT_EQ(engine::JsonConverter::jsonFromObject(dump.get()).find("hunter22"), std::string::npos);
    }
}

}  // namespace
