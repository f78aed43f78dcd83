// Settings shared by the fuzzers that call one reader directly. Every input of theirs goes through a few
// files, so what a file costs decides how many inputs they try.

#include <cstdlib>
#include <filesystem>

// Recording the stack of every allocation took half of each input's time. A saved input, run again with
// ASAN_OPTIONS=malloc_context_size=30, shows where a block came from.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer looks for this name.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0";
}

// A product's save flushes its file, which on a disk waits for the disk. The devices live in memory where
// the system offers a folder for that.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path in_memory = "/dev/shm";
    std::error_code error;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory(in_memory, error))
        setenv("TMPDIR", in_memory.c_str(), 0);
    return 0;
}
