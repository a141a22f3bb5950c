/*
 * Reads the first worksheet of an .xlsx, .ods or .csv file and hands each row's first two columns,
 * as text, to a SheetRowFn together with the row number. The callback returns false to stop early,
 * which still yields an ok result. readFirstSheet picks the format from the zip signature and the
 * archive's parts, or else from a .csv/.txt suffix. The zip formats stream their XML parts through
 * XmlPump, which bounds depth, piece size, attributes and namespaces, while readCsv decodes its
 * bytes in 64 KiB reads. Each cell keeps only its first MaxCellChars characters, and failures come
 * back with ok false and a Portuguese reason.
 */
#include "validation/SheetReader.h"

#include "validation/ZipReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace validation
{

namespace
{

constexpr int MaxCellChars = 256; // of a cell's text, only the start matters here
// 32 << 20 is 33 554 432 characters in the shared-string pool, and 4 << 20 is 4 194 304 strings;
// readSharedStrings fails past either.
constexpr qint64 MaxSharedChars = 32ll << 20;
constexpr qint64 MaxSharedStrings = 4ll << 20;
constexpr qint64 MaxSmallPart = 8ll << 20; // workbook and relationship parts

const QString NsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

QString tooManyRows()
{
    return QStringLiteral("a planilha tem mais linhas do que uma planilha comporta");
}
QString notSpreadsheet()
{
    return QStringLiteral("o arquivo não é uma planilha .xlsx, .ods ou .csv");
}

// Appends only up to the cap. With to at 250 characters and a 10-character piece, only the first 6
// are added; once to is full, later pieces are dropped whole.
void appendCapped(QString& to, QStringView what)
{
    if (to.size() < MaxCellChars) to += what.left(MaxCellChars - to.size());
}

SheetResult failed(const QString& why)
{
    SheetResult r;
    r.ok = false;
    r.error = why;
    return r;
}

// Feeds a QXmlStreamReader from a device in small chunks, refusing any DTD and whatever would
// make the reader's memory or time grow without bound: elements nested deeper than any
// spreadsheet nests them (the reader keeps every open element), a single piece of XML (a tag,
// a text, a comment) longer than any cell needs (the reader holds it whole, and reads a comment
// again from its start at every chunk), a tag with thousands of attributes (the reader compares
// each attribute with every other one), and piles of namespace declarations.
class XmlPump
{
public:
    static constexpr int MaxDepth = 256;
    // 1 << 20 is 1 048 576 bytes fed while one piece of XML is still incomplete.
    static constexpr qint64 MaxTokenBytes = 1ll << 20;
    static constexpr int MaxTokenEquals = 4096;   // '=' signs within one piece: attributes at most
    static constexpr int MaxOpenNamespaces = 512; // declared by the elements still open
    // Each read asks the device for this many bytes, so an unfinished piece is measured against
    // the limits at least every 16 KiB.
    static constexpr int Chunk = 16384;

    explicit XmlPump(QIODevice& dev) : m_dev(dev) { m_xml.setNamespaceProcessing(true); }
    QXmlStreamReader& xml() { return m_xml; }

    // The next token; Invalid at the end of the data or on an error (see error()).
    QXmlStreamReader::TokenType next()
    {
        // Once an error is recorded, every later call returns Invalid, so callers can stop at the
        // first Invalid.
        if (!m_error.isEmpty()) return QXmlStreamReader::Invalid;
        for (;;) {
            const auto t = m_xml.readNext();
            // The reader reports premature end whenever its data runs out in the middle of a
            // piece. That is only a real error once the device is exhausted, so until then another
            // chunk is fed and the read retried.
            if (t == QXmlStreamReader::Invalid &&
                m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_eof) {
                if (!feed()) return QXmlStreamReader::Invalid;
                continue;
            }
            // A token came out, so the piece being measured is complete and both counts start
            // over.
            m_pendingBytes = 0;
            m_pendingEquals = 0;
            if (t == QXmlStreamReader::DTD)
                return refuse(QStringLiteral("a planilha contém uma DTD, o que não é aceito"));
            if (t == QXmlStreamReader::StartElement) {
                // Each open element's declaration count is pushed so that its end tag can subtract
                // it again. The stack size is also the current depth, so the 257th nested element
                // is refused.
                const int declared = int(m_xml.namespaceDeclarations().size());
                m_openNamespaces += declared;
                m_declared.push_back(declared);
                if (m_declared.size() > MaxDepth)
                    return refuse(QStringLiteral("a planilha tem elementos aninhados demais"));
                if (m_openNamespaces > MaxOpenNamespaces)
                    return refuse(QStringLiteral("a planilha declara espaços de nomes demais"));
            } else if (t == QXmlStreamReader::EndElement && !m_declared.empty()) {
                m_openNamespaces -= m_declared.back();
                m_declared.pop_back();
            }
            // Any other Invalid is reported with the reader's line number and message, including
            // premature end after the device ran out.
            if (t == QXmlStreamReader::Invalid && m_error.isEmpty())
                m_error = QStringLiteral("XML inválido na planilha (linha %1): %2")
                              .arg(m_xml.lineNumber())
                              .arg(m_xml.errorString());
            return t;
        }
    }
    QString error() const { return m_error; }

private:
    QXmlStreamReader::TokenType refuse(const QString& why)
    {
        m_error = why;
        return QXmlStreamReader::Invalid;
    }

    // One more chunk for the reader, which is in the middle of a piece of XML; false on refusal.
    bool feed()
    {
        // A negative read is a device error, described by the device's own message when it has
        // one.
        const qint64 n = m_dev.read(m_buf, sizeof m_buf);
        if (n < 0) {
            m_error = m_dev.errorString().isEmpty() ? QStringLiteral("arquivo compactado danificado")
                                                    : m_dev.errorString();
            return false;
        }
        // End of data is not an error here: next() retries, and the reader then either finishes
        // the document or reports premature end, which is recorded.
        if (n == 0) {
            m_eof = true;
            return true;
        }
        // Counted before the reader sees the chunk: the piece it is in the middle of began at most
        // one chunk before the last token it gave.
        m_pendingBytes += n;
        // Counting '=' bytes bounds attributes cheaply, since each attribute has one. '=' in text
        // counts as well, so a piece holding more than 4096 of them is refused too.
        m_pendingEquals += int(std::count(m_buf, m_buf + n, '='));
        if (m_pendingBytes > MaxTokenBytes) {
            m_error = QStringLiteral("a planilha tem um trecho de XML grande demais");
            return false;
        }
        if (m_pendingEquals > MaxTokenEquals) {
            m_error = QStringLiteral("a planilha tem um elemento com atributos demais");
            return false;
        }
        m_xml.addData(QByteArray(m_buf, int(n)));
        return true;
    }

    QIODevice& m_dev;
    QXmlStreamReader m_xml;
    QString m_error;
    bool m_eof = false;
    qint64 m_pendingBytes = 0; // fed since the reader last gave a token
    int m_pendingEquals = 0;
    std::vector<int> m_declared; // namespace declarations of each open element
    int m_openNamespaces = 0;
    char m_buf[Chunk];
};

// Column index (0 = A) of a cell reference such as "B12"; -1 when it has no letters.
qint64 columnOf(QStringView ref)
{
    qint64 col = 0;
    int letters = 0;
    // Letters are read as base-26 digits with A = 1, in either case. "B12" gives 2 and returns 1;
    // "AA3" gives 27 and returns 26. The scan stops at the first non-letter, and more than seven
    // letters return -1.
    for (QChar c : ref) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            col = col * 26 + (u - 'A' + 1);
        else if (u >= 'a' && u <= 'z')
            col = col * 26 + (u - 'a' + 1);
        else
            break;
        if (++letters > 7) return -1;
    }
    return letters ? col - 1 : -1;
}

// The shared strings of a workbook, kept in one pool (first characters of each string only).
struct SharedStrings {
    QString pool;
    std::vector<qint64> starts; // starts.size() == count + 1
    // starts holds one offset per string plus the end offset. For "ab" and "c" the pool is "abc"
    // and starts is {0, 2, 3}, so at(1) is pool.mid(2, 1) = "c".
    qint64 count() const { return qint64(starts.size()) - 1; }
    QString at(qint64 i) const
    {
        // An index that is negative or too big gives an empty text rather than failing the sheet.
        if (i < 0 || i >= count()) return QString();
        return pool.mid(starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]);
    }
};

