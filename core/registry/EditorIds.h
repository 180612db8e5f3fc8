#pragma once
// The id form of object templates and registry components as the editor made them:
// a random 0..254 followed by the local Unix time in seconds, taken through a float and
// rounded up (so the time part is a multiple of 128), as in "2421687890304".
#include <string>

namespace qel {

std::string MakeEditorUniqueId();

}  // namespace qel
