// The drawing of README's Layout section held against the tree: every include between modules
// points down the order, and every module links exactly the modules it includes. The tree is
// read when the test runs, so an edit is judged without a rebuild.
#include "IncludeScan.h"
#include "ModuleOrder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The real tree under src/, reached through QUILLZEN_SOURCE_DIR; the scratch-tree tests pass roots
// of their own to the same helpers, but BuildFolder always looks here.
const fs::path kSourceTree = fs::path(QUILLZEN_SOURCE_DIR) / "src";

// For {"platform", "imaging"} this gives "platform, imaging". An empty list reads "nothing of
// ours", which is what ModulesBelow gives for platform or for an unknown name.
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "nothing of ours" : joined;
}

// One line per include that goes against the order: where it is and the edge it draws.
std::string Offences(const fs::path& root, const std::string& shownRoot) {
    std::ostringstream report;
    for (const ModuleInclude& i : ModuleIncludes(root)) {
        // A file directly under the root has an empty from and is never checked. A file in a
        // folder outside the order is reported for every include, because MayInclude is false for
        // an unknown from, even when it includes its own folder.
        if (i.from.empty() || MayInclude(i.from, i.to)) continue;
        // shownRoot stands in front of the relative path, so the report reads the same whatever
        // folder was scanned. generic_string gives forward slashes on every platform.
        report << shownRoot << '/' << i.file.generic_string() << ':' << i.line << ": " << i.from
               << " -> " << i.to << " (\"" << i.header << "\"); " << i.from << " may include "
               << Join(ModulesBelow(i.from)) << '\n';
    }
    // An empty report means no include goes against the order; EveryIncludeUnderSrcPointsDown
    // passes only on that.
    return report.str();
}

// The folder, relative to src/, of the nearest CMakeLists.txt above a file.
fs::path BuildFolder(const fs::path& file) {
    // Walks up from the file's own folder and tests each folder in turn. For
    // links/webengine/View.cpp it tries links/webengine, then links. A file directly under src/
    // has an empty parent, so it gets the empty path.
    for (fs::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path())
        if (fs::exists(kSourceTree / folder / "CMakeLists.txt")) return folder;
    return {};
}

// A source tree of its own under the system's temporary folder, removed with the object.
class ScratchTree {
public:
    ScratchTree() {
        std::random_device device;
        // The random number in the name lets test runs that overlap each get a folder of their
        // own.
        root_ = fs::temp_directory_path() / ("quillzen-layers-" + std::to_string(device()));
        fs::create_directories(root_);
    }
    ~ScratchTree() {
        // The error_code overload keeps the destructor from throwing when the folder cannot be
        // removed.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Copies are deleted so that exactly one object removes the folder.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const fs::path path = root_ / relative;
        // Parent folders are made first, so a nested path such as "links/webengine/View.cpp" can
        // be written into an empty tree.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

} // namespace

// Allowed edges include ones that pass through a layer: app reaches archive through reader or
// library, and links reaches imaging through widgets. "skin" is refused because it stands nowhere
// in the order, so Find fails.
TEST(IncludeOrder, RulesAreTheOrderTheLayoutDraws) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"widgets", "widgets", true},
        {"imaging", "platform", true},
        {"widgets", "imaging", true},
        {"effects", "platform", true},
        {"reader", "archive", true},
        {"library", "archive", true},
        {"library", "imaging", true},
        {"links", "imaging", true},
        {"appearance", "platform", true},
        {"app", "archive", true},
        {"app", "effects", true},
        {"app", "appearance", true},
        {"platform", "imaging", false},
        {"imaging", "widgets", false},
        {"archive", "imaging", false},
        {"widgets", "archive", false},
        {"widgets", "effects", false},
        {"effects", "reader", false},
        {"reader", "library", false},
        {"library", "reader", false},
        {"links", "library", false},
        {"library", "links", false},
        {"links", "archive", false},
        {"reader", "appearance", false},
        {"appearance", "app", false},
        {"skin", "platform", false},
        // Only what the code needs: no motion effects in the shelves or the link tiles, and
        // nothing but the platform in the theme editor.
        {"library", "effects", false},
        {"links", "effects", false},
        {"appearance", "links", false},
        {"appearance", "widgets", false},
        {"appearance", "reader", false},
        {"appearance", "imaging", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeOrder, WrongIncludeIsReportedWithItsPlaceAndEdge) {
    ScratchTree tree;
    tree.Write("widgets/Tile.h", "#pragma once\n#include \"imaging/Pictures.h\"\n");
    tree.Write("widgets/Tile.cpp", "#include \"widgets/Tile.h\"\n\n"
                                   "  #  include \"library/BookList.h\"\n"
                                   "// #include \"app/AppSettings.h\" is only a comment\n");
    tree.Write("links/webengine/View.cpp", "#include \"reader/ReaderGroup.h\"\n");
    tree.Write("app/Cursors.cpp", "#include \"skin/CursorTable.h\"\n#include \"Local.h\"\n");
    // The "may include" lists follow the order of ModuleOrder: platform, then imaging, then
    // widgets.
    EXPECT_EQ(Offences(tree.Root(), "src"),
              "src/links/webengine/View.cpp:1: links -> reader (\"reader/ReaderGroup.h\"); "
              "links may include platform, imaging, widgets\n"
              "src/widgets/Tile.cpp:3: widgets -> library (\"library/BookList.h\"); "
              "widgets may include platform, imaging\n");
}

