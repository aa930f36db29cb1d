/*
 * Masks secrets in a dump in place, in two passes over its nested dictionaries and arrays. The
 * first gathers the values stored under secret keys, the second masks those values and also their
 * copies inside other strings.
 */
#include "tools/runner/DumpSecrets.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "Classes/services/RequestLog.h"
#include "engine/base/Values.h"

namespace runner {

namespace {

using Tokens = std::set<std::string>;

// Ignores case. "uat" must be the whole key, while "password" may be a part of it, as in
// "oldPassword". The cast to unsigned char is needed because tolower is undefined for negative
// values.
bool isSecretKey(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key == "uat" || key.find("password") != std::string::npos;
}

const engine::String* secretText(const std::string& key, engine::Ref* value) {
    const auto* text = engine::dynamicCast<engine::String>(value);
    // Empty strings are left out: as a token, an empty string would match at every position in
    // maskedText.
    return text && !text->getString().empty() && isSecretKey(key) ? text : nullptr;
}

void collectTokens(engine::Ref* node, Tokens& tokens) {
    if (auto* dict = engine::dynamicCast<engine::Dictionary>(node)) {
        for (const std::string& key : dict->allKeys()) {
            engine::Ref* value = dict->objectForKey(key);
            if (const engine::String* secret = secretText(key, value)) {
                tokens.insert(secret->getString());
            } else {
                // A secret key may hold a dictionary or an array instead of text; its contents are
                // then searched by their own keys.
                collectTokens(value, tokens);
            }
        }
    } else if (auto* array = engine::dynamicCast<engine::Array>(node)) {
        for (engine::Ref* element : *array) collectTokens(element, tokens);
    }
}

// The text with every token in it masked; null when it holds none.
engine::String* maskedText(engine::Ref* value, const Tokens& tokens) {
    const auto* text = engine::dynamicCast<engine::String>(value);
    if (!text) return nullptr;
    std::string masked = text->getString();
    bool changed = false;
    for (const std::string& token : tokens) {
        for (std::size_t at = masked.find(token); at != std::string::npos; at = masked.find(token, at)) {
            masked.replace(at, token.size(), RequestLog::kMask);
            // Continues after the inserted mask. Searching it again could loop forever if a token
            // occurred in the mask itself.
            at += std::char_traits<char>::length(RequestLog::kMask);
            changed = true;
        }
    }
    return changed ? engine::String::create(masked) : nullptr;
}

void mask(engine::Ref* node, const Tokens& tokens) {
    if (auto* dict = engine::dynamicCast<engine::Dictionary>(node)) {
        for (const std::string& key : dict->allKeys()) {
            engine::Ref* value = dict->objectForKey(key);
            if (secretText(key, value)) {
                dict->setObject(engine::String::create(RequestLog::kMask), key);
            } else if (engine::String* masked = maskedText(value, tokens)) {
                dict->setObject(masked, key);
            } else {
                mask(value, tokens);
            }
        }
    } else if (auto* array = engine::dynamicCast<engine::Array>(node)) {
        for (std::size_t i = 0; i < array->count(); ++i) {
            engine::Ref* element = array->objectAtIndex(i);
            if (engine::String* masked = maskedText(element, tokens)) {
                // Inserting first and then removing keeps count and order: for i = 2 the old
                // element moves to 3 and is removed there.
                array->insertObject(masked, i);
                array->removeObjectAtIndex(i + 1);
            } else {
                mask(element, tokens);
            }
        }
    }
}

}  // namespace

void maskSecrets(engine::Dictionary* dump) {
    Tokens tokens;
    // Collecting has to finish before masking starts: a copy may come earlier in the dump than the
    // key that marks it as secret, and masking overwrites the values to look for.
    collectTokens(dump, tokens);
    mask(dump, tokens);
}

}  // namespace runner
