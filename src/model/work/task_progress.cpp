/*
 * Turns a cancel request into an exception that ends the work.
 */
#include "model/work/task_progress.h"

#include "model/text/errors.h"

namespace kalvaro {

void StopWhenCancelled(const TaskProgress& progress) {
  if (progress.Cancelled()) throw TaskCancelled();
}

}  // namespace kalvaro
