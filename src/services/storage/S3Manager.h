#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <string>

namespace glimmer {

/// A store of files by path.
class IS3Manager : public Object {
public:
    virtual void Init() = 0;
    virtual Task<bool> Upload(std::string path, std::string contents) = 0;
    virtual Task<std::string> Get(std::string path) = 0;
};

/// The client's store: it accepts everything and keeps nothing, so `Get` always fails.
class DummyS3Manager final : public IS3Manager {
public:
    void Init() override;
    Task<bool> Upload(std::string, std::string) override { return CompletedTask(true); }
    Task<std::string> Get(std::string path) override;
};

} // namespace glimmer