bool readSharedStrings(QIODevice& dev, SharedStrings& out, QString* error)
{
    out.pool.clear();
    // The single 0 offset makes count() 0 before any string is read.
    out.starts.assign(1, 0);
    XmlPump pump(dev);
    QXmlStreamReader& x = pump.xml();
    // inSi is a flag, while inT and inPhonetic are nesting counters. Text counts only inside a t
    // element that is not within an rPh phonetic run of the current si.
    int inSi = 0, inT = 0, inPhonetic = 0;
    QString current;
    for (;;) {
        const auto t = pump.next();
        if (t == QXmlStreamReader::Invalid) break;
        if (t == QXmlStreamReader::StartElement) {
            const auto n = x.name();
            if (n == QLatin1String("si")) {
                inSi = 1;
                current.clear();
            } else if (inSi && n == QLatin1String("rPh"))
                ++inPhonetic;
            else if (inSi && n == QLatin1String("t"))
                ++inT;
        } else if (t == QXmlStreamReader::EndElement) {
            const auto n = x.name();
            // Each finished si is appended even when empty, which keeps the indexes aligned with
            // the numbers in the cells. Both caps are checked after every string.
            if (n == QLatin1String("si") && inSi) {
                inSi = 0;
                out.pool += current;
                out.starts.push_back(out.pool.size());
                if (out.pool.size() > MaxSharedChars || out.count() > MaxSharedStrings) {
                    *error = QStringLiteral("a planilha tem textos demais");
                    return false;
                }
            } else if (n == QLatin1String("rPh") && inPhonetic)
                --inPhonetic;
            else if (n == QLatin1String("t") && inT)
                --inT;
        } else if (t == QXmlStreamReader::Characters && inSi && inT && !inPhonetic) {
            appendCapped(current, x.text());
        } else if (t == QXmlStreamReader::EndDocument)
            return true;
    }
    *error = pump.error();
    return false;
}

