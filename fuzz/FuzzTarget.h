// FuzzTarget: the one function every fuzz target here defines, as libFuzzer calls it.
//
// Usage: a target file defines LLVMFuzzerTestOneInput(data, size) and feeds the bytes to one
// parser of outside input. Built with BRIDE_FUZZ (clang) it links libFuzzer's main; in every
// other build it links ReplayMain.cpp, which feeds it the files of its seed corpus, so the
// seeds are a regular test (and run under the sanitizers in the sanitizer build).
// Does not: judge results - a target fails only by crashing, leaking or a sanitizer report.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
