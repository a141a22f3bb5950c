/*
 * Checks readFirstSheet and numberText. Each test collects what readFirstSheet passes to its
 * callback: a row number and the texts of the first two cells. It then compares these rows with an
 * expected list, or checks the SheetResult that is returned. The inputs are the workbook and
 * OpenDocument fixtures, CSV and UTF-16 text written to a temporary folder, and zip archives built
 * with makeZip and workbookParts. Some of those archives are then patched byte by byte. The last
 * test feeds damaged, oversized or over-nested inputs and expects a failed result whose error
 * contains a given reason fragment, with at most one row delivered first.
 */
#include "validation/SheetReader.h"
#include "ValiTestSupport.h"
#include "ZipMaker.h"

#include <QBuffer>

using namespace validation;
using namespace vali_test;

namespace
{

// One delivered row: the row number the reader reports and the texts of columns one and two. The
// defaulted equality lets whole vectors be compared with EXPECT_EQ.
struct Row {
    qint64 r;
    QString a, b;
    bool operator==(const Row&) const = default;
};

// Reads the whole file, keeping every callback argument in order; returning true asks the reader
// to go on. When result is given it receives the SheetResult, so a test can check ok and error as
// well as the rows.
std::vector<Row> readAllRows(const QString& path, SheetResult* result = nullptr)
{
    std::vector<Row> rows;
    const SheetResult r = readFirstSheet(path, [&](qint64 n, const QString& a, const QString& b) {
        rows.push_back({n, a, b});
        return true;
    });
    // The status is copied only on request, so tests that care only about rows pass nothing.
    if (result) *result = r;
    return rows;
}

QString fixture(const char* name)
{
    // TOMBOLARIA_FIXTURES is a string literal joined by adjacency, e.g. fixture("vendas.ods")
    // gives that folder followed by "/validation/vendas.ods".
    return QStringLiteral(TOMBOLARIA_FIXTURES "/validation/") + name;
}

QByteArray fixtureBytes(const char* name)
{
    QFile f(fixture(name));
    // A file that cannot be opened gives an empty array, which the failure loop below stops on
    // with ASSERT_FALSE(isEmpty()).
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Row numbers come from the sheet itself, so 10 is absent and 11 follows 9. The header row, the
// repeated 101, the 0 and the leading spaces all reach the callback unchanged.
const std::vector<Row> SaleRows = {
    {1, "Cartela", "Vendida"}, {2, "101", "S"}, {3, "102", "N"}, {4, "103", "s"}, {5, "123456", "Sim"},
    {6, "  104", " S"},        {7, "101", "S"}, {8, "0", "S"},   {9, "105", "S"}, {11, "106", "S"}};

} // namespace

TEST(SheetReader, NumbersReadAsASpreadsheetShowsThem)
{
    // Integral values lose ".0" and their exponent (1.23456E5 gives 123456), a fraction keeps its
    // digits, and text or the empty string comes back as it was. A value too large for plain
    // digits keeps an exponent.
    const std::pair<const char*, const char*> cases[] = {{"123456", "123456"},
                                                         {"123456.0", "123456"},
                                                         {"1.23456E5", "123456"},
                                                         {"1.23456e+5", "123456"},
                                                         {"12.5", "12.5"},
                                                         {"-3", "-3"},
                                                         {"0", "0"},
                                                         {"abc", "abc"},
                                                         {"", ""},
                                                         {"1e300", "1e+300"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(numberText(stored), shown) << stored;
}

TEST(SheetReader, WorkbookAndOpenDocumentGiveTheFirstSheetsCells)
{
    // Both formats must give identical rows, so the two parsers are held to the same output.
    for (const char* name : {"vendas.xlsx", "vendas.ods"}) {
        SCOPED_TRACE(name);
        SheetResult result;
        const auto rows = readAllRows(fixture(name), &result);
        // The error text is printed only to explain a failure.
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(rows, SaleRows); // empty row 10 left out, second worksheet never read
    }
}

TEST(SheetReader, CsvWithEitherSeparator)
{
    testing_support::TempFolder folder;
    // Cases: semicolon or comma separators, quoted fields with doubled quotes, leading mark bytes
    // not kept in the first cell, columns past the second ignored, a blank line still numbered as
    // a row with empty cells, and tabs. A "sep=" first line sets the separator without being
    // counted as a row, in any letter case, so "6,5" stays one field. A file holding only that
    // line yields no rows but still succeeds.
    const std::pair<QByteArray, std::vector<Row>> cases[] = {
        {"1;S\r\n2;N\r\n", {{1, "1", "S"}, {2, "2", "N"}}},
        {"1,S\n\"2\",\"s\"\n", {{1, "1", "S"}, {2, "2", "s"}}},
        {"\xEF\xBB\xBF"
         "7;S;extra;more\n;;\n8;\"a;b\"",
         {{1, "7", "S"}, {2, "", ""}, {3, "8", "a;b"}}},
        {"\"x\"\"y\";S\r\n", {{1, "x\"y", "S"}}},
        {"5,S\r\n\r\n6,S", {{1, "5", "S"}, {2, "", ""}, {3, "6", "S"}}},
        // Tabs, as spreadsheet programs save "text" files; a comma inside a field stays.
        {"5\tS, vendida\n6\tN\n", {{1, "5", "S, vendida"}, {2, "6", "N"}}},
        // The separator named on a first line of its own, which is not a row.
        {"sep=;\r\n5;S\r\n6,5;N\r\n", {{1, "5", "S"}, {2, "6,5", "N"}}},
        {"SEP=,\n5,S\n", {{1, "5", "S"}}},
        {"sep=;", {}},
    };
    for (const auto& [data, expected] : cases) {
        SCOPED_TRACE(data.toStdString());
        // Every case rewrites the same file name, so nothing from an earlier case can remain.
        writeBytes(folder.file("p.csv"), data);
        SheetResult result;
        EXPECT_EQ(readAllRows(folder.file("p.csv"), &result), expected);
        EXPECT_TRUE(result.ok);
    }
}

TEST(SheetReader, CsvInUtf16WithOrWithoutItsMark)
{
    testing_support::TempFolder folder;
    const QString text = QStringLiteral("Cartela;Situação\r\n12;S\r\n13;não\r\n");
    const std::vector<Row> expected{{1, "Cartela", "Situação"}, {2, "12", "S"}, {3, "13", "não"}};
    // Encodes text as UTF-16 by hand, high byte first for big-endian, optionally behind the
    // matching byte-order mark. Every character here fits one 16-bit unit, so no surrogate pairs
    // are needed.
    auto utf16 = [&](bool bigEndian, bool mark) {
        QByteArray out = mark ? (bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) : QByteArray();
        for (QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            if (bigEndian)
                out.append(hi).append(lo);
            else
                out.append(lo).append(hi);
        }
        return out;
    };
    // The two cases without a mark require the reader to detect UTF-16 and its byte order from the
    // content alone.
    const std::pair<const char*, QByteArray> cases[] = {
        {"little-endian with its mark", utf16(false, true)},
        {"big-endian with its mark", utf16(true, true)},
        {"little-endian without a mark", utf16(false, false)},
        {"big-endian without a mark", utf16(true, false)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        writeBytes(folder.file("p.csv"), data);
        SheetResult result;
        EXPECT_EQ(readAllRows(folder.file("p.csv"), &result), expected);
        EXPECT_TRUE(result.ok);
    }
    // A UTF-8 file with a stray NUL byte stays UTF-8; the NUL stays in the cell's text.
    writeBytes(folder.file("p.csv"), QByteArray("12\0"
                                                "34;S\r\n56;S\r\n",
                                                15));
    // The explicit lengths (15 and 5) keep the embedded NUL that a C string would stop at, so the
    // expected first cell is "12", NUL, "34".
    EXPECT_EQ(readAllRows(folder.file("p.csv")), (std::vector<Row>{{1,
                                                                    QString::fromUtf8("12\0"
                                                                                      "34",
                                                                                      5),
                                                                    "S"},
                                                                   {2, "56", "S"}}));
}

TEST(SheetReader, InlineStringsRichTextAndCellsWithoutReferences)
{
    testing_support::TempFolder folder;
    // Shared string 0 is "S". String 1 is two rich-text runs, "4" and "2", read together as "42",
    // while the text inside rPh is left out.
    const QByteArray shared =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>S</t></si><si><r><t>4</t></r><r><t>2</t></r><rPh><t>x</t></rPh></si></sst>)";
    // Row 2 has no r attributes, so its cells fall in columns one and two by position, and the
    // boolean 1 shows as VERDADEIRO. Row 3 starts at B3, leaving column one empty; "2.0" shows as
    // "2" and C3 lies beyond the two columns read.
    const QByteArray sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="s"><v>0</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>77</t></is></c><c t="b"><v>1</v></c></row>)"
        R"(<row r="3"><c r="B3"><v>2.0</v></c><c r="C3"><v>9</v></c></row>)"
        R"(</sheetData></worksheet>)";
    // makeZip builds the archive through a temporary file and returns its bytes, which are then
    // saved under an .xlsx name.
    writeBytes(folder.file("p.xlsx"), makeZip(folder.file("tmp.zip"), workbookParts(sheet, shared)));
    SheetResult result;
    EXPECT_EQ(readAllRows(folder.file("p.xlsx"), &result),
              (std::vector<Row>{{1, "42", "S"}, {2, "77", "VERDADEIRO"}, {3, "", "2"}}));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
}

TEST(SheetReader, HostileFilesEndWithAReason)
{
    testing_support::TempFolder folder;
    const QByteArray good = fixtureBytes("vendas.xlsx");
    // An internal DTD whose entity b expands to eight copies of a; the reader must refuse any DTD
    // rather than expand it.
    const QByteArray dtdSheet =
        R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)"
        R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)";
    // Empty elements compress about a thousand to one: far beyond any real sheet.
    const QByteArray bombSheet =
        "<worksheet><sheetData>" + QByteArray("<x/>").repeated(10 << 20) + "</sheetData></worksheet>";
    // Row 1 is valid and is delivered; the second row number lies past the reader's row limit.
    const QByteArray manyRows =
        R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>1</t></is></c></row><row r="1048577"><c><v>1</v></c></row></sheetData></worksheet>)";

    // Two central entries whose data are the same bytes.
    QByteArray overlapping = makeZip(folder.file("o.zip"), workbookParts("<worksheet/>"));
    {
        // Point the last central entry at the first local header.
        const int cd = overlapping.lastIndexOf(QByteArray("PK\x01\x02", 4));
        // The patch below needs a central record found after the start of the file.
        ASSERT_GT(cd, 0);
        // In a central record the four bytes at offset 42 hold the local header offset; zero makes
        // this entry share the first entry's data.
        overlapping.replace(cd + 42, 4, QByteArray(4, '\0'));
    }
    QByteArray lyingSize =
        makeZip(folder.file("l.zip"),
                workbookParts("<worksheet><sheetData/>" + QByteArray(5000, ' ') + "</worksheet>"));
    {
        // The sheet claims 100 bytes in both headers but inflates to 5000.
        for (const char* sig : {"PK\x03\x04", "PK\x01\x02"}) {
            int at = -1;
            while ((at = lyingSize.indexOf(QByteArray(sig, 4), at + 1)) >= 0) {
                // Byte 2 of the signature is 1 only for central records, whose name length, name
                // and uncompressed size sit at different offsets from local headers.
                const bool central = sig[2] == 1;
                const int nameLenAt = at + (central ? 28 : 26);
                const int nameAt = at + (central ? 46 : 30);
                const quint16 nameLen =
                    quint8(lyingSize[nameLenAt]) | (quint8(lyingSize[nameLenAt + 1]) << 8);
                // Only the sheet's headers are patched, so the workbook's other parts still match
                // their data.
                if (lyingSize.mid(nameAt, nameLen) != "xl/worksheets/sheet1.xml") continue;
                const int sizeAt = at + (central ? 24 : 22);
                // Little-endian 100 written over the uncompressed size field, far below the 5000
                // bytes the data inflates to.
                lyingSize[sizeAt] = 100;
                lyingSize[sizeAt + 1] = 0;
                lyingSize[sizeAt + 2] = 0;
                lyingSize[sizeAt + 3] = 0;
            }
        }
    }
    // A single row element repeated two million times, which goes past the row limit without a
    // large file.
    const QByteArray odsRepeated = makeZip(
        folder.file("r.zip"),
        {{"content.xml",
          odsContent(
              R"(<table:table-row table:number-rows-repeated="2000000"><table:table-cell office:value-type="float" office:value="1"/><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>)")}});
    // An external DTD in content.xml must be refused just as an internal one is.
    const QByteArray odsDtd =
        makeZip(folder.file("d.zip"),
                {{"content.xml", "<!DOCTYPE x SYSTEM \"file:///etc/passwd\">" + odsContent("")}});

    // Deep nesting, one piece of XML longer than any cell, a tag with thousands of attributes,
    // piles of namespace declarations: each would make the XML reader's memory (or time) grow
    // with the file. All well formed.
    auto cellSheet = [](const QByteArray& inside) {
        // The injected markup goes inside A1 after its text "12", and B1 stays "S", so only the
        // injected piece can cause the failure.
        return R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>12</t>)" + inside +
               R"(</is></c><c r="B1" t="inlineStr"><is><t>S</t></is></c></row></sheetData></worksheet>)";
    };
    // 300 levels of nesting.
    const QByteArray deep = QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300);
    QByteArray attributes = "<x";
    // 12000 empty attributes on one element.
    for (int i = 0; i < 12000; ++i)
        attributes += " a" + QByteArray::number(i) + "=''";
    attributes += "/>";
    QByteArray namespaces = "<x";
    // 600 namespace prefixes declared on one element.
    for (int i = 0; i < 600; ++i)
        namespaces += " xmlns:p" + QByteArray::number(i) + "='u'";
    namespaces += "/>";
    // Digits in no order, so that the archive does not look like a compression bomb.
    QByteArray digits(3 << 20, '0');
    // A fixed seed makes the 3 MiB of pseudo-random digits the same on every run; each linear
    // congruential step supplies one digit from its upper bits.
    quint32 seed = 1;
    for (char& c : digits) {
        seed = seed * 1103515245u + 12345u;
        c = char('0' + (seed >> 16) % 10);
    }
    const QByteArray longText = "<t>" + digits + "</t>";
    // The same digits inside a comment: a comment counts toward the size limit just as cell text
    // does.
    const QByteArray longComment = "<!--" + digits + "-->";
    const QByteArray deepOds =
        makeZip(folder.file("n.zip"),
                {{"content.xml", odsContent(R"(<table:table-row><table:table-cell><text:p>)" +
                                            QByteArray("<text:span>").repeated(300) +
                                            QByteArray("</text:span>").repeated(300) +
                                            R"(</text:p></table:table-cell></table:table-row>)")}});

    // Zip records that point outside the file, or so far that an offset plus a length wraps:
    // a central entry whose zip64 field puts its local header 16 bytes before the file's end of
    // the address space, and an end record whose zip64 locator points beyond the file.
    QByteArray wrapping;
    {
        // Writes the low n bytes of v in little-endian order, the byte order zip records use.
        auto le = [](quint64 v, int n) {
            QByteArray b;
            for (int i = 0; i < n; ++i)
                b += char((v >> (8 * i)) & 0xFF);
            return b;
        };
        // Local header: signature, 22 zero bytes through both size fields, name length 1, no extra
        // field, and the name "a".
        const QByteArray local = le(0x04034b50, 4) + QByteArray(22, '\0') + le(1, 2) + le(0, 2) + "a";
        // Central record: 24 zero bytes bring it to the name length at offset 28; then a 12-byte
        // extra field and 8 zero bytes up to the offset field. That offset is all ones, so the
        // zip64 extra (id 1, 8 bytes) supplies it: 16 below the top of the 64-bit range.
        const QByteArray central = le(0x02014b50, 4) + QByteArray(24, '\0') + le(1, 2) + le(12, 2) +
                                   le(0, 2) + QByteArray(8, '\0') + le(0xFFFFFFFF, 4) + "a" + le(1, 2) +
                                   le(8, 2) + le(0xFFFFFFFFFFFFFFF0ull, 8);
        // End record: disk numbers zero, one entry, the central size, the central start right
        // after the local header, and no comment.
        wrapping = local + central + le(0x06054b50, 4) + QByteArray(4, '\0') + le(1, 2) + le(1, 2) +
                   le(quint64(central.size()), 4) + le(quint64(local.size()), 4) + le(0, 2);
    }

    // One failing input: a file name, whose extension picks the format, its bytes and a fragment
    // the error must contain.
    struct Case {
        const char* name;
        QByteArray data;
        const char* reason; // part of the reason given
    };
    // truncated keeps half of a valid workbook, and header-only keeps just its first 30 bytes.
    // old.xls is a non-zip binary header padded with zeros, and other.zip is a valid archive
    // without spreadsheet parts.
    const Case cases[] = {
        {"truncated.xlsx", good.left(good.size() / 2), "danificado"},
        {"header-only.xlsx", good.left(30), "danificado"},
        {"dtd.xlsx", makeZip(folder.file("t1.zip"), workbookParts(dtdSheet)), "DTD"},
        {"bomb.xlsx", makeZip(folder.file("t2.zip"), workbookParts(bombSheet)), "bomba"},
        {"lying.xlsx", lyingSize, "maior que o declarado"},
        {"overlap.xlsx", overlapping, "sobrepostas"},
        {"rows.xlsx", makeZip(folder.file("t3.zip"), workbookParts(manyRows)), "mais linhas"},
        {"rows.ods", odsRepeated, "mais linhas"},
        {"dtd.ods", odsDtd, "DTD"},
        {"other.zip", makeZip(folder.file("t4.zip"), {{"x.txt", "hello"}}), "não é uma planilha"},
        {"old.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'),
         "não é uma planilha"},
        {"broken.xlsx", makeZip(folder.file("t5.zip"), workbookParts("<worksheet><sheetData><row>")), "XML"},
        {"zip46.xlsx", fixtureBytes("zip46.xlsx"), "danificado"},
        {"wrapping.xlsx", wrapping, "danificado"},
        {"deep.xlsx", makeZip(folder.file("t6.zip"), workbookParts(cellSheet(deep))), "aninhados demais"},
        {"deep.ods", deepOds, "aninhados demais"},
        {"attributes.xlsx", makeZip(folder.file("t7.zip"), workbookParts(cellSheet(attributes))),
         "atributos demais"},
        {"namespaces.xlsx", makeZip(folder.file("t8.zip"), workbookParts(cellSheet(namespaces))),
         "espaços de nomes demais"},
        {"text.xlsx", makeZip(folder.file("t9.zip"), workbookParts(cellSheet(longText))), "grande demais"},
        {"comment.xlsx", makeZip(folder.file("t10.zip"), workbookParts(cellSheet(longComment))),
         "grande demais"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards against a fixture that failed to load, which would otherwise test an empty file.
        ASSERT_FALSE(c.data.isEmpty());
        writeBytes(folder.file(c.name), c.data);
        SheetResult result;
        const auto rows = readAllRows(folder.file(c.name), &result);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.reason))) << result.error.toStdString();
        // A reader may deliver one good row before it meets the problem, as rows.xlsx does with
        // its valid row 1, but no more.
        EXPECT_LE(rows.size(), 1u);
    }
}
