// The XML parts on their own (reaching them through a zip is hard for a fuzzer): the first byte
// chooses the part, a NUL byte separates a worksheet from its shared strings.
#include "FuzzRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 2) {
    case 0: {
        const qsizetype nul = rest.indexOf('\0');
        validation::readXlsxSheetXml(nul < 0 ? rest : rest.left(nul),
                                     nul < 0 ? QByteArray() : rest.mid(nul + 1), fuzzRows());
        break;
    }
    default:
        validation::readOdsContentXml(rest, fuzzRows());
        break;
    }
    return 0;
}