// Rows are reported as their end tag arrives. The end of sheetData ends the read, so anything
// after it in the part is never parsed.
SheetResult readXlsxSheet(QIODevice& dev, const SharedStrings& shared, const SheetRowFn& fn)
{
    SheetResult result;
    XmlPump pump(dev);
    QXmlStreamReader& x = pump.xml();
    // rowNum is the last row's number, and col is the last cell's column, -1 before the first cell
    // of a row.
    qint64 rowNum = 0, col = -1;
    bool inRow = false, inCell = false, inV = false, inIs = false, inPhonetic = false;
    int inT = 0;
    QString a, b, type, v, inlineText;
    for (;;) {
        const auto t = pump.next();
        if (t == QXmlStreamReader::Invalid) return failed(pump.error());
        if (t == QXmlStreamReader::EndDocument) return result;
        if (t == QXmlStreamReader::StartElement) {
            const auto n = x.name();
            if (n == QLatin1String("row")) {
                const auto r = x.attributes().value(QLatin1String("r"));
                bool ok = false;
                // A row without r follows the previous one. A given r must parse and must exceed
                // the previous row, so rows 3 then 3, or 5 then 4, fail the sheet.
                const qint64 given = r.isEmpty() ? rowNum + 1 : r.toLongLong(&ok);
                if (!r.isEmpty() && !ok)
                    return failed(QStringLiteral("planilha danificada: número de linha inválido"));
                if (given <= rowNum)
                    return failed(QStringLiteral("planilha danificada: linhas fora de ordem"));
                if (given > MaxSheetRows) return failed(tooManyRows());
                rowNum = given;
                inRow = true;
                col = -1;
                a.clear();
                b.clear();
            } else if (inRow && n == QLatin1String("c")) {
                const auto ref = x.attributes().value(QLatin1String("r"));
                // A cell without r, or with an r that has no letters, takes the column after the
                // previous cell, so three bare cells fill A, B and C.
                const qint64 c = ref.isEmpty() ? col + 1 : columnOf(ref);
                col = c < 0 ? col + 1 : c;
                type = x.attributes().value(QLatin1String("t")).toString();
                v.clear();
                inlineText.clear();
                inCell = true;
            } else if (inCell && n == QLatin1String("v"))
                inV = true;
            else if (inCell && n == QLatin1String("is"))
                inIs = true;
            else if (inIs && n == QLatin1String("rPh"))
                inPhonetic = true;
            else if (inIs && n == QLatin1String("t"))
                ++inT;
        } else if (t == QXmlStreamReader::Characters) {
            if (inV)
                appendCapped(v, x.text());
            else if (inIs && inT && !inPhonetic)
                appendCapped(inlineText, x.text());
        } else if (t == QXmlStreamReader::EndElement) {
            const auto n = x.name();
            if (n == QLatin1String("v"))
                inV = false;
            else if (n == QLatin1String("t") && inT)
                --inT;
            else if (n == QLatin1String("rPh"))
                inPhonetic = false;
            else if (n == QLatin1String("is"))
                inIs = false;
            else if (n == QLatin1String("c") && inCell) {
                inCell = false;
                // Only columns A and B are converted; other cells are parsed and dropped.
                // Shared-string cells look up their index and booleans become VERDADEIRO or FALSO.
                // str, e and d keep their stored text, and anything else, numbers included, goes
                // through numberText.
                if (col == 0 || col == 1) {
                    QString text;
                    if (type == QLatin1String("s")) {
                        bool ok = false;
                        const qint64 i = v.trimmed().toLongLong(&ok);
                        // A non-numeric index gives an empty text.
                        text = ok ? shared.at(i) : QString();
                    } else if (type == QLatin1String("inlineStr"))
                        text = inlineText;
                    else if (type == QLatin1String("b"))
                        text = v.trimmed() == QLatin1String("1") ? QStringLiteral("VERDADEIRO")
                                                                 : QStringLiteral("FALSO");
                    else if (type == QLatin1String("str") || type == QLatin1String("e") ||
                             type == QLatin1String("d"))
                        text = v;
                    else
                        text = numberText(v);
                    (col == 0 ? a : b) = text;
                }
            } else if (n == QLatin1String("row") && inRow) {
                inRow = false;
                ++result.rows;
                // Every row element reaches fn, even one with nothing in A or B, and rows counts
                // it before fn decides whether to go on.
                if (!fn(rowNum, a, b)) return result;
            } else if (n == QLatin1String("sheetData"))
                return result;
        }
    }
}