// Each line goes through IncludedHeader and then ModuleOfHeader. The header of a line that is not
// an include is empty and reaches no module.
TEST(IncludeOrder, IncludeLinesNameTheModuleTheyReach) {
    struct Case {
        const char* line;
        const char* including; // under src/
        const char* module;    // empty: no module of ours
    };
    const Case cases[] = {
        {"#include \"widgets/Widget.h\"", "reader/A.cpp", "widgets"},
        {"#include <widgets/Widget.h>", "reader/A.cpp", "widgets"},
        {"  #  include <library/BookList.h>  // tiles", "app/A.cpp", "library"},
        {"#include \"../widgets/Widget.h\"", "reader/A.cpp", "widgets"},
        {"#include \"../../platform/Bitmap.h\"", "links/webengine/View.cpp", "platform"},
        {"#include \"../LinkTile.h\"", "links/webengine/View.cpp", "links"},
        {"#include \"./Local.h\"", "reader/A.cpp", "reader"},
        {"#include \"reader/../app/AppSettings.h\"", "reader/A.cpp", "app"},
        {"#include \"../../src/app/AppSettings.h\"", "reader/A.cpp", "app"},
        {"#include \"Local.h\"", "reader/A.cpp", ""},
        {"#include \"../Top.h\"", "reader/A.cpp", ""},
        {"#include \"../../skin/CursorTable.h\"", "app/A.cpp", ""},
        {"#include \"skin/CursorTable.h\"", "app/A.cpp", ""},
        {"#include <QString>", "reader/A.cpp", ""},
        {"#include <unrar/rar.hpp>", "archive/A.cpp", ""},
        {"#include <app/x.h", "reader/A.cpp", ""}, // unclosed: no include
        {"// #include \"app/AppSettings.h\"", "reader/A.cpp", ""},
        {"#define INCLUDE \"app/AppSettings.h\"", "reader/A.cpp", ""},
    };
    // No files exist at this root, so these results come from the path text alone.
    // "../../src/app/AppSettings.h" from reader/A.cpp climbs to /tree and comes back down into
    // src/app. "../Top.h" lands directly under the root, and "../../skin" lands outside it.
    const fs::path root = "/tree/src";
    for (const Case& c : cases)
        EXPECT_EQ(ModuleOfHeader(IncludedHeader(c.line), c.including, root), c.module)
            << c.line << " in " << c.including;
}

// The offence shows the header as the line wrote it, but without its brackets. "../LinkTile.h"
// from links/webengine reaches links itself and is allowed.
TEST(IncludeOrder, IncludesInAngleBracketsOrByRelativePathAreHeldToTheOrderToo) {
    ScratchTree tree;
    tree.Write("widgets/Tile.cpp", "#include <reader/ReaderGroup.h>\n"
                                   "#include \"../app/AppSettings.h\"\n"
                                   "#include <QString>\n");
    tree.Write("links/webengine/View.cpp", "#include \"../../library/BookList.h\"\n"
                                           "#include \"../LinkTile.h\"\n");
    EXPECT_EQ(Offences(tree.Root(), "src"),
              "src/links/webengine/View.cpp:1: links -> library (\"../../library/BookList.h\"); "
              "links may include platform, imaging, widgets\n"
              "src/widgets/Tile.cpp:1: widgets -> reader (\"reader/ReaderGroup.h\"); "
              "widgets may include platform, imaging\n"
              "src/widgets/Tile.cpp:2: widgets -> app (\"../app/AppSettings.h\"); "
              "widgets may include platform, imaging\n");
}

// ModuleFolders lists only the folders directly under src/, so deeper folders such as
// links/webengine are not checked here.
TEST(IncludeOrder, EveryFolderUnderSrcIsAModuleOfTheOrder) {
    for (const std::string& folder : ModuleFolders(kSourceTree))
        EXPECT_TRUE(IsModule(folder)) << "src/" << folder << " stands nowhere in the order";
}

TEST(IncludeOrder, EveryIncludeUnderSrcPointsDown) {
    // An empty scan, for example one reading the wrong folder, would otherwise make the check
    // below pass with nothing tested.
    ASSERT_FALSE(ModuleIncludes(kSourceTree).empty()) << "no includes found under " << kSourceTree;
    const std::string offences = Offences(kSourceTree, "src");
    EXPECT_TRUE(offences.empty()) << "includes against the order:\n" << offences;
}

TEST(IncludeOrder, EachModuleLinksExactlyTheModulesItIncludes) {
    // For each module, the other modules that the files its own CMakeLists.txt builds include.
    std::map<std::string, std::set<std::string>> used;
    for (const ModuleInclude& i : ModuleIncludes(kSourceTree)) {
        // A file is built by the nearest CMakeLists.txt above it: the program's entry by the
        // application's, the web engine view by a module of its own, which is not checked here.
        if (i.to == i.from || BuildFolder(i.file) != fs::path(i.from)) continue;
        used[i.from].insert(i.to);
    }
    // Modules with no CMakeLists.txt of their own are skipped. For a module with no includes,
    // used[m.name] adds an empty set, so every module it links is reported.
    for (const ModuleLayer& m : ModuleOrder()) {
        if (!fs::exists(kSourceTree / m.name / "CMakeLists.txt")) continue;
        // Both directions are held: every included module must be linked, and every linked module
        // must be included.
        const std::set<std::string> linked = LinkedModules(kSourceTree, m.name);
        for (const std::string& to : used[m.name])
            EXPECT_TRUE(linked.count(to)) << "src/" << m.name << " includes " << to
                                          << " but its CMakeLists.txt does not link it";
        for (const std::string& to : linked)
            EXPECT_TRUE(used[m.name].count(to)) << "src/" << m.name << "/CMakeLists.txt links "
                                                << to << ", which it never includes";
    }
}
