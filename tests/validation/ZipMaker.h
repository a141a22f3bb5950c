/*
 * Test helpers that build spreadsheet files on disk from byte arrays held in memory. makeZip packs
 * named entries into a zip at a path and then reads the finished file back, and writeBytes stores
 * raw bytes at a path. workbookParts returns the smallest set of parts for a one-sheet workbook,
 * in the shape makeZip takes. odsContent wraps table rows in an OpenDocument content document.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>
#include <zip.h>

namespace vali_test
{

// Writes a zip archive with the given entries (deflated) and returns its bytes.
inline QByteArray makeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // If the archive cannot be opened, the result is an empty array and no entries are written.
    if (!z) return {};
    for (const auto& [name, data] : entries) {
        // With 0 as the last argument, libzip does not free the bytes. They are read only at
        // zip_close, so each entry's data must stay alive until then.
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        // If two entries share a name, ZIP_FL_OVERWRITE replaces the earlier one, so the last one
        // wins.
        zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    // The archive is written to disk here, which is why the file is read back only after this
    // call.
    zip_close(z);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

// A minimal workbook whose first worksheet is the given XML.
inline std::vector<std::pair<QString, QByteArray>> workbookParts(const QByteArray& sheetXml,
                                                                 const QByteArray& sharedXml = {})
{
    // The workbook names one sheet "A". Relationship rId1 links that sheet to
    // xl/worksheets/sheet1.xml, which holds sheetXml.
    std::vector<std::pair<QString, QByteArray>> parts{
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheetXml}};
    // With the default empty sharedXml, the workbook has just these three parts.
    if (!sharedXml.isEmpty()) parts.push_back({"xl/sharedStrings.xml", sharedXml});
    return parts;
}

inline QByteArray odsContent(const QByteArray& rows)
{
    // The rows are inserted as they are, inside table "A", so callers pass complete
    // table:table-row elements.
    return R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table table:name="A">)" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

} // namespace vali_test
