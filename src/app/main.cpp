// caskwell: the desktop program.
#include "app/command_line.h"
#include "app/program.h"
#include "app/style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and usage errors: printed with a core application, which needs no display, and
// with the toolkit's own texts in the program's language.
int answerWithoutWindow(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts);
    const caskwell::CommandLineReading reading =
        caskwell::readCommandLine(QCoreApplication::arguments());
    if (reading.outcome == caskwell::CommandLineReading::Outcome::UsageError) {
        std::fprintf(stderr, "caskwell: %s\n", reading.text.simplified().toUtf8().constData());
        return 2;
    }
    std::fputs(reading.text.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("caskwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CASKWELL_VERSION));
    const caskwell::CommandLineReading reading = caskwell::readCommandLine(argumentsOf(argc, argv));
    if (reading.outcome != caskwell::CommandLineReading::Outcome::Run)
        return answerWithoutWindow(argc, argv);
    // As root the embedded browser cannot start inside its sandbox and the program would end
    // half-way; said before anything (a demo's temporary home included) is made.
    const char* sandboxOff = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (::geteuid() == 0 && (sandboxOff == nullptr || std::string_view(sandboxOff) != "1")) {
        std::fputs("caskwell: 以 root 身份运行时内嵌浏览器不能在沙箱中启动，"
                   "请设置 QTWEBENGINE_DISABLE_SANDBOX=1 后再运行\n",
                   stderr);
        return 1;
    }

    // The embedded browser shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.caskwell.Caskwell"));
    QApplication application(argc, argv);
    caskwell::applyProgramStyle(application);
    caskwell::Program program(reading.line);
    if (!program.start())
        return program.handedOver() ? 0 : 1;
    return QApplication::exec();
}
