// The machine's sound devices and cameras go through Qt Multimedia, which brings PulseAudio's client library and its
// codecs with it (some 15 ms of every start, and their memory, before anything is shown). That part lives in a module
// of its own (libkestrova-media, beside this library), loaded the first time a sound server answers or a camera node
// is there and something asks for them: net/media/sound_devices.hh and video/cameras.hh say what it gives.
#pragma once

#include <string>

namespace kestrova::detail {

// Where a module of this layer is: beside this library, where the build and the installation put both (the bare
// name when that cannot be told).
std::string layerModulePath(const std::string &file);

// The media module's entry of that name, the module loaded at the first call and kept; null when it cannot be loaded
// (said once in the log) or has no such entry.
void *mediaModuleEntry(const char *name);

} // namespace kestrova::detail
