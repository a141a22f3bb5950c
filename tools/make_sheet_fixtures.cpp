// Writes the small spreadsheet fixtures of the validation tests: the same sale list as a
// workbook (.xlsx, by libxlsxwriter, as a spreadsheet program saves it) and as an OpenDocument
// spreadsheet (.ods, zipped with libzip), each with a second worksheet that must not be read.
//
//   g++ -std=c++20 tools/make_sheet_fixtures.cpp -lxlsxwriter -lzip -o /tmp/make_sheet_fixtures
//   /tmp/make_sheet_fixtures tests/fixtures/validation
//
// Rows of the first worksheet (A: card, B: mark):
//   1 "Cartela" "Vendida"   header, mark not S: skipped
//   2 101       "S"         validated
//   3 102       "N"         skipped
//   4 103       "s"         validated (lower case)
//   5 123456    "Sim"       card 12345 (first five characters)
//   6 "  104"   " S"        validated (text cell, blanks around)
//   7 101       "S"         validated already: skipped
//   8 0         "S"         not a card: skipped
//   9 105       "S"         validated
//  10 (empty)   (empty)     ends the run
//  11 106       "S"         never read
#include <string>
#include <xlsxwriter.h>
#include <zip.h>

// Row and column indexes here start at 0, so index r is sheet row r+1 in the table above. For
// example, index 5 is row 6, the text card "  104".
static void writeXlsx(const std::string& path)
{
    lxw_workbook* wb = workbook_new(path.c_str());
    // Worksheets keep the order in which they are added. "Vendas" is the first worksheet, and
    // "Outra" is the second, which readers must ignore.
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Vendas");
    lxw_worksheet* other = workbook_add_worksheet(wb, "Outra");
    worksheet_write_string(ws, 0, 0, "Cartela", nullptr);
    worksheet_write_string(ws, 0, 1, "Vendida", nullptr);
    struct {
        double n;
        const char* mark;
    } rows[] = {{101, "S"}, {102, "N"}, {103, "s"}, {123456, "Sim"}};
    // Row 0 holds the header, so the loop writes indexes 1 to 4 (sheet rows 2 to 5). The literal
    // indexes that follow start at 5.
    int r = 1;
    for (auto& row : rows) {
        worksheet_write_number(ws, r, 0, row.n, nullptr);
        worksheet_write_string(ws, r, 1, row.mark, nullptr);
        ++r;
    }
    // Written as a string, not a number, so the cell is text with two leading blanks. The mark "
    // S" also keeps its blank.
    worksheet_write_string(ws, 5, 0, "  104", nullptr);
    worksheet_write_string(ws, 5, 1, " S", nullptr);
    worksheet_write_number(ws, 6, 0, 101, nullptr);
    worksheet_write_string(ws, 6, 1, "S", nullptr);
    worksheet_write_number(ws, 7, 0, 0, nullptr);
    worksheet_write_string(ws, 7, 1, "S", nullptr);
    worksheet_write_number(ws, 8, 0, 105, nullptr);
    worksheet_write_string(ws, 8, 1, "S", nullptr);
    // Index 9 (sheet row 10) is never written, so it stays empty and ends the run. Card 106 sits
    // after the gap only to show that reading stops there.
    worksheet_write_number(ws, 10, 0, 106, nullptr);
    worksheet_write_string(ws, 10, 1, "S", nullptr);
    // A reader that wrongly took this second sheet would gain card 200 with mark "S".
    worksheet_write_number(other, 0, 0, 200, nullptr);
    worksheet_write_string(other, 0, 1, "S", nullptr);
    // Nothing reaches disk until this call writes vendas.xlsx.
    workbook_close(wb);
}

// Holds the same rows as the workbook. Leading blanks use text:s (c="2" for two spaces, none for
// one), because plain spaces in text:p are collapsed. The last row repeats 1048565 times, bringing
// the sheet to 1048576 rows of 1024 cells, so a reader that expands every repeat would face over a
// billion cells.
static const char* const Content =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">
<office:body><office:spreadsheet>
<table:table table:name="Vendas">
<table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell office:value-type="string"><text:p>Cartela</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Vendida</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="101"><text:p>101</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="102"><text:p>102</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>N</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="103"><text:p>103</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>s</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="123456"><text:p>123456</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Sim</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p><text:s text:c="2"/>104</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p><text:s/>S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="101"><text:p>101</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="0"><text:p>0</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="105"><text:p>105</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="2"/></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="106"><text:p>106</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="1048565"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table>
<table:table table:name="Outra">
<table:table-row><table:table-cell office:value-type="float" office:value="200"><text:p>200</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>S</text:p></table:table-cell></table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document-content>
)";

// Lists only the package root and content.xml, the single content part the archive carries.
static const char* const Manifest =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// When store is true, the entry is kept uncompressed. Otherwise libzip's default compression
// applies.
static void add(zip_t* z, const char* name, const char* text, bool store)
{
    // The text is not copied and is read at zip_close. Every caller passes a literal or a static
    // constant, which outlives the archive.
    zip_source_t* s = zip_source_buffer(z, text, strlen(text), 0);
    const zip_int64_t i = zip_file_add(z, name, s, ZIP_FL_OVERWRITE);
    if (store) zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
}

static void writeOds(const std::string& path)
{
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // mimetype is added first and stored, as OpenDocument packages require. This lets its plain
    // bytes be found at the start of the file.
    add(z, "mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    add(z, "content.xml", Content, false);
    add(z, "META-INF/manifest.xml", Manifest, false);
    // The archive, truncated by ZIP_TRUNCATE, is written to disk only at close.
    zip_close(z);
}

int main(int argc, char** argv)
{
    // Without an argument, both fixtures go to the current directory. Each run replaces
    // vendas.xlsx and vendas.ods.
    const std::string dir = argc > 1 ? argv[1] : ".";
    writeXlsx(dir + "/vendas.xlsx");
    writeOds(dir + "/vendas.ods");
    return 0;
}
