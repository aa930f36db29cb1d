#include "tools/runner/RequestSections.h"

#include <string>

#include "Classes/services/RequestLog.h"
#include "engine/base/Values.h"
#include "tools/runner/Runner.h"

namespace runner {

namespace {

engine::Dictionary* describeRequest(const RequestLog::Entry& entry) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->setObject(engine::String::create(entry.method), "method");
    request->setObject(engine::String::create(entry.url), "url");
    request->setObject(engine::String::create(entry.tag), "tag");
    engine::Array* headers = engine::Array::create();
    for (const std::string& name : entry.headerNames) headers->addObject(engine::String::create(name));
    request->setObject(headers, "headers");
    request->setObject(engine::String::create(entry.body), "body");
    return request;
}

engine::Ref* httpSection() {
    engine::Array* requests = engine::Array::create();
    for (const RequestLog::Entry& entry : RequestLog::shared().takeEntries()) {
        requests->addObject(describeRequest(entry));
    }
    return requests;
}

}  // namespace

void addRequestSections(Runner& runner) {
    RequestLog::shared().clear();
    runner.addDumpSection("http", httpSection);
}

}  // namespace runner
