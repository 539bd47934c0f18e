#include "IncludeScan.h"

#include "ModuleOrder.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

std::string ModuleOfFile(const fs::path& relative) {
    const auto first = relative.begin();
    if (first == relative.end() || std::next(first) == relative.end()) return {};
    return first->string();
}

std::string ModuleOfHeader(const std::string& header) {
    const size_t slash = header.find('/');
    if (slash == std::string::npos) return {};
    const std::string first = header.substr(0, slash);
    return IsModule(first) ? first : std::string();
}

std::vector<ModuleInclude> ModuleIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp"))
            files.push_back(fs::relative(p, root));
    }
    std::sort(files.begin(), files.end());

    std::vector<ModuleInclude> found;
    for (const fs::path& relative : files) {
        std::ifstream in(root / relative);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            const std::string to = ModuleOfHeader(m[1].str());
            if (to.empty()) continue;
            found.push_back({relative, number, ModuleOfFile(relative), to, m[1].str()});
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
    const std::regex call("quillzen_module\\(\\s*" + module + "\\s([^)]*)\\)");
    std::smatch m;
    if (!std::regex_search(all, m, call)) return {};
    std::istringstream words(m[1].str());
    std::set<std::string> linked;
    std::string word;
    while (words >> word)
        if (IsModule(word)) linked.insert(word);
    return linked;
}
