#pragma once
// The one check for a path named by outside input (the remote-content catalogue, the language
// list): it must stay inside the folder it is read against.

#include <string_view>

namespace engine {

// True for a relative path of plain parts separated by "/": not empty, not absolute, no "." or
// ".." part, no empty part, no "\" and no ":" (which name other roots on other systems).
bool IsPlainRelativePath(std::string_view path);

} // namespace engine
