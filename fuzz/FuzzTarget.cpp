// The libFuzzer entry point of one fuzz target; SWEEPWELL_FUZZ_CHECK names
// its check (FuzzChecks.h). A broken promise aborts, so libFuzzer keeps the
// input as a crash.
#include "FuzzChecks.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString broken = FuzzChecks::SWEEPWELL_FUZZ_CHECK(input);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "broken promise: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The checks read the home folder (the path-safety gate protects parts of
    // it, and the normaliser's sandbox links into it): a throw-away one keeps
    // the real home out of reach.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    return 0;
}
