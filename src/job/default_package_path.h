#pragma once
// Where a package goes when the user chose no path: a time-stamped file in the folder
// "Tamberly生成数据包" on the desktop.

#include <ctime>
#include <string>

namespace caskwell {

// The user's desktop folder: XDG_DESKTOP_DIR from user-dirs.dirs, else ~/Desktop; the home is
// $HOME, else the account's home folder.
std::string desktopDirectory();

// desktop + "/Tamberly生成数据包": where packages go when the user chose no path.
std::string defaultPackageFolder(const std::string& desktop);

// desktop + "/Tamberly生成数据包/" + ("aliS" for a Business Assistant package, else "aliT") +
// the time stamp + ".csv", or with "-2", "-3"... before ".csv" when a package, journal or image
// folder of that name is there. Creates the folder.
std::string defaultPackagePath(const std::string& desktop, bool bizPackage, const std::tm& now);

// The package's image folder: the package's folder followed by its file name cut before the
// first ".".
std::string imageFolderFor(const std::string& packagePath);

} // namespace caskwell
