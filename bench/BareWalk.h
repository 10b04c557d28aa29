#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The practical floor for walking trees: the same work as the program's
// measurement (list every folder with getdents64, examine every entry with
// statx relative to the folder's descriptor, open subfolders with openat,
// never follow links) with none of its bookkeeping: no per-tree totals, no
// hard-link sets, no error handling, no Qt. `threads` threads each walk
// depth first and give the oldest folder they have queued, or a buffer of a
// large folder's listing, to any thread that runs out of work. Returns the
// 512-byte blocks seen (so the work cannot be optimised away), or -1 when a
// root cannot be opened.
namespace BareWalk {

std::int64_t blocks(const std::vector<std::string> &roots, int threads);

} // namespace BareWalk
