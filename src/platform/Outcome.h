#pragma once

#include <QString>

#include <utility>

// The result of a fallible operation: success, or failure with a message that
// can be shown to the user and written to the cleanup log.
class Outcome final {
public:
    static Outcome success() { return Outcome(true, {}); }
    static Outcome failure(QString message) { return Outcome(false, std::move(message)); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    // Empty on success.
    const QString &message() const { return m_message; }

private:
    Outcome(bool ok, QString message)
        : m_ok(ok)
        , m_message(std::move(message)) {}

    bool m_ok;
    QString m_message;
};
