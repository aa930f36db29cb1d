#include "engine/services/JsonConverter.h"

#include <cjson/cJSON.h>

#include <memory>

#include "engine/base/Values.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

Ref* toObject(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        Dictionary* dict = Dictionary::create();
        for (const cJSON* child = item->child; child; child = child->next) {
            dict->setObject(toObject(child), child->string);
        }
        return dict;
    }
    if (cJSON_IsArray(item)) {
        Array* array = Array::create();
        for (const cJSON* child = item->child; child; child = child->next) array->addObject(toObject(child));
        return array;
    }
    if (cJSON_IsString(item)) return String::create(item->valuestring);
    if (cJSON_IsNumber(item)) return Number::create(item->valuedouble);
    if (cJSON_IsBool(item)) return Boolean::create(cJSON_IsTrue(item));
    return Null::create();
}

// Null when the tree is too deep to print.
cJSON* toJson(Ref* object, int depth) {
    if (depth > JsonConverter::kMaxDepth) return nullptr;
    if (auto* dict = dynamicCast<Dictionary>(object)) {
        cJSON* item = cJSON_CreateObject();
        for (const std::string& key : dict->allKeys()) {
            cJSON* child = toJson(dict->objectForKey(key), depth + 1);
            if (!child) {
                cJSON_Delete(item);
                return nullptr;
            }
            cJSON_AddItemToObject(item, key.c_str(), child);
        }
        return item;
    }
    if (auto* array = dynamicCast<Array>(object)) {
        cJSON* item = cJSON_CreateArray();
        for (Ref* element : *array) {
            cJSON* child = toJson(element, depth + 1);
            if (!child) {
                cJSON_Delete(item);
                return nullptr;
            }
            cJSON_AddItemToArray(item, child);
        }
        return item;
    }
    if (auto* text = dynamicCast<String>(object)) return cJSON_CreateString(text->getCString());
    if (auto* number = dynamicCast<Number>(object)) return cJSON_CreateRaw(number->jsonText().c_str());
    if (auto* boolean = dynamicCast<Boolean>(object)) return cJSON_CreateBool(boolean->getValue());
    return cJSON_CreateNull();
}

}  // namespace

Ref* JsonConverter::objectFromJson(const std::string& text) {
    const char* end = nullptr;
    JsonPtr root(cJSON_ParseWithOpts(text.c_str(), &end, true), &cJSON_Delete);
    // A NUL inside the text would end the parse early; such text is not JSON.
    if (!root || end != text.c_str() + text.size()) return nullptr;
    return toObject(root.get());
}

Dictionary* JsonConverter::dictionaryFromJson(const std::string& text) {
    return dynamicCast<Dictionary>(objectFromJson(text));
}

std::string JsonConverter::jsonFromObject(Ref* object) {
    JsonPtr root(toJson(object, 0), &cJSON_Delete);
    if (!root) {
        log("JsonConverter: the tree nests deeper than %d levels", kMaxDepth);
        return std::string();
    }
    std::unique_ptr<char, decltype(&cJSON_free)> printed(cJSON_PrintUnformatted(root.get()), &cJSON_free);
    return printed ? std::string(printed.get()) : std::string();
}

}  // namespace engine
