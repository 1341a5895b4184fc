#pragma once
// Registers the game's graph tasks that read balloon events and look around the agent.
class TypeRegistry;

void RegisterBalloonGraphTasks(TypeRegistry& types);
