// caskwell: the desktop program.
#include "app/command_line.h"
#include "app/program.h"
#include "app/style.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    // The embedded browser shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("caskwell"));

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const std::optional<caskwell::CommandLine> commandLine = caskwell::readCommandLine(arguments);
    if (!commandLine) {
        std::cerr << caskwell::usageText;
        return 2;
    }

    caskwell::applyProgramStyle(application);
    caskwell::Program program(*commandLine);
    if (!program.start())
        return 1;
    return QApplication::exec();
}
