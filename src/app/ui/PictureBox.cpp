/*
 * Holds one picture and paints it scaled into the contents rectangle, centred with its proportions
 * kept; loading a file and setting an image both replace it and schedule a repaint.
 */
#include "app/ui/PictureBox.h"

#include "app/ProgramFolder.h"

#include <QImageReader>
#include <QPainter>

namespace app
{

bool PictureBox::loadFile(const QString& folder, const QString& name)
{
    QImage image;
    // A blank or all-space name leaves image null, so the picture is cleared and false comes back.
    if (!name.trimmed().isEmpty()) {
        QImageReader reader(findInFolder(folder, name.trimmed()));
        reader.setAutoTransform(true);
        image = reader.read();
    }
    setImage(image);
    return !image.isNull();
}

void PictureBox::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400x200 picture in a 100x100 box becomes 100x50, centred with 25 pixels free above and
    // below.
    const QSize size = m_image.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(contentsRect().center());
    p.drawImage(target, m_image);
}

} // namespace app