QString relTarget(const QString& base, const QString& target)
{
    // A target starting with '/' is taken from the archive root, any other from base, and
    // cleanPath resolves "..". So "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and
    // "/xl/sharedStrings.xml" becomes "xl/sharedStrings.xml".
    if (target.startsWith(QLatin1Char('/'))) return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(base + target);
}

// The workbook's first worksheet and its shared strings, by the workbook's relationships.
void locateXlsxParts(ZipReader& zip, QString* sheet, QString* sharedStrings)
{
    *sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    *sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    // Both parts are read whole, each capped at MaxSmallPart. When a part or its XML yields
    // nothing, the default paths above stay, and readXlsx checks zip.error() afterwards.
    const QByteArray workbook = zip.readAll(QStringLiteral("xl/workbook.xml"), MaxSmallPart);
    const QByteArray rels = zip.readAll(QStringLiteral("xl/_rels/workbook.xml.rels"), MaxSmallPart);
    QString firstId;
    {
        QBuffer buf;
        buf.setData(workbook);
        buf.open(QIODevice::ReadOnly);
        XmlPump pump(buf);
        // Only the first sheet element with an attribute named id counts. With namespace
        // processing on, name() is the local name, so a prefixed r:id matches.
        while (firstId.isEmpty()) {
            const auto t = pump.next();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
            if (t == QXmlStreamReader::StartElement && pump.xml().name() == QLatin1String("sheet"))
                for (const auto& at : pump.xml().attributes())
                    if (at.name() == QLatin1String("id")) firstId = at.value().toString();
        }
    }
    QBuffer buf;
    buf.setData(rels);
    buf.open(QIODevice::ReadOnly);
    XmlPump pump(buf);
    for (;;) {
        const auto t = pump.next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) break;
        if (t != QXmlStreamReader::StartElement || pump.xml().name() != QLatin1String("Relationship"))
            continue;
        const auto attrs = pump.xml().attributes();
        const QString target =
            relTarget(QStringLiteral("xl/"), attrs.value(QLatin1String("Target")).toString());
        // The relationship whose Id equals that sheet's id gives the worksheet path. Any
        // relationship whose Type ends in /sharedStrings gives the strings path, and the last such
        // one wins.
        if (!firstId.isEmpty() && attrs.value(QLatin1String("Id")) == firstId) *sheet = target;
        if (attrs.value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
            *sharedStrings = target;
    }
}

