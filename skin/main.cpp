// quillzen_skin: draws everything that ships beside the reader's executable.
//
//   quillzen_skin <folder> [--stamp <file>]   write the skin into the application folder
//   quillzen_skin --verify <folder>           check a skin in use (exit 1 on any problem)
//   quillzen_skin --self-test                 the skin's own test
//   quillzen_skin --contact-sheet <folder>    review sheets of the whole look
//
// It needs no display: run it with QT_QPA_PLATFORM=offscreen.
#include "AppIcon.h"
#include "ContactSheet.h"
#include "SelfTest.h"
#include "SkinVerifier.h"
#include "SkinWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {
int Fail(const QStringList& problems) {
    QTextStream err(stderr);
    for (const QString& problem : problems)
        err << "quillzen_skin: " << problem << Qt::endl;
    return problems.isEmpty() ? 0 : 1;
}

int Usage() {
    return Fail(
        {QStringLiteral("usage: quillzen_skin <folder> [--stamp <file>] | --verify <folder>"
                        " | --self-test | --contact-sheet <folder> | --app-icons <folder>")});
}

int Write(const QStringList& args) {
    const QStringList problems = skin::WriteSkin(args.at(1));
    if (!problems.isEmpty()) return Fail(problems);
    if (args.size() == 4 && args.at(2) == QLatin1String("--stamp")) {
        QFile stamp(args.at(3));
        if (!stamp.open(QIODevice::WriteOnly)) return Fail({"cannot write " + args.at(3)});
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == QLatin1String("--self-test")) return skin::RunSelfTest();
    if (args.size() == 3 && args.at(1) == QLatin1String("--verify")) {
        return Fail(skin::VerifySkin(args.at(2), skin::VerifyMode::Installed));
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--contact-sheet")) {
        return skin::WriteContactSheets(args.at(2)) ? 0 : Fail({"cannot write the sheets"});
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--app-icons")) {
        return Fail(skin::WriteAppIcons(args.at(2)));
    }
    if ((args.size() == 2 || args.size() == 4) && !args.at(1).startsWith(QLatin1String("--"))) {
        return Write(args);
    }
    return Usage();
}
