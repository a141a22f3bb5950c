#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace validation
{

// Reads the first worksheet of a spreadsheet file (.xlsx, .ods) or a .csv file, giving the text
// of columns A and B of each row as a spreadsheet shows it: a whole number stored as a number
// reads "123456", not "123456.0". Rows come in ascending order, numbered from 1; rows without
// any cell may be left out. Outside files are not trusted: any DTD, a damaged or oversized
// archive, or more rows than a worksheet can hold ends the reading with a reason.
struct SheetResult {
    bool ok = true;
    QString error;   // why the reading failed (Portuguese, for the operator)
    qint64 rows = 0; // rows handed over
};

// fn(row, a, b) returns false to stop reading (not an error).
using SheetRowFn = std::function<bool(qint64 row, const QString& a, const QString& b)>;

inline constexpr qint64 MaxSheetRows = 1048576; // the most rows a worksheet holds
inline constexpr qint64 MaxCsvBytes = 256ll << 20;

// Chooses the reader from the file's contents (a zip archive: .xlsx or .ods) and its name (.csv).
SheetResult readFirstSheet(const QString& path, const SheetRowFn& fn);

// The readers on data in memory (also used by the fuzz targets).
SheetResult readXlsx(const QByteArray& data, const SheetRowFn& fn);
SheetResult readOds(const QByteArray& data, const SheetRowFn& fn);
SheetResult readCsv(QIODevice& device, const SheetRowFn& fn);
// The sheet XML parts on their own (fuzz targets): shared strings, worksheet, ODS content.
SheetResult readXlsxSheetXml(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                             const SheetRowFn& fn);
SheetResult readOdsContentXml(const QByteArray& contentXml, const SheetRowFn& fn);

// A number stored in a cell as a spreadsheet shows it: "123456" for 123456.0, "12.5".
QString numberText(const QString& stored);

} // namespace validation
