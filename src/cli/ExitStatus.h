#pragma once

// The command line's exit statuses (listed in --help and the manual page).
namespace ExitStatus {

inline constexpr int success = 0;
// Some items could not be removed or put back; each is reported on standard
// error (and in the JSON document).
inline constexpr int itemsFailed = 1;
// The command line was wrong, or a clean or put-back was refused before
// anything was touched (terms not accepted, an item that must be named, an
// unknown item or clean number).
inline constexpr int usage = 2;

} // namespace ExitStatus
