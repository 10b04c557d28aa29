#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The practical floor for walking trees: `threads` threads share a stack of
// open folders; each lists a folder with getdents64 and examines every entry
// with statx relative to the folder's descriptor, opening subfolders with
// openat and pushing them on the stack. No hard-link, error or per-tree
// bookkeeping. Returns the 512-byte blocks seen (so the work cannot be
// optimised away), or -1 when a root cannot be opened.
namespace BareWalk {

std::int64_t blocks(const std::vector<std::string> &roots, int threads);

} // namespace BareWalk
