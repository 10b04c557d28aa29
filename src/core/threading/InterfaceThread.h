#pragma once

#include <QThreadPool>

#include <functional>

// How background jobs reach the interface thread (the thread of the
// application object) and where their work runs.
namespace InterfaceThread {

// Runs `work` on the interface thread and returns when it has finished.
// Called on the interface thread itself, it runs `work` directly.
void runBlocking(const std::function<void()> &work);

// Queues `work` for the interface thread and returns at once.
void post(std::function<void()> work);

// The pool that runs scan and clean jobs and their per-step workers. Jobs
// wait on their workers, so it has room for both.
QThreadPool &backgroundPool();

} // namespace InterfaceThread
