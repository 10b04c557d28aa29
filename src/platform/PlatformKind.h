#pragma once

// The systems the program has a flavour for. The catalogue and the texts
// that name the system are chosen by it, in one place each.
enum class PlatformKind {
    Mac,
    Linux,
};
