#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading back what the program printed: PDF pages and texts (poppler-utils) and bar codes
// decoded from pictures (zbar-tools).
namespace testing_support
{

inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString& pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of pages first..last (1-based; 0 = every page), laid out as on the page.
inline QString pdfText(const QString& pdf, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0) args << QStringLiteral("-f") << QString::number(first);
    if (last > 0) args << QStringLiteral("-l") << QString::number(last);
    return runTool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// Page n (1-based) of a PDF as a picture at dpi.
inline QImage pdfPage(const QString& pdf, int page, int dpi, const QString& workFolder)
{
    const QString base = workFolder + QStringLiteral("/pagina");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// Every Interleaved 2 of 5 code zbarimg finds in the picture, as digit texts.
inline QStringList decodeBarcodes(const QImage& image, const QString& workFolder)
{
    const QString file = workFolder + QStringLiteral("/leitura.png");
    image.save(file);
    const QString out = runTool(QStringLiteral("zbarimg"),
                                {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                 QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), file});
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testing_support
