#pragma once

#include <cstddef>

// Asks the kernel to back a large, freshly allocated and not yet touched buffer
// with transparent huge pages, where the system offers them on request (Linux,
// "madvise" mode). A 100,000-line file touches some 40 MB of new memory while it
// is read; in 4 KB pages that is ten thousand page faults, a fifth of the time.
// Harmless elsewhere and for small buffers (it does nothing).
void adviseHugePages(const void *begin, std::size_t bytes);
