// Any bytes as a workbook file: the zip layer, the workbook's parts and the first worksheet.
#include "FuzzRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    validation::readXlsx(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), fuzzRows());
    return 0;
}
