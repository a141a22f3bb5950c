#include "emission/Barcode.h"
#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <QPainter>
#include <gtest/gtest.h>

using emission::GeraImagemBarra;

namespace
{
// The columns of the picture's top row as 1 (black) and 0 (white).
QString columns(const QImage& img)
{
    QString s;
    for (int x = 0; x < img.width(); ++x)
        s += QColor(img.pixel(x, 0)) == QColor(Qt::black) ? u'1' : u'0';
    return s;
}

// The picture on a white sheet with a quiet zone, enlarged by a whole factor.
QImage onPaper(const QImage& code, int factor)
{
    QImage paper((code.width() + 40) * factor, (code.height() + 20) * factor, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter p(&paper);
    p.drawImage(QRect(20 * factor, 10 * factor, code.width() * factor, code.height() * factor), code);
    return paper;
}
} // namespace

TEST(GeraImagemBarra, GeometryOfTheCode)
{
    const struct {
        const char* digits;
        int width;
    } cases[] = {{"0001300024", 99}, {"00037", 63}, {"000037", 63}, {"7", 27}, {"", 9}};
    for (const auto& c : cases) {
        const QImage img = GeraImagemBarra(QLatin1String(c.digits));
        ASSERT_FALSE(img.isNull()) << c.digits;
        EXPECT_EQ(img.size(), QSize(c.width, 50)) << c.digits;
    }
    const QString ten = columns(GeraImagemBarra(QStringLiteral("0001300024")));
    EXPECT_TRUE(ten.startsWith(QLatin1String("1010")));
    EXPECT_TRUE(ten.endsWith(QLatin1String("11101")));
    // Every column is one colour from the top row to the bottom one.
    const QImage img = GeraImagemBarra(QStringLiteral("12"));
    for (int x = 0; x < img.width(); ++x)
        for (int y = 1; y < 50; ++y)
            ASSERT_EQ(img.pixel(x, y), img.pixel(x, 0));
    // "12": start, then the bars of 1 (w n n n w) interleaved with the spaces of 2 (n w n n w), stop.
    EXPECT_EQ(columns(img), QStringLiteral("1010"
                                           "111"
                                           "0"
                                           "1"
                                           "000"
                                           "1"
                                           "0"
                                           "1"
                                           "0"
                                           "111"
                                           "000"
                                           "11101"));
}

TEST(GeraImagemBarra, OddCountsTakeALeadingZeroAndNonDigitsGiveNothing)
{
    EXPECT_EQ(GeraImagemBarra(QStringLiteral("00007")), GeraImagemBarra(QStringLiteral("000007")));
    EXPECT_EQ(GeraImagemBarra(QStringLiteral("037")), GeraImagemBarra(QStringLiteral("0037")));
    for (const char* bad : {"12a4", " 1234", "12-34", "１２"})
        EXPECT_TRUE(GeraImagemBarra(QString::fromUtf8(bad)).isNull()) << bad;
}

TEST(GeraImagemBarra, ScansBackToItsDigits)
{
    testing_support::TempFolder dir;
    for (const char* digits : {"0001300024", "0002500036", "000037", "9876543210", "00007"}) {
        const QImage code = GeraImagemBarra(QLatin1String(digits));
        QString expected = QLatin1String(digits);
        if (expected.size() % 2) expected.prepend(QLatin1Char('0'));
        for (int factor : {1, 2, 3})
            EXPECT_EQ(testing_support::decodeBarcodes(onPaper(code, factor), dir.path()),
                      QStringList{expected})
                << digits << " x" << factor;
    }
}
