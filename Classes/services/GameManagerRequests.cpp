#include "Classes/services/GameManager.h"

#include <string>

#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"

namespace {

const char* const kApiFolder = "/harrowdale/index.php/";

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

void GameManager::callWebApi(const char* path, POSTTYPES type, engine::Dictionary* body, engine::String* header) {
    const std::string apiPath = path ? path : "";
    const std::string url = serverBaseAddress() + kApiFolder + apiPath;
    // The header and the body stay out of the log: they carry the access token and,
    // on signing in or up, the password.
    engine::log("<<<<<<<<<<<<<<< API CALL >>>>>>>>>>>>>>>>>>\nURL:   %s\nAPI TYPE:   %s", url.c_str(), apiPath.c_str());

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(requestType(type));
    request->setTag(apiPath);
    if (body) request->setRequestData(engine::JsonConverter::jsonFromObject(body));
    if (header) request->setHeaders({header->getString()});
    RequestLog::shared().record(*request);
}

engine::String* GameManager::getAccessTokenHeader() {
    return engine::String::createWithFormat("uat: %s", getAccessToken()->getCString());
}
