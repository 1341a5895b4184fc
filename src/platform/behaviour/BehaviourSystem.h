#pragma once
// Ticks the enabled graph owners of one engine once per frame, in the engine's late update (after
// every OnUpdate and the frame's tasks), in the order they were enabled. The owners reach the system
// created last; steady running allocates nothing here.
#include <vector>

#include "platform/scene/EngineSystem.h"

class GraphOwner;

class BehaviourSystem final : public EngineSystem {
public:
    BehaviourSystem();
    ~BehaviourSystem() override;
    BehaviourSystem(const BehaviourSystem&) = delete;
    BehaviourSystem& operator=(const BehaviourSystem&) = delete;

    static BehaviourSystem* Current();

    void Add(GraphOwner* owner);
    void Remove(GraphOwner* owner);

    void OnLateUpdate() override;
    void OnShutdown() override { _owners.clear(); }

private:
    std::vector<GraphOwner*> _owners;
    bool _ticking = false;
    bool _removed = false;
};
