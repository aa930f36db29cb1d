#include "Classes/services/GameManager.h"

#include <string>

#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"

namespace {

// Not a notification name: nothing is posted for the picture.
const char* const kPictureTag = "imagDownload";
const char* const kPictureFile = "userImage.jpg";

// `text` as one path segment: every byte but the unreserved characters of a URL
// (letters, digits, "-", ".", "_", "~") as %XX. The dots of "." and ".." are encoded
// too, since as they stand they would step within the path.
std::string percentEncodedSegment(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    const bool dotSegment = text == "." || text == "..";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || (byte == '.' && !dotSegment) ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

void GameManager::downloadImage(const std::string& name) {
    if (name.empty()) return;
    const std::string url = pictureStoreBaseAddress() + "/" + percentEncodedSegment(name);
    engine::log("URL : %s", url.c_str());

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setResponseCallback(this, &GameManager::imageRecieved);
    request->setTag(kPictureTag);
    request->setMaxResponseSize(kPictureMaxBytes);
    RequestLog::shared().record(*request);
    engine::HttpClient::getInstance()->send(request);
}

void GameManager::imageRecieved(engine::HttpClient*, engine::HttpResponse* response) {
    const std::string path = engine::FileUtils::sharedFileUtils()->getWritablePath() + kPictureFile;
    if (!response) {
        engine::log("SOME ERROR");
        return;
    }
    const engine::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) engine::log("API response for \" %s \" ", tag.c_str());
    engine::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("Response Failed because : %s", response->getErrorBuffer().c_str());
        return;
    }

    // The format is told by the data, not by the name; a body that is no picture, or
    // a file that cannot be written, leaves the old picture whole.
    const engine::RefPtr<engine::Image> picture = engine::Image::createWithImageData(response->getResponseData());
    if (!picture || !picture->saveToJpeg(path)) return;
    // The next screen that shows the picture reads the new file.
    engine::TextureCache::shared().removeTextureForKey(path);
}
