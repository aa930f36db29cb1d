/*
 * Keeps a bounded queue of sent requests in a form fit to be dumped. record passes each request
 * through masked, which collects header names, picks up the access token on the way, then parses
 * the body into a tree, masks it there and turns it back into text. Masking happens before an
 * entry is stored, so the queue holds no unmasked copy.
 */
#include "Classes/services/RequestLog.h"

#include <cctype>
#include <iterator>

#include "engine/base/Values.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/JsonConverter.h"

namespace {

struct PasswordField {
    const char* path;
    // Counted from 0: index 1 is the second element of the array.
    std::size_t index;  // in the body's "data" array
};

const PasswordField kPasswordFields[] = {
    {"user/signin", 1},
    {"user/signup", 1},
};

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Header names are case-insensitive.
bool isAccessTokenHeader(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "uat";
}

// Inserting before removing keeps the length and the other positions: ["a", "b"] at index 1
// becomes ["a", "***", "b"], then ["a", "***"]. The index must be below the array's count.
void maskElement(engine::Array* array, std::size_t index) {
    array->insertObject(engine::String::create(RequestLog::kMask), index);
    array->removeObjectAtIndex(index + 1);
}

// Only a whole text counts as the token. An empty token matches nothing, or every empty text in
// the body would be masked.
bool isSecret(engine::Ref* value, const std::string& token) {
    const engine::String* text = engine::dynamicCast<engine::String>(value);
    return text && !token.empty() && text->getString() == token;
}

// Replaces, anywhere in the tree, each text equal to the token.
void maskToken(engine::Ref* node, const std::string& token) {
    if (token.empty()) return;
    if (engine::Dictionary* dictionary = engine::dynamicCast<engine::Dictionary>(node)) {
        for (const std::string& key : dictionary->allKeys()) {
            engine::Ref* value = dictionary->objectForKey(key);
            if (isSecret(value, token)) {
                dictionary->setObject(engine::String::create(RequestLog::kMask), key);
            } else {
                maskToken(value, token);
            }
        }
    } else if (engine::Array* array = engine::dynamicCast<engine::Array>(node)) {
        // maskElement leaves the count as it was, so the loop may go on by index after a
        // replacement.
        for (std::size_t i = 0; i < array->count(); ++i) {
            engine::Ref* element = array->objectAtIndex(i);
            if (isSecret(element, token)) {
                maskElement(array, i);
            } else {
                maskToken(element, token);
            }
        }
    }
}

void maskPassword(engine::Ref* body, const std::string& path) {
    engine::Dictionary* dictionary = engine::dynamicCast<engine::Dictionary>(body);
    engine::Array* data = dictionary ? engine::dynamicCast<engine::Array>(dictionary->objectForKey("data")) : nullptr;
    if (!data) return;
    for (const PasswordField& field : kPasswordFields) {
        // The path must match exactly, and a "data" array too short to hold the field is left
        // alone.
        if (path == field.path && field.index < data->count()) maskElement(data, field.index);
    }
}

const char* methodName(engine::HttpRequest::Type type) {
    switch (type) {
        case engine::HttpRequest::Type::Post:
            return "POST";
        case engine::HttpRequest::Type::Get:
            return "GET";
        case engine::HttpRequest::Type::Unknown:
            break;
    }
    return "UNKNOWN";
}

}  // namespace

RequestLog& RequestLog::shared() {
    // Created on first use and never deleted, so it stays usable while other statics are destroyed
    // at exit.
    static RequestLog* log = new RequestLog();
    return *log;
}

void RequestLog::record(const engine::HttpRequest& request) {
    // Dropping before adding keeps the size at kCapacity at most: the 1001st request pushes out
    // the first.
    if (entries_.size() >= kCapacity) entries_.pop_front();
    entries_.push_back(masked(request));
}

std::vector<RequestLog::Entry> RequestLog::takeEntries() {
    std::vector<Entry> taken(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    // The moved-from entries are still in the queue, with unspecified texts, so they have to be
    // cleared.
    entries_.clear();
    return taken;
}

RequestLog::Entry RequestLog::masked(const engine::HttpRequest& request) {
    Entry entry{methodName(request.getRequestType()), request.getUrl(), request.getTag(), {}, std::string()};

    std::string token;
    for (const std::string& line : request.getHeaders()) {
        const std::size_t colon = line.find(':');
        // Without a colon, find gives npos and the whole line is taken as the name. "uat: abc"
        // gives the name "uat" and the token "abc".
        const std::string name = trimmed(line.substr(0, colon));
        entry.headerNames.push_back(name);
        if (colon != std::string::npos && isAccessTokenHeader(name)) token = trimmed(line.substr(colon + 1));
    }

    const std::string& data = request.getRequestData();
    if (data.empty()) return entry;
    engine::Ref* body = engine::JsonConverter::objectFromJson(data);
    if (!body) {
        entry.body = kMask;
        return entry;
    }
    // The password is found by its position in "data", the token by its value, so the headers must
    // have been read by now.
    maskPassword(body, request.getTag());
    maskToken(body, token);
    entry.body = engine::JsonConverter::jsonFromObject(body);
    return entry;
}
