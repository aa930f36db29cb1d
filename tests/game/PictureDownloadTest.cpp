/*
 * Drives GameManager::downloadImage against a loopback server and checks what is left on disk, in
 * the texture cache and in the logs. A test scripts the reply with serve(), starts the download,
 * and lets answerAll() carry the request through before it looks at results. The fixture redirects
 * two process-wide settings, the writable folder and the picture store's address, and puts both
 * back afterwards. A good picture is stored as JPEG under one fixed name and drops the cached
 * texture; a bad one must leave file and texture as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/services/GameManager.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Image.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LoopbackFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using Lines = std::vector<std::string>;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::FileUtils* files() { return engine::FileUtils::sharedFileUtils(); }
engine::HttpClient* client() { return engine::HttpClient::getInstance(); }

// A missing asset is reported with EXPECT, because GoogleTest's ASSERT macros return without a
// value and cannot be used in a function that returns a string.
std::string assetBytes(const std::string& name) {
    bool ok = false;
    std::string bytes = files()->getFileData(files()->fullPathForFilename(name), &ok);
    EXPECT_TRUE(ok) << name;
    return bytes;
}

// A w x h picture of one colour, as JPEG bytes.
std::string jpegBytes(int w, int h, const std::string& scratchPath) {
    // Four bytes per pixel, each 200; the cast makes the product a size_t before it can overflow
    // an int. A 40 x 30 picture takes 4800 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 200);
    engine::RefPtr<engine::Image> image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), w, h));
    EXPECT_TRUE(image->saveToJpeg(scratchPath));
    std::string bytes = files()->getFileData(scratchPath);
    // The scratch file goes once its bytes are read. Callers also place it beside the pictures
    // folder, not in it, so it cannot show up in filesInFolder().
    files()->removeFile(scratchPath);
    return bytes;
}

// The writable folder is a fresh one of the test's own; the picture store is a
// loopback server that serves "/users/<name>".
class PictureDownloadTest : public testsupport::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // The old path is saved before it is replaced, as TearDown needs it; the store address
        // below follows the same order.
        savedWritable_ = files()->getWritablePath();
        files()->setWritablePath(folder() + "/pictures");
        // Built from the path as FileUtils returns it, so it matches what the game forms from the
        // same call. The name is appended without a separator, which relies on the returned path
        // ending in one.
        picturePath_ = files()->getWritablePath() + "userImage.jpg";
        // The cache is shared by the whole process and keyed by path, so textures of earlier tests
        // have to go before a test asks about its own.
        engine::TextureCache::shared().removeAllTextures();
        savedStore_ = pictureStoreBaseAddress();
        setPictureStoreBaseAddress(server_->url("/users"));
        // Makes sure the shared manager exists before the log is emptied, so lines from its
        // creation do not count as lines of a download.
        manager();
        log_.take();  // the set-up's own lines
    }

    // The address, cache and path are restored while the base fixture is still up, and its own
    // tear-down comes last.
    void TearDown() override {
        setPictureStoreBaseAddress(savedStore_);
        engine::TextureCache::shared().removeAllTextures();
        files()->setWritablePath(savedWritable_);
        LoopbackFixture::TearDown();
    }

    // The name goes into the path as it stands, without percent-encoding, so it has to be one that
    // needs none, such as "ann.png".
    void serve(const std::string& name, int status, const std::string& body) {
        server_->reply("/users/" + name, testsupport::scriptedReply(status, body));
    }

    std::string saved() const { return files()->getFileData(picturePath_); }

    // The names of the files in the writable folder.
    Lines filesInFolder() const {
        Lines names;
        for (const auto& entry : std::filesystem::directory_iterator(files()->getWritablePath())) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator promises no order. That does no harm here, since callers compare
        // with a list of one name, which also catches a temporary file left behind.
        return names;
    }

    std::string savedWritable_;
    std::string savedStore_;
    std::string picturePath_;
};

// The cases run one after another in the same folder, so each overwrites the picture before it.
// Their sizes differ (64 x 64, 40 x 30, 200 x 80), so a file left from the previous case fails the
// size checks.
TEST_F(PictureDownloadTest, SavesAnyPictureAsTheUsersJpeg) {
    const struct {
        const char* name;
        std::string bytes;
        int width, height;
    } cases[] = {
        {"ann.png", assetBytes("test_sprite.png"), 64, 64},
        {"bob.jpg", jpegBytes(40, 30, folder() + "/scratch.jpg"), 40, 30},
        {"carl", assetBytes("test_button.png"), 200, 80},  // no extension to go by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.name, 200, c.bytes);
        manager()->downloadImage(c.name);
        ASSERT_TRUE(answerAll());

        const std::string jpeg = saved();
        // The three bytes FF D8 FF open every JPEG file, so a PNG stored unchanged under the .jpg
        // name fails here.
        ASSERT_GE(jpeg.size(), 3u);
        EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
        engine::RefPtr<engine::Image> picture = engine::Image::createWithImageData(jpeg);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getSourceFormat(), engine::Image::Format::Jpeg);
        EXPECT_EQ(picture->getWidth(), c.width);
        EXPECT_EQ(picture->getHeight(), c.height);
        // JPEG carries no alpha channel, so none may come back even when the source was a PNG.
        EXPECT_FALSE(picture->hasAlpha());
        EXPECT_EQ(filesInFolder(), Lines{"userImage.jpg"});
    }
}

// Two of the bad replies carry a whole PNG at their start: the 404 must be refused for its status
// alone, and the oversized one, the PNG plus kPictureMaxBytes zero bytes, for its length alone.
// The first three cases arrive with status 200 and can fail only when the body is decoded.
TEST_F(PictureDownloadTest, AFailedOrUndecodablePictureLeavesTheOldFileWhole) {
    const std::string png = assetBytes("test_sprite.png");
    const struct {
        const char* name;
        int status;
        std::string body;
        std::string failure;  // why the request failed, as logged; "" when it did not
    } cases[] = {
        {"garbage with status 200", 200, "<html><body>Not a picture</body></html>", ""},
        {"an empty body", 200, "", ""},
        {"a truncated PNG", 200, png.substr(0, png.size() / 2), ""},
        {"a picture with status 404", 404, png, "HTTP status 404"},
        {"status 500", 500, "", "HTTP status 500"},
        {"a picture longer than a picture may be", 200, png + std::string(kPictureMaxBytes, '\0'),
         "the reply is larger than " + std::to_string(kPictureMaxBytes) + " bytes"},
    };
    // An 8 x 8 picture stands on disk and in the cache before the first case, and every case has
    // to leave both untouched.
    const std::string old = jpegBytes(8, 8, folder() + "/scratch.jpg");
    ASSERT_TRUE(files()->writeFileAtomically(picturePath_, old));
    engine::TextureCache::shared().addImage(picturePath_);
    ASSERT_NE(engine::TextureCache::shared().textureForKey(picturePath_), nullptr);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve("ann.png", c.status, c.body);
        manager()->downloadImage("ann.png");
        // Drops the line with the URL, written when the request starts, so that lines holds just
        // what the reply adds.
        log_.take();
        ASSERT_TRUE(answerAll());

        EXPECT_EQ(saved(), old);
        EXPECT_EQ(filesInFolder(), Lines{"userImage.jpg"});
        // The file has not changed, so its cached texture still fits and must not be thrown out.
        EXPECT_NE(engine::TextureCache::shared().textureForKey(picturePath_), nullptr);
        const Lines lines = log_.take();
        // A request that succeeded logs two lines even if its body is no picture; one that failed
        // adds the reason. The truncated PNG gives 2 lines, the 404 gives 3.
        ASSERT_EQ(lines.size(), c.failure.empty() ? 2u : 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0], "API response for \" imagDownload \" ");
        EXPECT_EQ(lines[1], "response code: " + std::to_string(c.status));
        if (!c.failure.empty()) {
            EXPECT_EQ(lines[2], "Response Failed because : " + c.failure);
        }
    }
}

TEST_F(PictureDownloadTest, ARefusedConnectionLeavesNoFile) {
    setPictureStoreBaseAddress("http://127.0.0.1:" + std::to_string(LoopbackServer::refusingPort()) + "/users");
    manager()->downloadImage("ann.png");
    ASSERT_TRUE(answerAll());

    EXPECT_FALSE(files()->isFileExist(picturePath_));
    const Lines lines = log_.take();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 tests for a prefix. The reason behind it is left open, as the wording
    // of a refused connection is not fixed here.
    EXPECT_EQ(lines.back().rfind("Response Failed because : ", 0), 0u) << lines.back();
}

// The next screen that shows the picture must read the new file, not the cached one.
TEST_F(PictureDownloadTest, TheNewPictureReplacesTheCachedTexture) {
    ASSERT_TRUE(files()->writeFileAtomically(picturePath_, jpegBytes(8, 8, folder() + "/scratch.jpg")));
    // Loading the 8-pixel picture puts it in the cache under its path. The pointer is not used
    // after the download, which may free the texture.
    engine::Texture2D* old = engine::TextureCache::shared().addImage(picturePath_);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->getPixelsWide(), 8u);

    serve("ann.png", 200, assetBytes("test_sprite.png"));
    manager()->downloadImage("ann.png");
    ASSERT_TRUE(answerAll());

    // The entry must be gone, not merely outdated: addImage on a cached key hands back the cached
    // texture, so the 64-pixel picture appears only after a fresh load.
    EXPECT_EQ(engine::TextureCache::shared().textureForKey(picturePath_), nullptr);
    engine::Texture2D* fresh = engine::TextureCache::shared().addImage(picturePath_);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPixelsWide(), 64u);
}

TEST_F(PictureDownloadTest, SendsAPlainGetAndLogsOnlyTheUrlAndTheReply) {
    // A session value is stored on purpose, so the check for a missing "uat" header below has
    // something to miss.
    engine::UserDefault::sharedUserDefault()->setStringForKey("uat", "tok-1");
    std::vector<std::string> posted;
    // The listener records every notification posted during the download; none is expected. It
    // holds a reference to the local posted, so it has to be removed before the test returns.
    engine::NotificationCenter::sharedNotificationCenter()->setPostListener(
        [&](const std::string& name, engine::Ref*) { posted.push_back(name); });
    serve("ann.png", 200, assetBytes("test_sprite.png"));

    manager()->downloadImage("ann.png");
    ASSERT_TRUE(answerAll());
    engine::NotificationCenter::sharedNotificationCenter()->setPostListener(nullptr);

    const std::vector<RecordedRequest> requests = server_->requests();
    // Stops the test here if nothing arrived, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/users/ann.png");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_FALSE(requests[0].hasHeader("uat"));
    EXPECT_TRUE(posted.empty()) << ::testing::PrintToString(posted);
    EXPECT_EQ(log_.take(), (Lines{"URL : " + server_->url("/users/ann.png"), "API response for \" imagDownload \" ",
                                  "response code: 200"}));
    const std::vector<RequestLog::Entry> recorded = RequestLog::shared().takeEntries();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].tag, "imagDownload");
}

// Letters, digits and - _ . ~ pass through unchanged. Slash, ? and # are encoded, so a name can
// neither add a path level nor start a query or fragment. The two UTF-8 bytes of a non-ASCII
// letter become two escapes, and a name that is nothing but ".." has its dots encoded too.
TEST_F(PictureDownloadTest, TheNameGoesIntoTheUrlAsOneEncodedSegment) {
    const struct {
        const char* name;
        const char* target;
    } cases[] = {
        {"ann_01-b.png~", "/users/ann_01-b.png~"},
        {"my pic.png", "/users/my%20pic.png"},
        {"../a/b?c#d.png", "/users/..%2Fa%2Fb%3Fc%23d.png"},
        {"100%.png", "/users/100%25.png"},
        {"\xC3\xBC.jpg", "/users/%C3%BC.jpg"},
        {"..", "/users/%2E%2E"},
    };
    // All six are started before any is answered, and no reply is scripted because only the
    // targets matter. Comparing by index relies on the server seeing them in the order of the
    // calls.
    for (const auto& c : cases) manager()->downloadImage(c.name);
    ASSERT_TRUE(answerAll());

    const std::vector<RecordedRequest> requests = server_->requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].target, cases[i].target) << cases[i].name;
}

// Checked without answerAll(): no request may be queued, recorded or logged in the first place.
TEST_F(PictureDownloadTest, AnEmptyNameFetchesNothing) {
    manager()->downloadImage("");
    EXPECT_EQ(client()->pendingCount(), 0u);
    EXPECT_TRUE(RequestLog::shared().entries().empty());
    EXPECT_TRUE(log_.take().empty());
}

}  // namespace
