#pragma once

#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include "validation/TableVali.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vali_test
{

// A card record made up for numbers above the built-in set (its value only has to be 48 digits
// that differ from card to card).
inline QByteArray madeUpRecord(int n)
{
    QByteArray r;
    for (int k = 0; k < 24; ++k)
        r += QByteArray::number(10 + (n + k) % 80).right(2);
    return r;
}

// Writes a complement card file "compl91nb.cds" with cards first..last.
inline void writeComplement(const QString& folder, int first, int last)
{
    auto f = store::WorkFile::create(QDir(folder).filePath(QLatin1String(store::schemas::Compl91)),
                                     store::schemas::complemento());
    ASSERT_TRUE(f);
    store::Transaction t(*f);
    for (int n = first; n <= last; ++n)
        ASSERT_TRUE(f->insert({n, QString::fromLatin1(madeUpRecord(n))}));
    ASSERT_TRUE(t.commit());
}

// Each test: its own program folder, scripted services, the built-in cards and a fresh set.
class ValiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cards.loadBuiltin();
        openTable();
    }
    void openTable()
    {
        table.reset();
        QString error;
        table = validation::TableVali::open(folder.path(), &error);
        ASSERT_TRUE(table) << error.toStdString();
    }
    std::vector<int> numbers(validation::TableVali::Order order = validation::TableVali::Order::Numero)
    {
        std::vector<int> out;
        for (const auto& r : table->records(order))
            out.push_back(r.numero);
        return out;
    }
    // The set as another connection sees it on disk.
    std::vector<int> numbersOnDisk()
    {
        auto other = validation::TableVali::open(folder.path());
        std::vector<int> out;
        for (const auto& r : other->records())
            out.push_back(r.numero);
        return out;
    }
    static std::vector<int> range(int a, int b)
    {
        std::vector<int> out;
        for (int n = a; n <= b; ++n)
            out.push_back(n);
        return out;
    }

    testing_support::TempFolder folder;
    testing_support::ServiceScope services;
    cards::CardTable cards;
    std::unique_ptr<validation::TableVali> table;
};

} // namespace vali_test
