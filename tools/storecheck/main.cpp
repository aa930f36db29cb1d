// store-check: one side of the kill -9 campaign (scripts/kill-campaign.sh) on the
// game's settings store.
//
//   store-check write DIR ROUND    writes and flushes settings in DIR until killed,
//                                  one at a time and in batches by turns, printing
//                                  the number of the last write of each flush on
//                                  its own line
//   store-check verify DIR ROUND:LAST...
//                                  checks that every write each ROUND reported up to
//                                  LAST is in the store (or a later write of its key),
//                                  whole; prints how many settings it checked
//
// Write number i of a round sets key i % kKeys to a value naming i, its length
// varying with i, so a write sometimes spans pages. A value is whole when its length
// is the one its number gives.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr long kKeys = 700;

std::string key(int round, long i) { return "r" + std::to_string(round) + "-" + std::to_string(i % kKeys); }

std::string value(long i) { return std::to_string(i) + ":" + std::string(static_cast<std::size_t>(i % 7) * 600, 'x'); }

int usage() {
    std::fprintf(stderr, "usage: store-check write DIR ROUND | store-check verify DIR ROUND:LAST...\n");
    return 2;
}

engine::UserDefault* openStore(const char* dir) {
    engine::Log::setEchoToStderr(false);
    engine::UserDefault::setDatabaseFolder(dir);
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    if (!store->isPersistent()) {
        std::fprintf(stderr, "store-check: cannot open the store in %s\n", dir);
        std::exit(1);
    }
    return store;
}

int write(const char* dir, int round) {
    engine::UserDefault* store = openStore(dir);
    for (long i = 0, group = 0;; ++group) {
        // Every other group is a batch of 2 to 30 writes, as a game over makes.
        const long size = group % 2 == 0 ? 1 : (group / 2) % 29 + 2;
        if (size > 1) store->beginBatch();
        for (const long end = i + size; i < end; ++i) store->setStringForKey(key(round, i), value(i));
        store->flush();
        // Written with write(2) after the flush returned: a reported number was flushed.
        const std::string line = std::to_string(i - 1) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}

int verify(const char* dir, int count, char** rounds) {
    engine::UserDefault* store = openStore(dir);
    long checked = 0;
    long lost = 0;
    for (int r = 0; r < count; ++r) {
        int round = 0;
        long last = -1;
        if (std::sscanf(rounds[r], "%d:%ld", &round, &last) != 2) return usage();
        for (long k = 0; k < kKeys && k <= last; ++k) {
            // The last reported write of this key, or the one after it, which may
            // have landed before the kill.
            const long newest = last - ((last - k) % kKeys);
            const std::string stored = store->getStringForKey(key(round, k));
            const long number = std::atol(stored.c_str());
            const bool ok = (number == newest || number == newest + kKeys) && stored == value(number);
            if (!ok) {
                std::fprintf(stderr, "store-check: round %d lost %s (reported up to write %ld, stored \"%.20s\")\n",
                             round, key(round, k).c_str(), newest, stored.c_str());
                ++lost;
            }
            ++checked;
        }
    }
    std::printf("%ld %ld\n", checked, lost);
    return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "write") return write(argv[2], std::atoi(argv[3]));
    if (argc >= 4 && std::string(argv[1]) == "verify") return verify(argv[2], argc - 3, argv + 3);
    return usage();
}
