/*
 * Sends the API calls over HTTP and turns their answers into notifications. callWebApi tags each
 * request with its API path, and httpResponseCallBack posts the parsed reply under that same tag,
 * so the path is what ties a call to the handlers of its answer. An answer that failed or could
 * not be parsed is posted as well, with failureReply() as its content; only a null response ends
 * without a notification.
 */
#include "Classes/services/GameManager.h"

#include <string>

#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "Classes/services/ServerReply.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"

namespace {

const char* const kApiFolder = "/harrowdale/index.php/";

// kUnknownMethod leaves the switch and, like a value outside the enum, ends as Type::Unknown.
engine::HttpRequest::Type requestType(GameManager::POSTTYPES type) {
    switch (type) {
        case GameManager::kPost:
            return engine::HttpRequest::Type::Post;
        case GameManager::kGet:
            return engine::HttpRequest::Type::Get;
        case GameManager::kUnknownMethod:
            break;
    }
    return engine::HttpRequest::Type::Unknown;
}

}  // namespace

// A null path counts as an empty one; a null body or header is left off the request.
void GameManager::callWebApi(const char* path, POSTTYPES type, engine::Dictionary* body, engine::String* header) {
    const std::string apiPath = path ? path : "";
    const std::string url = serverBaseAddress() + kApiFolder + apiPath;
    // The header and the body stay out of the log: they carry the access token and,
    // on signing in or up, the password.
    engine::log("<<<<<<<<<<<<<<< API CALL >>>>>>>>>>>>>>>>>>\nURL:   %s\nAPI TYPE:   %s", url.c_str(), apiPath.c_str());

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(requestType(type));
    request->setResponseCallback(this, &GameManager::httpResponseCallBack);
    request->setTag(apiPath);
    request->setMaxResponseSize(kServerReplyMaxBytes);
    if (body) request->setRequestData(engine::JsonConverter::jsonFromObject(body));
    if (header) request->setHeaders({header->getString()});
    RequestLog::shared().record(*request);
    // Called before send, so that whatever it notes is in place when the answer comes in.
    noteUploadSent(apiPath, body, request);
    engine::HttpClient::getInstance()->send(request);
}

engine::String* GameManager::getAccessTokenHeader() {
    return engine::String::createWithFormat("uat: %s", getAccessToken()->getCString());
}

void GameManager::httpResponseCallBack(engine::HttpClient*, engine::HttpResponse* response) {
    engine::log("<<<<<<<<<<<<<<<<< API RESPONSE >>>>>>>>>>>>>>>>>>");
    if (!response) {
        engine::log("SOME ERROR");
        return;
    }
    engine::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) engine::log("API response for \" %s \" ", tag.c_str());
    engine::log("response code: %d", static_cast<int>(response->getResponseCode()));

    // The body is never logged: a sign-in reply carries the access token.
    engine::Dictionary* reply = nullptr;
    if (response->isSucceed()) {
        reply = engine::JsonConverter::dictionaryFromJson(response->getResponseData());
    } else {
        engine::log("Response Failed because : %s", response->getErrorBuffer().c_str());
    }
    // Reached after a failed transfer and after a body that gave no dictionary, so observers get a
    // reply object in both cases.
    if (!reply) reply = failureReply();

    // The upload handlers ask which request they answer.
    engine::Ref* const outer = answeredRequest;
    answeredRequest = request;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(tag, reply);
    // Put back rather than cleared: should a handler cause another response to be handled before
    // it returns, the outer one still finds its own request here.
    answeredRequest = outer;
}
