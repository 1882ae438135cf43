#pragma once

/// Fills and empties the slots of ServiceLocator over the life of the process and of each run.
namespace glimmer::Registry {

/// Has every feature say what it makes at each moment, and put its buttons where they go. Once a process: later calls
/// do nothing. The first of the others calls it.
void InstallFeatures();

/// Creates the managers that hold no session's state and outlive restarts. Leaves filled slots alone.
void CreateProcessManagers();

/// Creates the managers that need neither a discovered service nor an account, replacing those of an earlier run.
void Bootstrap();

/// Stops what must not outlive a restart. May be repeated.
void TearDown();

} // namespace glimmer::Registry
