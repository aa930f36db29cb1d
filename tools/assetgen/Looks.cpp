#include "tools/assetgen/Looks.h"

#include <set>

namespace assetgen {

namespace {

// In the order they are searched: a thing on its own wins over an emblem on a disc of the same name.
const std::vector<const std::vector<Look>*>& tables() {
    static const std::vector<const std::vector<Look>*> all = {&sceneryLooks(), &figureLooks(), &effectLooks(),
                                                              &itemLooks(),    &wordLooks(),   &emblemLooks()};
    return all;
}

}  // namespace

const Look* findLook(PictureStyle style, const std::string& name) {
    for (const std::vector<Look>* table : tables()) {
        for (const Look& look : *table) {
            if (look.style == style && name == look.name) return &look;
        }
    }
    return nullptr;
}

std::string lookNames(PictureStyle style) {
    std::string names;
    std::set<std::string> seen;
    for (const std::vector<Look>* table : tables()) {
        for (const Look& look : *table) {
            if (look.style != style || !*look.name || !seen.insert(look.name).second) continue;
            names += (names.empty() ? "" : ", ") + std::string(look.name);
        }
    }
    return names;
}

}  // namespace assetgen
