#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

// Waits for `future` while running the calling thread's events, so that
// background jobs which hand work to this (the application's) thread can
// finish. Returns the future again, finished.
template <typename T>
QFuture<T> awaitFuture(QFuture<T> future) {
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    future.waitForFinished();
    return future;
}
