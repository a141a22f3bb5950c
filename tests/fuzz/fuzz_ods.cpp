// Any bytes as an OpenDocument spreadsheet file.
#include "FuzzRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    validation::readOds(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), fuzzRows());
    return 0;
}
