#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace emission
{

// The pictures of the program folder that the sheets of one emission print (raffle pictures,
// sponsors' logos): each file is read once, and a missing or unreadable one is remembered as
// such, so a thousand sheets do not read the same file a thousand times.
class PictureCache
{
public:
    // The pictures of the folder (the program folder).
    explicit PictureCache(const QString& folder) : m_folder(folder) {}
    // The picture by its name (found as loadPicture finds it); a null image when there is none.
    const QImage& picture(const QString& name);
    // Forgets what was read (the next emission reads the files again).
    void clear();

private:
    QString m_folder;
    QHash<QString, QImage> m_pictures;
};

} // namespace emission
