#pragma once

#include <QString>

// Why a command run with administrator rights did not succeed. The message is
// what the user sees in the cleanup log and in the item's result.
struct AdminError {
    QString message;
};
