#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "model/work/task_progress.h"

namespace kalvaro {

// What one thread does with an index; it returns the name of the step ("Gates/Mux2.mod").
using ParallelBody = std::function<std::string(std::size_t index)>;

// Runs a body on every index below count, on threads threads (0: one per core, never more
// than there are indexes), each thread taking the next index not yet taken. makeBody is
// called once on each thread, so a body may hold what belongs to its thread (fonts and their
// caches). Each finished index is a step of progress.
//
// Once progress is cancelled or a body has thrown, no index is started any more; when every
// thread has ended, the first exception is thrown again, or TaskCancelled after a cancel.
void ParallelFor(std::size_t count, unsigned threads, TaskProgress& progress,
                 const std::function<ParallelBody()>& makeBody);

}  // namespace kalvaro
