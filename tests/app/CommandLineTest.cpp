/*
 * Checks how ParseCommandLine turns an argument list into a CommandLine: an action (run, help,
 * version or bad usage), at most one comic as an absolute local path, an app folder, and a problem
 * text for a refusal. Most tests use the QStringList overload through Parse, with a fixed working
 * folder, so relative names resolve the same way on any machine. The last test goes through the
 * argc/argv overload, which resolves against the process's current folder and must keep a name's
 * raw bytes. AnswerCommandLine turns a parsed line into an exit status.
 */
#include "app/CommandLine.h"

#include "platform/NativePath.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A fixed folder takes the place of the working folder, so "rel/b.cbz" must become
// "/home/reader/comics/rel/b.cbz" wherever the test runs.
const QString kHere = QStringLiteral("/home/reader/comics");

CommandLine Parse(const QStringList& arguments) {
    return ParseCommandLine(arguments, kHere);
}
} // namespace

TEST(CommandLine, TheComicArgumentBecomesAnAbsoluteLocalPath) {
    // Each pair holds an argument and the comic path it must give. "../up/c.cbr" shows the dot-dot
    // folded away: /home/reader/comics/../up becomes /home/reader/up. A file URL's percent escapes
    // are decoded, and its scheme matches in any letter case.
    const std::pair<QString, QString> cases[] = {
        {"/abs/a.cbr", "/abs/a.cbr"},
        {"rel/b.cbz", "/home/reader/comics/rel/b.cbz"},
        {"../up/c.cbr", "/home/reader/up/c.cbr"},
        {"file:///abs/My%20Comic.cbz", "/abs/My Comic.cbz"},
        {"file:///abs/%C3%A9t%C3%A9.cbr", QString::fromUtf8("/abs/\xC3\xA9t\xC3\xA9.cbr")},
        {"FILE:///abs/upper.cbr", "/abs/upper.cbr"},
        // Not a local file: nothing to open, and no path is made up from it.
        {"http://example.com/a.cbr", ""},
        {"sftp://host/a.cbr", ""},
        {"file://otherhost/a.cbr", ""},
        {"/abs/d.rar", "/abs/d.rar"},
    };
    // An argument that is not a local file still leaves the action at Run, but with an empty
    // comic, so the reader starts without opening anything.
    for (const auto& [arg, expected] : cases) {
        const CommandLine line = Parse({arg});
        EXPECT_EQ(line.action, CommandLine::Action::Run) << arg.toStdString();
        EXPECT_EQ(line.comic, expected) << arg.toStdString();
    }
}

TEST(CommandLine, OnlyTheFirstFileCountsAndOptionsMayComeAnywhere) {
    // --app-folder takes the next argument as its value and resolves it against the working
    // folder, as a comic is. Of the two file names, only one.cbr is kept.
    CommandLine line = Parse({"--app-folder", "portable", "one.cbr", "two.cbr"});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.appFolder, QStringLiteral("/home/reader/comics/portable"));
    EXPECT_EQ(line.comic, QStringLiteral("/home/reader/comics/one.cbr"));

    // The --app-folder=value form works too, even after the comic, and an absolute value is kept
    // as given.
    line = Parse({"one.cbr", "--app-folder=/data/q"});
    EXPECT_EQ(line.appFolder, QStringLiteral("/data/q"));
    EXPECT_EQ(line.comic, QStringLiteral("/home/reader/comics/one.cbr"));

    // After "--", a leading dash no longer marks an option, so "--odd name.cbr" is a file name,
    // space included.
    line = Parse({"--", "--odd name.cbr"});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.comic, QStringLiteral("/home/reader/comics/--odd name.cbr"));

    EXPECT_TRUE(Parse({}).comic.isEmpty());
}

