// Prints stored settings of a game's data folder, one "KEY=VALUE" line per key asked
// for, as the game's settings store holds them (an unset key prints "KEY=").
//
//   read_settings FOLDER KEY...

#include <cstdio>

#include "engine/services/UserDefault.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: read_settings FOLDER KEY...\n");
        return 2;
    }
    engine::UserDefault::setDatabaseFolder(argv[1]);
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    if (!store->isPersistent()) {
        std::fprintf(stderr, "read_settings: cannot read the settings in %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) std::printf("%s=%s\n", argv[i], store->getStringForKey(argv[i]).c_str());
    engine::UserDefault::purge();
    return 0;
}
