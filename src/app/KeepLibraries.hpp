#pragma once

// Keeps every library loaded now in memory until the process ends. The OpenGL driver (Mesa's, loaded when the
// first window draws) is unloaded when the application object goes, while memory it still points to from its
// own static data is alive: LeakSanitizer's check at exit then sees that memory as leaked, from code it can no
// longer name. Kept loaded, the memory is reachable and nothing of ours is hidden: our own libraries are never
// unloaded anyway. The test programs call it, and the program does in its sanitizer builds.
void keepLoadedLibraries();
