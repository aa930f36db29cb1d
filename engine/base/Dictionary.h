#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class String;

// Objects by text key, in the order the keys were first set; it holds one
// reference on each value.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    // Replacing a key's value keeps the key's place. Setting null removes the key.
    void setObject(Ref* object, const std::string& key);
    // Null when the key is missing.
    Ref* objectForKey(const std::string& key) const;
    // The value as text, never null: a String itself; a Number as the JSON printer
    // writes it (3, 2.5); anything else, or a missing key, an autoreleased empty String.
    String* valueForKey(const std::string& key) const;
    bool hasKey(const std::string& key) const { return index_.count(key) != 0; }

    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    std::size_t count() const { return entries_.size(); }
    // In insertion order.
    std::vector<std::string> allKeys() const;

private:
    Dictionary() = default;
    ~Dictionary() override;

    std::vector<std::pair<std::string, Ref*>> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // key -> position in entries_
};

}  // namespace engine
