#pragma once
// What a node or task answers when ticked, and how a node ended: HALTED when its graph or a parent
// stopped it while it ran.
enum class NodeStatus { RUNNING, SUCCESS, FAILURE, HALTED };

const char* NodeStatusName(NodeStatus status);
