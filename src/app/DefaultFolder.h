#pragma once

#include <QString>

namespace app
{

// True for an executable installed in a PREFIX/bin folder (by the package, /usr/bin, or by
// "cmake --install"); false for one that runs from a build tree, whose top folder holds the
// CMakeCache.txt beside the executables.
bool runsInstalled(const QString& executableFolder);

// The program folder when none is given with --pasta.
struct DefaultFolder {
    QString path;    // the folder, absolute
    QString message; // said to the operator once: on the start that made the folder
    bool ok = true;  // false: the folder could not be made (message says which)
};

// The current folder for a program run from its build tree (the developers' and the tests'
// way); for an installed program, the user's data folder (QStandardPaths::AppDataLocation with
// the application name "tombolaria": ~/.local/share/tombolaria), made on its first start, so
// that working files never land in a system folder.
DefaultFolder defaultProgramFolder(const QString& executableFolder);

} // namespace app
