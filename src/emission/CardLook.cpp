/*
 * Converts stored colour numbers to QColor and back, draws a built-in centre picture once, finds
 * and loads picture files, and stores the emission panel's picture choices in the settings record.
 * Each escolhe function first checks through loads that the file reads as an image, which also
 * fills in the refusal message. It may then add a size warning and stores the name as given. Only
 * escolheCuringa also hands the image to the record through CarregaCuringa. The limpa functions
 * store "Nenhum" in place of a name.
 */
#include "emission/CardLook.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <vector>

namespace emission
{

// Red is the lowest byte, then green, then blue: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000
// gives QColor(0, 0, 255). Bits above the third byte are dropped.
QColor colorFromValue(int v)
{
    return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}
// The inverse of colorFromValue: QColor(255, 0, 0) gives 255 and white gives 0xFFFFFF.
int valueFromColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QImage builtinCuringa()
{
    // A function-local static, so the picture is drawn on the first call only and every later call
    // returns that same image.
    static const QImage image = [] {
        QImage img(100, 100, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 70, 140), 4));
        p.setBrush(QColor(255, 215, 0));
        p.drawEllipse(QRectF(4, 4, 92, 92));
        QPainterPath star;
        // Ten points 36 degrees apart, starting straight up at -90 degrees and alternating radius
        // 40 and 17, make a five-pointed star centred in the 100 by 100 image.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 40 : 17;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(50 + r * std::cos(a), 50 + r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(0, 70, 140), 2));
        p.setBrush(QColor(200, 30, 40));
        p.drawPath(star);
        return img;
    }();
    return image;
}

QString picturePath(const QString& folder, const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) return QString();
    // An absolute path is returned as typed, without checking that it exists; the callers' isFile
    // check catches a missing file.
    if (QFileInfo(n).isAbsolute()) return n;
    return app::findInFolder(folder, n);
}

bool loadPicture(const QString& folder, const QString& name, QImage* out)
{
    const QString path = picturePath(folder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    QImageReader reader(path);
    // The format comes from the file's bytes, so a picture whose extension does not match its
    // contents still loads.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) return false;
    // out may be null when only the check is wanted, as escolheFundo and escolheApresenta do.
    if (out) *out = img;
    return true;
}

namespace
{
// Steps 1 and 2 of every picture choice: the file must load.
bool loads(const QString& folder, const QString& file, QImage* img, app::Outcome& told)
{
    if (loadPicture(folder, file, img)) return true;
    told.fail(QStringLiteral("O arquivo de imagem não é compatível com o sistema."),
              QStringLiteral("Imagem inválida"), app::Icon::Information);
    return false;
}
} // namespace

bool CarregaCuringa(app::SettingsRecord& settings, const QString& folder, const QString& file)
{
    QImage img;
    // On failure the record is left exactly as it was.
    if (!loadPicture(folder, file, &img)) return false;
    settings.aplicaCuringa(img);
    return true;
}

app::Outcome escolheCuringa(app::SettingsRecord& settings, const QString& folder, const QString& file)
{
    app::Outcome out;
    QImage img;
    if (!loads(folder, file, &img, out)) return out;
    // Only a warning: a larger file is still stored, with the warning in the returned outcome.
    if (QFileInfo(picturePath(folder, file)).size() > 5000)
        out.tell(QStringLiteral("O arquivo de imagem é muito grande. Procure mantê-lo na faixa de 5KBytes."),
                 QStringLiteral("Imagem do curinga muito grande para a memória de impressão"),
                 app::Icon::Information);
    // The name is stored as given, not resolved, so later loads resolve it again against the
    // folder.
    settings.setCCuringa(file);
    CarregaCuringa(settings, folder, file);
    return out;
}

app::Outcome escolheFundo(app::SettingsRecord& settings, const QString& folder, const QString& file)
{
    app::Outcome out;
    if (!loads(folder, file, nullptr, out)) return out;
    if (QFileInfo(picturePath(folder, file)).size() > 500000)
        out.tell(
            QStringLiteral("O arquivo de imagem é muito grande. Procure mantê-lo na faixa de 500KBytes."),
            QStringLiteral("Imagem de fundo muito grande para a memória de impressão"),
            app::Icon::Information);
    settings.setCFundo(file);
    return out;
}

app::Outcome escolheApresenta(app::SettingsRecord& settings, const QString& folder, const QString& file)
{
    app::Outcome out;
    if (!loads(folder, file, nullptr, out)) return out;
    settings.setCApresenta(file);
    return out;
}

void limpaFundo(app::SettingsRecord& settings)
{
    // Stored as a name like any other, so whatever reads the record meets "Nenhum" in place of a
    // file.
    settings.setCFundo(QStringLiteral("Nenhum"));
}
void limpaApresenta(app::SettingsRecord& settings)
{
    settings.setCApresenta(QStringLiteral("Nenhum"));
}

} // namespace emission
