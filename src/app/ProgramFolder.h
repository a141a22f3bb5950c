#pragma once

#include <QString>

namespace app
{

// The existing path of the file named name in folder, letter case ignored (organisers coming
// from Windows name "Logo1.JPG" and expect "logo1.jpg" to find it), or the plain path when
// nothing matches.
QString findInFolder(const QString& folder, const QString& name);

} // namespace app
