#pragma once
// The #include lines of a source tree laid out as src/ is: one folder per module, the headers
// named from src/ ("widgets/Widget.h", <widgets/Widget.h>) or from the including file
// ("../widgets/Widget.h").
#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct ModuleInclude {
    std::filesystem::path file; // relative to the tree's root
    int line = 0;
    std::string from; // the module the including file belongs to
    std::string to;   // the module the header belongs to
    std::string header;
};

// The module a file under the root belongs to: its first folder, so that src/links/webengine
// counts as links. Empty for a file directly under the root.
std::string ModuleOfFile(const std::filesystem::path& relative);

// The header an #include line names, in quotes or in angle brackets; empty for any other
// line (a comment that mentions an include among them).
std::string IncludedHeader(const std::string& line);

// The module of the tree at `root` that an include of `header` in the file `including`
// (relative to root) reaches: the first folder of the header's path, taken from the including
// file's folder when the path starts with "." or "..", and from root otherwise (root is on
// the include path). Empty when that is no module of the order: a header beside the including
// file, a system or library header (<QString>, <unrar/rar.hpp>), or a folder outside src/ (the
// application takes the skin's cursor table from the project's root).
std::string ModuleOfHeader(const std::string& header, const std::filesystem::path& including,
                           const std::filesystem::path& root);

// Every include of every .h and .cpp under root that reaches a module, in a stable order.
std::vector<ModuleInclude> ModuleIncludes(const std::filesystem::path& root);

// The folders directly under root.
std::vector<std::string> ModuleFolders(const std::filesystem::path& root);

// The modules of the order that root/module/CMakeLists.txt names in its quillzen_module(...)
// call: what the module links. Empty when the file or the call is missing.
std::set<std::string> LinkedModules(const std::filesystem::path& root, const std::string& module);
