// One libFuzzer target; CUELINE_FUZZ_TARGET names it in FuzzEntries::targets().
#include "entries/fuzzentries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// An unknown name aborts at once, so a misspelt target cannot run on while testing nothing.
FuzzEntries::Entry entryOfThisTarget()
{
    for (const FuzzEntries::Target &target : FuzzEntries::targets()) {
        if (std::strcmp(target.name, CUELINE_FUZZ_TARGET) == 0)
            return target.run;
    }
    std::fprintf(stderr, "no fuzz entry named %s\n", CUELINE_FUZZ_TARGET);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static local makes the name lookup happen on the first input only; later inputs reuse
    // the entry found then.
    static const FuzzEntries::Entry entry = entryOfThisTarget();
    entry(data, size);
    return 0;
}
