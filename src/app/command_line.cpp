/*
 * Turns the program's argument list into one of four outcomes: run with a CommandLine, show help,
 * show the version, or refuse with a one-line usage error. It builds a QCommandLineParser with the
 * help, version, --home, --demo and --screenshots options, then checks in a fixed order: parse
 * errors, help, version, stray positional arguments, empty folder values, and --demo together with
 * --home. Only when every check passes are the option values copied into the reading, whose
 * outcome is still the default Run.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace caskwell {

namespace {

// Reads a literal as UTF-8, so the Chinese texts below keep their characters.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

CommandLineReading readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(u("Caskwell：把 1688 宝贝复制成淘宝助理或阿里助手的数据包。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  u("程序目录：设置、cookie、缓存都放在这一个目录里；"
                                    "不给时用 $CASKWELL_HOME，再不给时按 XDG 目录分放。"),
                                  u("目录"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  u("在示例市场上试用：启动 caskwell-market，用一个临时程序目录，"
                                    "程序结束时一并清除。"));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        u("把主窗口和生成向导的截图存到这个目录（main-window.png、wizard.png），然后结束。"),
        u("目录"));
    parser.addOptions({home, demo, screenshots});

    CommandLineReading reading;
    // Sets the outcome and text, then returns a copy of the reading, so each check below can end
    // the function with a single `return refuse(...)`.
    const auto refuse = [&reading](const QString& why) {
        reading.outcome = CommandLineReading::Outcome::UsageError;
        reading.text = why;
        return reading;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // The toolkit's parser may also know --help-all, which shows the same here.
    if (parser.isSet(help) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        reading.outcome = CommandLineReading::Outcome::Help;
        reading.text = parser.helpText();
        return reading;
    }
    if (parser.isSet(version)) {
        reading.outcome = CommandLineReading::Outcome::Version;
        reading.text = QCoreApplication::applicationName() + u' ' +
                       QCoreApplication::applicationVersion() + u'\n';
        return reading;
    }
    // Any bare word is refused, e.g. `caskwell foo bar` gives the usage error ending in "foo bar".
    if (!parser.positionalArguments().isEmpty())
        return refuse(u("多余的参数：") + parser.positionalArguments().join(u' '));
    // `--home=` parses with an empty value, which CommandLine would read as "not given", so an
    // empty folder is refused rather than silently falling back to the default home.
    for (const QCommandLineOption* folder : {&home, &screenshots})
        if (parser.isSet(*folder) && parser.value(*folder).isEmpty())
            return refuse(u("--") + folder->names().first() + u(" 需要一个目录"));
    if (parser.isSet(demo) && parser.isSet(home))
        return refuse(u("--demo 自带临时程序目录，不能与 --home 同用"));

    // An unset option gives an empty string here, which is how CommandLine marks "not given".
    reading.line.home = parser.value(home).toStdString();
    reading.line.demo = parser.isSet(demo);
    reading.line.screenshots = parser.value(screenshots).toStdString();
    return reading;
}

} // namespace caskwell