SheetResult readOdsContent(QIODevice& dev, const SheetRowFn& fn)
{
    SheetResult result;
    XmlPump pump(dev);
    QXmlStreamReader& x = pump.xml();
    // depth counts open elements. tableDepth only marks that the first table has started, and
    // nested counts tables open inside it, whose rows and text are skipped.
    int depth = 0;
    int tableDepth = -1; // depth of the first table's element
    int nested = 0;      // tables inside the first one (ignored)
    bool inRow = false, inCell = false;
    int paragraphs = 0;
    qint64 rowNum = 0, rowRepeat = 1, col = 0, colRepeat = 1;
    QString a, b, cellText, valueType, value;
    // A missing, non-numeric or non-positive repeat count is read as 1.
    auto attrInt = [&](QLatin1String name) {
        bool ok = false;
        const qint64 v = x.attributes().value(NsTable, name).toLongLong(&ok);
        return ok && v > 0 ? v : qint64(1);
    };
    for (;;) {
        const auto t = pump.next();
        if (t == QXmlStreamReader::Invalid) return failed(pump.error());
        if (t == QXmlStreamReader::EndDocument) return result;
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const auto n = x.name();
            const auto ns = x.namespaceUri();
            if (ns == NsTable && n == QLatin1String("table")) {
                if (tableDepth < 0)
                    tableDepth = depth;
                else
                    ++nested;
                continue;
            }
            if (tableDepth < 0 || nested) continue;
            if (ns == NsTable && n == QLatin1String("table-row") && !inCell) {
                inRow = true;
                // A row repeated n times stands for n identical rows, and its cells are collected
                // only once.
                rowRepeat = attrInt(QLatin1String("number-rows-repeated"));
                col = 0;
                a.clear();
                b.clear();
            } else if (inRow && !inCell && ns == NsTable &&
                       (n == QLatin1String("table-cell") || n == QLatin1String("covered-table-cell"))) {
                // Covered cells, hidden under a merged cell, still take up their column positions.
                inCell = true;
                colRepeat = attrInt(QLatin1String("number-columns-repeated"));
                // The typed value comes from the attribute that matches value-type. For string and
                // untyped cells the conversion below ignores value and uses the cell's text
                // instead.
                valueType = x.attributes().value(NsOffice, QLatin1String("value-type")).toString();
                if (valueType == QLatin1String("boolean"))
                    value = x.attributes().value(NsOffice, QLatin1String("boolean-value")).toString();
                else if (valueType == QLatin1String("date"))
                    value = x.attributes().value(NsOffice, QLatin1String("date-value")).toString();
                else if (valueType == QLatin1String("time"))
                    value = x.attributes().value(NsOffice, QLatin1String("time-value")).toString();
                else
                    value = x.attributes().value(NsOffice, QLatin1String("value")).toString();
                cellText.clear();
                paragraphs = 0;
            } else if (inCell && ns == NsText) {
                if (n == QLatin1String("p") || n == QLatin1String("h")) {
                    // Paragraphs after the first are joined with a newline. text:s adds c spaces
                    // (at least one, at most MaxCellChars), and tab and line-break add their own
                    // characters.
                    if (paragraphs++) appendCapped(cellText, u"\n");
                } else if (n == QLatin1String("s")) {
                    bool ok = false;
                    qint64 c = x.attributes().value(NsText, QLatin1String("c")).toLongLong(&ok);
                    if (!ok || c < 1) c = 1;
                    appendCapped(cellText, QString(int(std::min<qint64>(c, MaxCellChars)), QLatin1Char(' ')));
                } else if (n == QLatin1String("tab"))
                    appendCapped(cellText, u"\t");
                else if (n == QLatin1String("line-break"))
                    appendCapped(cellText, u"\n");
            }
        } else if (t == QXmlStreamReader::Characters) {
            if (inCell && !nested) appendCapped(cellText, x.text());
        } else if (t == QXmlStreamReader::EndElement) {
            const auto n = x.name();
            const auto ns = x.namespaceUri();
            --depth;
            if (ns == NsTable && n == QLatin1String("table")) {
                if (nested) {
                    --nested;
                    continue;
                }
                // Closing the first table returns at once, so later sheets are never parsed; a
                // table end seen before any table started is skipped.
                if (tableDepth >= 0) return result; // only the first worksheet
                continue;
            }
            if (tableDepth < 0 || nested) continue;
            if (inCell && ns == NsTable &&
                (n == QLatin1String("table-cell") || n == QLatin1String("covered-table-cell"))) {
                inCell = false;
                QString text;
                // Numeric types go through numberText, booleans become VERDADEIRO or FALSO, dates
                // and times keep their stored attribute text, and everything else uses the text
                // collected from the cell's paragraphs.
                if (valueType == QLatin1String("float") || valueType == QLatin1String("percentage") ||
                    valueType == QLatin1String("currency"))
                    text = numberText(value);
                else if (valueType == QLatin1String("boolean"))
                    text = value == QLatin1String("true") ? QStringLiteral("VERDADEIRO")
                                                          : QStringLiteral("FALSO");
                else if (valueType == QLatin1String("date") || valueType == QLatin1String("time"))
                    text = value;
                else
                    text = cellText;
                // A cell repeated colRepeat times covers columns col to col + colRepeat - 1. At
                // col 0 with a repeat of 3 it fills both A and B, and col becomes 3. The cap of 1
                // << 40 keeps huge repeats along a row from overflowing.
                if (col <= 0 && col + colRepeat > 0) a = text;
                if (col <= 1 && col + colRepeat > 1) b = text;
                col = std::min<qint64>(col + colRepeat, qint64(1) << 40);
            } else if (inRow && !inCell && ns == NsTable && n == QLatin1String("table-row")) {
                inRow = false;
                if (a.isEmpty() && b.isEmpty()) {
                    // Empty rows are left out; a run of them past the sheet's end closes it.
                    rowNum += rowRepeat;
                    // rowNum still advances past empty rows, so later rows keep their sheet
                    // numbers. An empty row repeated 5 times before the first filled row makes
                    // that row number 6.
                    if (rowNum > MaxSheetRows) return result;
                    continue;
                }
                // A filled row repeated n times is delivered n times with the same a and b, unless
                // the repeat would pass MaxSheetRows, which fails the sheet.
                if (rowNum + rowRepeat > MaxSheetRows) return failed(tooManyRows());
                for (qint64 i = 0; i < rowRepeat; ++i) {
                    ++rowNum;
                    ++result.rows;
                    if (!fn(rowNum, a, b)) return result;
                }
            }
        }
    }
}

