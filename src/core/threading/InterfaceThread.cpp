#include "core/threading/InterfaceThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void InterfaceThread::runBlocking(const std::function<void()> &work) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

void InterfaceThread::post(std::function<void()> work) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

QThreadPool &InterfaceThread::backgroundPool() {
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        // One orchestrating job plus the worker it waits on, with room to
        // spare; scans and cleans never overlap.
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}
