/*
 * Scans a source tree for include lines that reach a module folder, and reads which modules each
 * module's CMakeLists.txt links. ModuleIncludes walks the .h and .cpp files below root in sorted
 * order. It pulls the header from each line with IncludedHeader, resolves it to a module with
 * ModuleOfHeader, and records file, line number, the including module, the reached module and the
 * header text. ModuleFolders and LinkedModules give the folders and declared links to set against
 * those findings.
 */
#include "IncludeScan.h"

#include "ModuleOrder.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

// A file directly under root has one component and belongs to no module: "main.cpp" gives an empty
// string, "imaging/Pictures.cpp" gives "imaging".
std::string ModuleOfFile(const fs::path& relative) {
    const auto first = relative.begin();
    if (first == relative.end() || std::next(first) == relative.end()) return {};
    return first->string();
}

std::string IncludedHeader(const std::string& line) {
    // Spaces are allowed before and after the #, with either the quoted or the bracketed form; a
    // line with other text before the # does not match.
    static const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return {};
    return m[1].matched ? m[1].str() : m[2].str();
}

std::string ModuleOfHeader(const std::string& header, const fs::path& including,
                           const fs::path& root) {
    const fs::path named(header);
    // Single-name headers such as <vector> are never counted.
    if (named.begin() == named.end() || std::next(named.begin()) == named.end()) return {};
    // Paths starting with . or .. resolve from the including file's folder and all others from
    // root, so "../support/X.h" in "imaging/a.cpp" reaches "support/X.h".
    const bool fromFile = *named.begin() == "." || *named.begin() == "..";
    const fs::path base = root.lexically_normal();
    const fs::path reached =
        ((fromFile ? base / including.parent_path() : base) / named).lexically_normal();
    const fs::path inTree = reached.lexically_relative(base);
    // A header that leaves the tree after normalising, or whose first folder is not a module,
    // yields an empty result.
    if (inTree.empty() || *inTree.begin() == "..") return {};
    const std::string first = ModuleOfFile(inTree);
    return IsModule(first) ? first : std::string();
}

std::vector<ModuleInclude> ModuleIncludes(const fs::path& root) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp"))
            files.push_back(fs::relative(p, root));
    }
    // Sorting keeps the results in one order whatever the file system's listing order.
    std::sort(files.begin(), files.end());

    std::vector<ModuleInclude> found;
    for (const fs::path& relative : files) {
        std::ifstream in(root / relative);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            const std::string header = IncludedHeader(text);
            if (header.empty()) continue;
            const std::string to = ModuleOfHeader(header, relative, root);
            if (to.empty()) continue;
            found.push_back({relative, number, ModuleOfFile(relative), to, header});
        }
    }
    return found;
}

std::vector<std::string> ModuleFolders(const fs::path& root) {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::set<std::string> LinkedModules(const fs::path& root, const std::string& module) {
    std::ifstream in(root / module / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Whitespace must follow the module name, so a call naming a longer module that begins with
    // this name does not match, and neither does a call with no arguments. The arguments end at
    // the first ')'. A missing file reads as empty text and gives an empty set.
    const std::regex call("quillzen_module\\(\\s*" + module + "\\s([^)]*)\\)");
    std::smatch m;
    if (!std::regex_search(all, m, call)) return {};
    std::istringstream words(m[1].str());
    std::set<std::string> linked;
    std::string word;
    // Words that are not modules, such as keywords, are dropped.
    while (words >> word)
        if (IsModule(word)) linked.insert(word);
    return linked;
}
