#pragma once
// The desktop program's own arguments: `caskwell [--home DIR] [--demo] [--screenshots DIR]`,
// with --help and --version. Reading them needs no window system, so help, version and usage
// errors work without a display.

#include <QString>
#include <QStringList>

#include <string>

namespace caskwell {

struct CommandLine {
    std::string home;        // the application home; empty: $CASKWELL_HOME or the XDG homes
    bool demo = false;       // run against the sample marketplace in a temporary home
    std::string screenshots; // save pictures of the main window and the wizard there, then end
};

struct CommandLineReading {
    enum class Outcome { Run, Help, Version, UsageError };
    Outcome outcome = Outcome::Run;
    CommandLine line; // for Run
    QString text;     // the help, the version line or the usage error (one line)
};

// `arguments` starts with the program's name, as QCoreApplication::arguments(). Texts of the
// toolkit's own (the help's headings, its parse errors) come in the language of the
// translations installed when it runs.
CommandLineReading readCommandLine(const QStringList& arguments);

} // namespace caskwell
