#pragma once

#include "core/clean/AdminError.h"

#include <QString>

#include <utility>

// The outcome of runAsAdmin: success with the command's standard output, or
// failure with an AdminError.
class AdminResult final {
public:
    static AdminResult success(QString standardOutput) {
        return AdminResult(true, std::move(standardOutput), {});
    }
    static AdminResult failure(AdminError error) {
        return AdminResult(false, {}, std::move(error));
    }

    bool ok() const { return m_ok; }
    // Empty on failure.
    const QString &standardOutput() const { return m_standardOutput; }
    // Empty message on success.
    const AdminError &error() const { return m_error; }

private:
    AdminResult(bool ok, QString standardOutput, AdminError error)
        : m_ok(ok)
        , m_standardOutput(std::move(standardOutput))
        , m_error(std::move(error)) {}

    bool m_ok;
    QString m_standardOutput;
    AdminError m_error;
};
