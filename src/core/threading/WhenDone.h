#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <type_traits>
#include <utility>

// Calls `then` on `context`'s thread once `future` has finished, with its
// result unless it is a QFuture<void>; not at all when `context` is gone
// by then, or when the future was cancelled or ended in an exception.
//
// The waiting is done by a watcher that is `context`'s child, so it ends
// with `context`. QFuture::then(context, …) instead hands the continuation
// to the worker that finishes the future, which asserts (and otherwise
// only warns) when the context has been destroyed meanwhile.
template <typename T, typename Function>
void whenDone(const QFuture<T> &future, QObject *context, Function &&then) {
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, then = std::forward<Function>(then)]() mutable {
                         watcher->deleteLater();
                         if (watcher->isCanceled())
                             return;
                         if constexpr (std::is_void_v<T>)
                             then();
                         else
                             then(watcher->result());
                     });
    watcher->setFuture(future);
}
