/*
 * Keeps the table that pairs each target's name with its entry, and the one handler that failed
 * checks go to.
 */
#include "fuzzentries.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace FuzzEntries {
namespace {

void abortWith(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

FailureHandler failureHandler = abortWith;

// The size is written out: a new entry needs it raised, or the table does not compile.
constexpr std::array<Target, 12> allTargets{{
    {"decoding", decoding},
    {"srt_reader", srtReader},
    {"ass_reader", assReader},
    {"batch_readers", batchReaders},
    {"time_code", timeCode},
    {"time_entry", timeEntry},
    {"override_block", overrideBlock},
    {"override_tags", overrideTags},
    {"scroll_effect", scrollEffect},
    {"style_values", styleValues},
    {"delivery_readers", deliveryReaders},
    {"chinese_rules", chineseRules},
}};

} // namespace

std::span<const Target> targets()
{
    return allTargets;
}

void setFailureHandler(FailureHandler handler)
{
    // Null brings back the aborting handler, so fail() can call it untested.
    failureHandler = handler ? handler : abortWith;
}

void fail(const char *what)
{
    // When a handler returns, the entry carries on after the failed check.
    failureHandler(what);
}

} // namespace FuzzEntries
