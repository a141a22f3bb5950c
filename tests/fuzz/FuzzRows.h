#pragma once

#include "validation/SheetReader.h"

// Walks every row a reader hands over, touching the texts so that a bad one shows.
inline validation::SheetRowFn fuzzRows()
{
    return [](qint64 row, const QString& a, const QString& b) {
        volatile qsizetype sink = a.size() + b.size() + row;
        (void)sink;
        return true;
    };
}