// The encoding of a text file from its first bytes: UTF-16 when it starts with its byte order
// mark, or when it is plainly UTF-16 without one (most of its first characters have a zero
// byte, as digits and letters do in UTF-16), UTF-8 otherwise (its mark, if any, is skipped). A
// single NUL byte in a UTF-8 file does not make it UTF-16.
QStringConverter::Encoding csvEncoding(QByteArrayView head)
{
    if (head.startsWith("\xFF\xFE")) return QStringConverter::Utf16LE;
    if (head.startsWith("\xFE\xFF")) return QStringConverter::Utf16BE;
    // At most the first 4096 bytes are examined, as 2048 byte pairs, and at least two pairs are
    // needed. "12" in UTF-16LE is 31 00 32 00: every odd byte is zero and no even byte is, so the
    // result is little-endian. To decide, at least three quarters of one side must be zero and
    // fewer than an eighth of the other.
    const qsizetype pairs = std::min<qsizetype>(head.size(), 4096) / 2;
    if (pairs >= 2) {
        qsizetype zeroEven = 0, zeroOdd = 0;
        for (qsizetype i = 0; i < pairs; ++i) {
            zeroEven += head.at(2 * i) == '\0';
            zeroOdd += head.at(2 * i + 1) == '\0';
        }
        if (zeroOdd * 4 >= pairs * 3 && zeroEven * 8 < pairs) return QStringConverter::Utf16LE;
        if (zeroEven * 4 >= pairs * 3 && zeroOdd * 8 < pairs) return QStringConverter::Utf16BE;
    }
    return QStringConverter::Utf8;
}

// The separator named by a first line "sep=;" (as spreadsheet programs write it), or none.
QChar separatorHint(QStringView firstLine)
{
    // Only a first line of exactly five characters counts: "sep=" in any case, followed by the
    // separator. "sep=;" gives ';', while a quote in that position is not taken as a separator.
    if (firstLine.size() != 5 || !firstLine.startsWith(QLatin1String("sep="), Qt::CaseInsensitive))
        return QChar();
    const QChar c = firstLine.at(4);
    return c == QLatin1Char('"') ? QChar() : c;
}

} // namespace

