#include "app/CommandLine.h"

#include "platform/NativePath.h"

#include <QDir>
#include <QUrl>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

// The toolkit's own options; it takes them out of the arguments when the application object
// is made, and some carry a value in the next argument.
bool IsToolkitOption(const QString& arg, bool& takesValue) {
    // Names are matched without their dashes, so "-style" and "--style" are the same option.
    static const QStringList withValue{"platform",        "platformpluginpath",
                                       "platformtheme",   "plugin",
                                       "qmljsdebugger",   "display",
                                       "geometry",        "style",
                                       "stylesheet",      "session",
                                       "title",           "name",
                                       "qwindowgeometry", "qwindowtitle",
                                       "qwindowicon"};
    static const QStringList flags{"reverse", "widgetcount", "nograb",
                                   "dograb",  "sync",        "testability"};
    QString name = arg;
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 2);
    else if (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    else
        return false;
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0) name.truncate(equals);
    // With the value joined by '=' ("-style=fusion") nothing more is consumed; "-style fusion"
    // sets takesValue so the caller skips "fusion".
    takesValue = equals < 0 && withValue.contains(name);
    return withValue.contains(name) || flags.contains(name);
}

bool IsFileUrl(const QString& arg) {
    return arg.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// A file manager passes file:// URLs; any other URL is not a local file and opens nothing.
QString LocalPath(const QString& arg, const QString& workingFolder) {
    if (IsFileUrl(arg)) {
        const QUrl url(arg);
        const bool here = url.host().isEmpty() || url.host() == QLatin1String("localhost");
        if (!url.isValid() || !url.isLocalFile() || !here) return {};
        // The path's bytes as percent-encoded (%E9 for a Latin-1 name), not as Qt would
        // decode them with U+FFFD in their place.
        return QDir::cleanPath(PathFromNative(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
    }
    const qsizetype scheme = arg.indexOf(QLatin1String("://"));
    if (scheme > 0 && !arg.left(scheme).contains(QLatin1Char('/'))) return {};
    // A relative name is resolved against the working folder, and cleanPath folds "." and "..":
    // "../b.cbz" from /home/u/x becomes /home/u/b.cbz.
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(arg));
}

CommandLine Refuse(const QString& problem) {
    CommandLine refused;
    refused.action = CommandLine::Action::BadUsage;
    refused.problem = problem;
    return refused;
}

// The folder the reader was started from, its bytes kept as the arguments' are.
QString WorkingFolder() {
    char folder[PATH_MAX];
    // When getcwd fails, for example on a longer path than the buffer holds, Qt's own decoding of
    // the folder is used instead.
    if (::getcwd(folder, sizeof folder) != nullptr) return PathFromNative(folder);
    return QDir::currentPath();
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder) {
    CommandLine result;
    bool fileSeen = false;
    qsizetype i = 0;
    bool optionsEnded = false;
    auto takeFile = [&](const QString& arg) {
        // Only the first file is looked at; later ones are ignored, as they always were.
        if (fileSeen) return;
        fileSeen = true;
        result.comic = LocalPath(arg, workingFolder);
    };
    for (; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // A lone "-" is a file name, not an option. Everything after "--" is a file. Empty
        // arguments are passed over.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (!arg.isEmpty()) takeFile(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            result.action = CommandLine::Action::ShowHelp;
            // Parsing stops here, so later arguments are never checked: "--help --bogus" shows the
            // help, not a refusal.
            return result;
        } else if (arg == QLatin1String("--version")) {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        } else if (arg == QLatin1String("--app-folder") ||
                   arg.startsWith(QLatin1String("--app-folder="))) {
            QString folder;
            // "--app-folder=" gives an empty folder and is refused, as is "--app-folder" as the
            // last argument.
            if (arg.contains(QLatin1Char('='))) {
                folder = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as it stands, even when it starts with '-'.
                folder = arguments.at(++i);
            }
            if (folder.isEmpty()) return Refuse(QStringLiteral("--app-folder needs a folder"));
            // A relative folder is resolved against the working folder, as file names are.
            result.appFolder = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(folder));
        } else if (bool takesValue = false; IsToolkitOption(arg, takesValue)) {
            // When the option is the last argument, this steps past the end and the loop simply
            // finishes.
            if (takesValue) ++i;
        } else {
            return Refuse(QStringLiteral("unknown option ") + arg);
        }
    }
    return result;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    QStringList arguments;
    // Each argument keeps its bytes: a file name need not be UTF-8.
    for (int i = 1; i < argc; ++i)
        arguments << PathFromNative(argv[i]);
    return ParseCommandLine(arguments, WorkingFolder());
}

QString CommandLineUsage() {
    return QStringLiteral(
        "Usage: quillzen [OPTION]... [COMIC]\n"
        "Quillzen CBR Reader: read comic books kept as .cbr or .rar (RAR), .cbz (ZIP),\n"
        ".cb7 (7z) or .cbt (tar) files.\n"
        "COMIC, a path or a file:// URL, is opened at start.\n"
        "\n"
        "  --app-folder DIR  keep the skin, settings, lists and thumbnails in DIR\n"
        "  -h, --help        show this help and exit\n"
        "  --version         show the version and exit\n"
        "\n"
        "Without --app-folder the reader uses its own folder when that holds Data/ and is\n"
        "writable, otherwise $XDG_DATA_HOME/quillzen (~/.local/share/quillzen).\n");
}

QString VersionText() {
    return QStringLiteral("Quillzen CBR Reader ") + QLatin1String(QUILLZEN_VERSION) +
           QLatin1Char('\n');
}

int AnswerCommandLine(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(CommandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::fputs(VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::BadUsage:
        // The problem comes first, then the full usage, all on standard error; status 2 marks bad
        // usage.
        std::fprintf(stderr, "quillzen: %s\n%s", commandLine.problem.toLocal8Bit().constData(),
                     CommandLineUsage().toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // Run prints nothing and returns 0.
    return 0;
}
