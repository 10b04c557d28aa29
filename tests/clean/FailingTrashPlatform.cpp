/*
 * Appends each path before failing, so refused moves still show up in trashed().
 */
#include "FailingTrashPlatform.h"

#include <utility>

FailingTrashPlatform::FailingTrashPlatform(QString message)
    : m_message(std::move(message)) {}

TrashMove FailingTrashPlatform::moveToTrash(const QString &path) const {
    m_trashed.append(path);
    return Outcome::failure(m_message);
}
