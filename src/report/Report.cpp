/*
 * Owns the report's bands and looks them up. The lookups walk the bands in the order they were
 * added and return the first match, or nullptr.
 */
#include "report/Report.h"

namespace report
{

// The title starts as the name until a caller sets it.
Report::Report(const QString& n) : name(n), title(n) {}
Report::~Report() = default;

Band& Report::addBand(BandKind kind, const QString& n, double height)
{
    m_bands.push_back(std::make_unique<Band>(kind, n, height));
    return *m_bands.back();
}

// With duplicate names, the earliest added band wins.
Band* Report::band(const QString& n) const
{
    for (const auto& b : m_bands)
        if (b->name.compare(n, Qt::CaseInsensitive) == 0) return b.get();
    return nullptr;
}

Band* Report::firstBand(BandKind kind) const
{
    for (const auto& b : m_bands)
        if (b->kind == kind) return b.get();
    return nullptr;
}

Element* Report::element(const QString& n) const
{
    for (const auto& b : m_bands)
        if (Element* e = b->element(n)) return e;
    return nullptr;
}

} // namespace report
