#pragma once

#include <QString>

namespace app
{

// The program folder: where every working file, picture and sound lives. The current folder
// unless the program or the command-line tool was given --pasta.
QString programFolder();
void setProgramFolder(const QString& folder);
// A file of the program folder by its bare name.
QString programFile(const QString& name);
// Looks a file of the program folder up without regard to letter case (organisers coming from
// Windows name "Logo1.JPG" and expect "logo1.jpg" to find it). Returns the existing path, or
// the plain path when nothing matches.
QString findProgramFile(const QString& name);
// The same look-up in any folder: the existing path of the file named name in folder (letter
// case ignored), or the plain path when nothing matches.
QString findInFolder(const QString& folder, const QString& name);

} // namespace app
