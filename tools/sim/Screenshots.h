#pragma once
// The runner's screenshots: "--screenshot FILE --at SECONDS" (the pair may be repeated) saves a PNG
// of the first frame whose game time reaches SECONDS, drawn offscreen at the runner's --size. Only
// the frames a screenshot reads are drawn: the render system is taken out of the engine between them.
#include <string>
#include <vector>

#include "SimExtension.h"

class Screenshots final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override;
    // A last --screenshot without its --at is an error.
    bool Validate(std::string& error) const override;
    bool NeedsRendering() const override { return !_requests.empty(); }
    void OnSceneLoaded(HeadlessRuntime& runtime) override;
    void BeforeFrame(HeadlessRuntime& runtime) override;
    void AfterFrame(HeadlessRuntime& runtime) override;
    // One error per request never taken or not saved; false if any.
    bool AfterRun() override;
    // "screenshots": one entry per request with its file, time and whether it was saved.
    void WriteSummary(JsonWriter& json) override;

private:
    struct Request {
        std::string file;
        double at = 0;
        bool taken = false;
        bool saved = false;
    };
    bool Due(const Request& request, double gameTime) const;
    void SetDrawing(HeadlessRuntime& runtime, bool drawing);

    std::vector<Request> _requests;
    bool _drawing = true;       // the render system is among the engine's systems
    bool _awaitingTime = false; // a --screenshot still without its --at
};
