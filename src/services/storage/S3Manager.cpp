#include "services/storage/S3Manager.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {
constexpr Logger Log{"DummyS3Manager"};
}

void DummyS3Manager::Init() {
    Log.Info("Initializing S3 Manager");
}

Task<std::string> DummyS3Manager::Get(std::string) {
    throw std::logic_error("Reading from the file store is not implemented");
    co_return {}; // Makes this a coroutine, so that the error arrives through the task.
}

} // namespace glimmer