QString numberText(const QString& stored)
{
    bool ok = false;
    // Parsed in the C locale, so the decimal point is '.'. Text that is not a finite number comes
    // back unchanged. Whole values below 1e15 print as integers, so "24.0" and "2.4E1" both give
    // "24"; others keep 15 significant digits, so "0.1" stays "0.1".
    const double d = QLocale::c().toDouble(stored.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return stored;
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

SheetResult readXlsxSheetXml(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                             const SheetRowFn& fn)
{
    SharedStrings shared;
    shared.starts.assign(1, 0);
    // Without shared-strings XML the table stays empty, and every shared-string cell reads as
    // empty text.
    if (!sharedStringsXml.isEmpty()) {
        QBuffer buf;
        buf.setData(sharedStringsXml);
        buf.open(QIODevice::ReadOnly);
        QString error;
        if (!readSharedStrings(buf, shared, &error)) return failed(error);
    }
    QBuffer buf;
    buf.setData(sheetXml);
    buf.open(QIODevice::ReadOnly);
    return readXlsxSheet(buf, shared, fn);
}

SheetResult readOdsContentXml(const QByteArray& contentXml, const SheetRowFn& fn)
{
    QBuffer buf;
    buf.setData(contentXml);
    buf.open(QIODevice::ReadOnly);
    return readOdsContent(buf, fn);
}

SheetResult readXlsx(const QByteArray& data, const SheetRowFn& fn)
{
    ZipReader zip;
    if (!zip.open(data)) return failed(zip.error());
    // Without xl/workbook.xml the archive is not taken as a workbook, whatever its name.
    if (!zip.has(QStringLiteral("xl/workbook.xml"))) return failed(notSpreadsheet());
    QString sheetName, sharedName;
    locateXlsxParts(zip, &sheetName, &sharedName);
    // A zip error left by reading the workbook parts stops here; XML problems in those parts only
    // leave the default paths.
    if (!zip.error().isEmpty()) return failed(zip.error());
    SharedStrings shared;
    shared.starts.assign(1, 0);
    // A workbook with no shared-strings entry is read with an empty table.
    if (auto dev = zip.entry(sharedName)) {
        QString error;
        // A damaged entry surfaces as bad XML when read, so the zip's own error, when set, is
        // reported instead of the parse error.
        if (!readSharedStrings(*dev, shared, &error))
            return failed(zip.error().isEmpty() ? error : zip.error());
    }
    auto sheet = zip.entry(sheetName);
    if (!sheet)
        return failed(zip.error().isEmpty() ? QStringLiteral("a planilha não tem abas") : zip.error());
    SheetResult r = readXlsxSheet(*sheet, shared, fn);
    if (!r.ok && !zip.error().isEmpty()) r.error = zip.error();
    return r;
}

SheetResult readOds(const QByteArray& data, const SheetRowFn& fn)
{
    ZipReader zip;
    if (!zip.open(data)) return failed(zip.error());
    auto content = zip.entry(QStringLiteral("content.xml"));
    if (!content) return failed(zip.error().isEmpty() ? notSpreadsheet() : zip.error());
    SheetResult r = readOdsContent(*content, fn);
    if (!r.ok && !zip.error().isEmpty()) r.error = zip.error();
    return r;
}

SheetResult readCsv(QIODevice& dev, const SheetRowFn& fn)
{
    SheetResult result;
    // QStringDecoder keeps its state between decode calls, so a character split across two reads
    // is decoded whole.
    std::optional<QStringDecoder> decoder; // chosen from the first chunk
    char buf[65536];
    qint64 total = 0;
    QChar sep;
    QString pending; // text read before the separator is known
    qint64 rowNum = 0;
    int field = 0;
    bool quoted = false, quoteSeen = false, lastWasCR = false;
    QString a, b;
    bool stop = false;

    // Called at every line end, blank lines included, so fn can receive a row with both texts
    // empty. Passing MaxSheetRows replaces the result with a failure and stops the read.
    auto endRow = [&]() -> bool {
        ++rowNum;
        if (rowNum > MaxSheetRows) {
            result = failed(tooManyRows());
            return false;
        }
        ++result.rows;
        const bool go = fn(rowNum, a, b);
        a.clear();
        b.clear();
        field = 0;
        return go;
    };
    auto feed = [&](QStringView text) {
        for (QChar c : text) {
            if (stop) return;
            // Inside quotes, separators and line ends are ordinary text, and a doubled quote adds
            // one literal quote. A single quote followed by anything else closes the section, and
            // that character is handled as outside quotes: "a""b" reads a"b.
            if (quoted) {
                if (quoteSeen) {
                    quoteSeen = false;
                    if (c == QLatin1Char('"')) {
                        if (field < 2) appendCapped(field ? b : a, u"\"");
                        continue;
                    }
                    quoted = false; // the closing quote; c is handled below
                } else {
                    if (c == QLatin1Char('"'))
                        quoteSeen = true;
                    else if (field < 2)
                        appendCapped(field ? b : a, QStringView(&c, 1));
                    continue;
                }
            }
            // CR, LF and CR LF each end one row. An LF right after a CR is skipped even across a
            // chunk boundary, because lastWasCR lives outside the lambda.
            if (c == QLatin1Char('\n') && lastWasCR) {
                lastWasCR = false;
                continue;
            }
            lastWasCR = c == QLatin1Char('\r');
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (!endRow()) stop = true;
            } else if (c == sep) {
                // Only fields 0 and 1 are kept; from the third field on, field stays 2 and
                // characters are dropped.
                if (field < 2)
                    ++field;
                else
                    field = 2;
            } else if (c == QLatin1Char('"') && (field < 2 ? (field ? b : a).isEmpty() : true)) {
                quoted = true;
            } else if (field < 2) {
                appendCapped(field ? b : a, QStringView(&c, 1));
            }
        }
    };

    for (;;) {
        const qint64 n = dev.read(buf, sizeof buf);
        if (n < 0) return failed(QStringLiteral("não foi possível ler o arquivo"));
        total += n;
        // MaxCsvBytes bounds the whole file, counted as it is read.
        if (total > MaxCsvBytes) return failed(QStringLiteral("arquivo grande demais"));
        if (!decoder) decoder.emplace(csvEncoding(QByteArrayView(buf, n)));
        QString text = n ? decoder->decode(QByteArrayView(buf, n)) : QString();
        if (sep.isNull()) {
            pending += text;
            const qsizetype eol = pending.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
            // Text is held back until the first line end arrives, the data ends, or 1 << 20
            // characters pile up without one, since the separator is chosen from the first line.
            if (eol < 0 && n > 0 && pending.size() < (1 << 20)) continue;
            const QStringView first = eol < 0 ? QStringView(pending) : QStringView(pending).left(eol);
            if (const QChar hinted = separatorHint(first); !hinted.isNull()) {
                // "sep=;": the spreadsheet program's note of the separator, not a row.
                sep = hinted;
                text = eol < 0 ? QString() : pending.mid(eol + 1);
                // If the hint line ended with CR, a following LF is swallowed as part of the same
                // line end.
                lastWasCR = eol >= 0 && pending.at(eol) == QLatin1Char('\r');
            } else {
                // With no hint, ';' wins if the first line has one anywhere, quoted or not, then
                // tab, then ','. In this case the first line is kept and delivered as a row.
                sep = first.contains(QLatin1Char(';'))    ? QLatin1Char(';')
                      : first.contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                          : QLatin1Char(',');
                text = pending;
            }
            pending.clear();
        }
        feed(text);
        if (stop) return result;
        if (n == 0) break;
    }
    if (quoted && quoteSeen) quoted = false;
    // A last line without a line end is still delivered when it has text or a separator. An empty
    // file delivers no row.
    if (!a.isEmpty() || !b.isEmpty() || field > 0) endRow();
    return result;
}

SheetResult readFirstSheet(const QString& path, const SheetRowFn& fn)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) return failed(QStringLiteral("o arquivo não foi encontrado"));
    if (!file.open(QIODevice::ReadOnly)) return failed(QStringLiteral("não foi possível abrir o arquivo"));
    // peek leaves the bytes unread, so readCsv still sees the file from its start.
    const QByteArray head = file.peek(4);
    // The zip signature decides before the suffix does. A zip is read whole, up to
    // ZipReader::MaxArchiveBytes, and its parts, not its name, choose .xlsx or .ods.
    if (head == QByteArray("PK\x03\x04", 4)) {
        if (file.size() > ZipReader::MaxArchiveBytes) return failed(QStringLiteral("arquivo grande demais"));
        const QByteArray data = file.readAll();
        {
            ZipReader probe;
            if (!probe.open(data)) return failed(probe.error());
            // The probe only decides the format; readXlsx and readOds open the archive again from
            // the same bytes.
            if (probe.has(QStringLiteral("xl/workbook.xml"))) return readXlsx(data, fn);
            if (probe.has(QStringLiteral("content.xml"))) return readOds(data, fn);
        }
        return failed(notSpreadsheet());
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    // .csv and .txt files are streamed from the open file rather than read whole.
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) return readCsv(file, fn);
    return failed(notSpreadsheet());
}

} // namespace validation
