#pragma once
// The options file options/options.ini: the settings of the configuration tab, kept in GBK with
// CR LF line ends. It is written with its default content when missing, loaded once at start-up
// and written back only by "保存配置".

#include "config/app_home.h"
#include "config/settings.h"
#include "config/user_message.h"

#include <string>

namespace caskwell {

// The default file as UTF-8 text (24 lines, each ended by CR LF).
std::string defaultOptionsText();

// Creates the options folder and writes the default file when the file is missing. False when
// the file does not exist afterwards (a read-only home): loading then reads empty values.
bool ensureOptionsFile(const AppHome& home);

// Reads the file into the settings and sets the output mode. A missing key reads as empty.
void loadOptions(const AppHome& home, SettingsModel& model);

struct SaveOutcome {
    bool completed = false; // every key written and the output mode taken over
    UserMessage message;    // what the host shows
};

// The run option "修正可能被拒绝的数据" as the options file remembers it; off when the file has
// no such key.
bool loadMendOption(const AppHome& home);
// Remembers the run option; false when the file could not be written.
bool saveMendOption(const AppHome& home, bool mend);

// "保存配置": writes the keys one at a time, in order. Link handling 3 with an empty replacement
// link stops after the link handling, with the keys written so far left in the file.
SaveOutcome saveOptions(const AppHome& home, SettingsModel& model);

} // namespace caskwell
