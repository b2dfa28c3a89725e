#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The fuzz targets' bodies. Each takes arbitrary bytes, runs them through one
// reader or text rule and checks what must hold whatever the input; a failed check
// goes to the failure handler (abort() unless set). The fuzzers call them, and so
// does the regular test that replays every input a fuzzer once found.
namespace FuzzEntries {

using Entry = void (*)(const uint8_t *data, size_t size);

struct Target
{
    const char *name; // the fuzzer's name and the folder of its regression inputs
    Entry run;
};

void decoding(const uint8_t *data, size_t size);
void srtReader(const uint8_t *data, size_t size);
void assReader(const uint8_t *data, size_t size);
void batchReaders(const uint8_t *data, size_t size);
void timeCode(const uint8_t *data, size_t size);
void timeEntry(const uint8_t *data, size_t size);
void overrideBlock(const uint8_t *data, size_t size);
void overrideTags(const uint8_t *data, size_t size);
void scrollEffect(const uint8_t *data, size_t size);
void styleValues(const uint8_t *data, size_t size);
void deliveryReaders(const uint8_t *data, size_t size);
void chineseRules(const uint8_t *data, size_t size);

std::span<const Target> targets();

using FailureHandler = void (*)(const char *what);
void setFailureHandler(FailureHandler handler);
void fail(const char *what);

} // namespace FuzzEntries

#define FUZZ_STRINGIFY2(x) #x
#define FUZZ_STRINGIFY(x) FUZZ_STRINGIFY2(x)
// Checks an invariant; the message names the condition and where it stands.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzEntries::fail(#condition " (" __FILE__ ":" FUZZ_STRINGIFY(__LINE__) ")");          \
    } while (false)
