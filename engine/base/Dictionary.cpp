/*
 * Pairs an ordered vector of entries with a hash index from key to position, so lookup needs no
 * scan and order is kept. The two must agree: code that adds, removes or moves entries has to
 * update index_ as well.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace engine {

Dictionary* Dictionary::create() {
    auto* dict = new Dictionary();
    dict->autorelease();
    return dict;
}

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so setting the same object again cannot destroy
    // it in between.
    object->retain();
    const auto found = index_.find(key);
    if (found == index_.end()) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, object);
        return;
    }
    Ref*& slot = entries_[found->second].second;
    Ref* old = slot;
    slot = object;
    old->release();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : entries_[found->second].second;
}

String* Dictionary::valueForKey(const std::string& key) const {
    Ref* object = objectForKey(key);
    // dynamic_cast of null gives null, so a missing key falls through both casts to the empty
    // text.
    if (auto* text = dynamic_cast<String*>(object)) return text;
    if (auto* number = dynamic_cast<Number*>(object)) return String::create(number->jsonText());
    return String::create(std::string());
}

void Dictionary::removeObjectForKey(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    const std::size_t position = found->second;
    Ref* object = entries_[position].second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Later entries have moved down by one: removing position 1 of 4 rewrites the index for new
    // positions 1 and 2.
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    // Released last, when entries_ and index_ agree again, as a destructor may run here and use
    // the dictionary.
    object->release();
}

void Dictionary::removeAllObjects() {
    std::vector<std::pair<std::string, Ref*>> old;
    old.swap(entries_);
    index_.clear();
    for (auto& entry : old) entry.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
