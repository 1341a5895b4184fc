/*
 * Executes the task on the first tick, then updates it.
 */
#include "platform/behaviour/ActionNode.h"

NodeStatus ActionNode::OnTick() {
    if (_started) return _task->OnUpdate();
    _started = true;
    return _task->OnExecute();
}
