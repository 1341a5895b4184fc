/*
 * Gives tests components whose hooks leave text in one shared log, and reflected types to load and
 * inspect. Recorder and DeactivateOnCreate append entries to HookLog, so the order of hooks can be
 * compared across objects. RegisterTestTypes puts the types into the global registry under the
 * names by which tests refer to them.
 */
#pragma once
// Small components for the engine's own tests: one that records every hook it receives, one that
// deactivates its object on creation (as a pooled object does), and one with a field of each kind.
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Component.h"

// The static in an inline function is one vector for the whole program, however many files include
// this header. Entries stay until someone clears them.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Component {
public:
    std::string label = "r";
    static void Reflect(TypeBuilder<Recorder>& t) {
        // Registering Tick is what lets InvokeRepeating find it by name.
        t.Field("label", &Recorder::label).Method("Tick", &Recorder::Tick);
    }
    void Tick() { Note("Tick"); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationPause() override { Note("Pause"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // Updates are counted, not logged, so they add no entry per frame to the log.
    int updates = 0;
    void OnUpdate() override { ++updates; }

private:
    void Note(const char* hook) { HookLog().push_back(label + ":" + hook); }
};

class DeactivateOnCreate : public Component {
public:
    void OnCreate() override {
        HookLog().push_back("deactivator:Create");
        // Comes after the log entry, so "deactivator:Create" stands before whatever hooks the
        // deactivation sets off.
        GetSceneObject().SetActive(false);
    }
};

// The gap makes HAPPY's value 2 differ from its position 1, so mixing up the two shows.
enum class Mood { CALM = 0, HAPPY = 2 };

struct Entry {
    std::string name;
    // Starts at 1, so a count that was never set can be told from a stored 0.
    int count = 1;
    Ref<SceneObject> target;
    static void Reflect(TypeBuilder<Entry>& t) {
        t.Field("name", &Entry::name).Field("count", &Entry::count).Field("target", &Entry::target);
    }
};

class Everything : public Component {
public:
    int number = 0;
    long long big = 0;
    float ratio = 0;
    bool flag = false;
    std::string text;
    Mood mood = Mood::CALM;
    Vec2 point;
    Vec3 place;
    Color tint;
    LayerMask mask;
    std::vector<std::string> names;
    std::vector<Entry> entries;
    Ref<SceneObject> other;
    Ref<Transform> child;
    Ref<Recorder> recorder;
    static void Reflect(TypeBuilder<Everything>& t) {
        t.Field("number", &Everything::number)
            .Field("big", &Everything::big)
            .Field("ratio", &Everything::ratio)
            .Field("flag", &Everything::flag)
            .Field("text", &Everything::text)
            .Field("mood", &Everything::mood)
            .Field("point", &Everything::point)
            .Field("place", &Everything::place)
            .Field("tint", &Everything::tint)
            .Field("mask", &Everything::mask)
            .Field("names", &Everything::names)
            .Field("entries", &Everything::entries)
            .Field("other", &Everything::other)
            .Field("child", &Everything::child)
            .Field("recorder", &Everything::recorder);
    }
};

inline void RegisterTestTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    types.Component<Recorder>("Recorder");
    types.Component<DeactivateOnCreate>("DeactivateOnCreate");
    types.Enum<Mood>("Mood", {{"CALM", Mood::CALM}, {"HAPPY", Mood::HAPPY}});
    types.Record<Entry>("Entry");
    types.Component<Everything>("Everything");
}
