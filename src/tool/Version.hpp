#pragma once

// The program's version, in a unit of its own that the build writes: a new revision recompiles that unit only.
namespace Version {
// "<major>.<minor>.<patch>-pre.<n>+<revision>"
extern const char *const Full;
// "<major>.<minor>.<patch>"
extern const char *const Short;
// The build pipeline's name, shown by the views.
extern const char *const BuildPipeline;
} // namespace Version