TEST(CommandLine, HelpVersionAndRefusals) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::ShowHelp);
    // --version wins over a comic given before it.
    EXPECT_EQ(Parse({"a.cbr", "--version"}).action, CommandLine::Action::ShowVersion);
    // The first of help and version wins, even after an option that would be refused later.
    EXPECT_EQ(Parse({"--version", "--bogus"}).action, CommandLine::Action::ShowVersion);

    // Each of these must be refused with a problem text: an unknown long or short option,
    // --app-folder with no value or an empty one, and --helpme, which shows that --help must match
    // whole and not as a prefix.
    for (const QStringList& bad :
         {QStringList{"--bogus"}, QStringList{"-x", "a.cbr"}, QStringList{"--app-folder"},
          QStringList{"--app-folder="}, QStringList{"--helpme"}}) {
        const CommandLine line = Parse(bad);
        EXPECT_EQ(line.action, CommandLine::Action::BadUsage) << bad.join(' ').toStdString();
        EXPECT_FALSE(line.problem.isEmpty());
    }
}

TEST(CommandLine, TheToolkitsOwnOptionsArePassedOver) {
    // Toolkit options are skipped together with the value that follows them, so neither
    // "offscreen" nor ":3" is taken for the comic.
    const CommandLine line =
        Parse({"-platform", "offscreen", "-style=fusion", "-reverse", "--display", ":3", "a.cbz"});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.comic, QStringLiteral("/home/reader/comics/a.cbz"));
}

TEST(CommandLine, AnswersExitWithTheConventionalStatus) {
    CommandLine line;
    line.action = CommandLine::Action::ShowVersion;
    EXPECT_EQ(AnswerCommandLine(line), 0);
    line.action = CommandLine::Action::ShowHelp;
    EXPECT_EQ(AnswerCommandLine(line), 0);
    // Help and version answer with status 0, and bad usage answers with 2.
    EXPECT_EQ(AnswerCommandLine(Parse({"--nope"})), 2);
    EXPECT_TRUE(VersionText().startsWith(QStringLiteral("Quillzen CBR Reader ")));
    EXPECT_TRUE(CommandLineUsage().contains(QStringLiteral("--app-folder")));
}

// A file name that is not UTF-8 (Latin-1 0xE9 alone) was read with U+FFFD in place of the byte
// and answered with "File Error!". The comic's path keeps the name's bytes now, from the
// argument itself or from a file:// URL's percent-encoding; an option's value and a later
// argument do not change which comic is meant.
TEST(CommandLine, AComicNameThatIsNotUtf8KeepsItsBytes) {
    // For a relative name, the argv overload resolves against the process's current folder, taken
    // here as native bytes for the last case.
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    const std::pair<std::vector<QByteArray>, QByteArray> cases[] = {
        {{"/comics/caf\xE9.cbz"}, "/comics/caf\xE9.cbz"},
        {{"file:///comics/caf%E9.cbz"}, "/comics/caf\xE9.cbz"},
        {{"/comics/caf\xC3\xA9.cbz"}, "/comics/caf\xC3\xA9.cbz"},
        {{"file:///comics/caf%C3%A9.cbz"}, "/comics/caf\xC3\xA9.cbz"},
        {{"--app-folder", "/data/\xE9", "/comics/a\xFF.cbz"}, "/comics/a\xFF.cbz"},
        {{"/comics/a.cbz", "/comics/caf\xE9.cbz"}, "/comics/a.cbz"},
        {{"--", "caf\xE9.cbr"}, here + "/caf\xE9.cbr"},
    };
    for (const auto& [args, bytes] : cases) {
        // owned holds the byte arrays for the whole pass of the loop, so the char pointers in argv
        // stay valid while the parser reads them. A program name goes in front, as in main's argv.
        std::vector<QByteArray> owned = args;
        owned.insert(owned.begin(), QByteArray("quillzen"));
        std::vector<char*> argv;
        for (QByteArray& arg : owned)
            argv.push_back(arg.data());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(owned.back().toStdString());
        EXPECT_EQ(line.action, CommandLine::Action::Run);
        // NativePath turns the parsed comic back into file-system bytes, so a lone 0xE9 byte must
        // come back exactly as it was passed.
        EXPECT_EQ(NativePath(line.comic), bytes);
    }
}
