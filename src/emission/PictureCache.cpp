/*
 * Reads each named picture from the folder once and keeps it until clear empties the hash.
 */
#include "emission/PictureCache.h"

#include "emission/CardLook.h"

namespace emission
{

const QImage& PictureCache::picture(const QString& name)
{
    auto it = m_pictures.find(name);
    if (it == m_pictures.end()) {
        QImage image;
        // A failed load is stored as a null image, so the file is not tried again.
        if (!loadPicture(m_folder, name, &image)) image = QImage();
        it = m_pictures.insert(name, image);
    }
    return *it;
}

void PictureCache::clear()
{
    m_pictures.clear();
}

} // namespace emission
