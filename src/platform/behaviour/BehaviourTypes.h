#pragma once
// Registers the behaviour runtime's components (Blackboard, GraphOwner) and built-in tasks.
class TypeRegistry;

void RegisterBehaviourTypes(TypeRegistry& types);
