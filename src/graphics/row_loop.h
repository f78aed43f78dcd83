// Marks a function whose loop runs over a row of pixels.
#pragma once

// The loops are plain C++. An optimising GCC compiles them a second time for the wider vectors of newer
// x86 processors, and the loader picks the version that this one can run.
#if defined(__x86_64__) && defined(__OPTIMIZE__) && !defined(__clang__)
#define ROW_LOOP [[gnu::target_clones("default", "avx2")]]
#else
#define ROW_LOOP
#endif
