/*
 * A band owns its elements through unique_ptr, in a vector whose order is the painting order. Each
 * add helper creates an element of one kind, sets that kind's particular member, and returns a
 * reference to it. Lookup by name is case-insensitive. Reordering moves one named element to
 * either end of the vector.
 */
#include "report/Band.h"

#include <algorithm>

namespace report
{

Band::Band(BandKind k, const QString& n, double h) : kind(k), name(n), height(h) {}

// Elements live on the heap, so the returned reference stays valid after later adds and reorders,
// for as long as the band exists.
Element& Band::add(std::unique_ptr<Element> element)
{
    m_elements.push_back(std::move(element));
    return *m_elements.back();
}

Element& Band::addLabel(const QString& n, const QRectF& r, const QString& text)
{
    Element& e = add(std::make_unique<Element>(ElementKind::Label, n, r));
    e.text = text;
    return e;
}

Element& Band::addField(const QString& n, const QRectF& r, const QString& field, const QString& format)
{
    Element& e = add(std::make_unique<Element>(ElementKind::DataField, n, r));
    e.field = field;
    e.displayFormat = format;
    return e;
}

Element& Band::addShape(const QString& n, const QRectF& r, ShapeKind shape)
{
    Element& e = add(std::make_unique<Element>(ElementKind::Shape, n, r));
    e.shape = shape;
    return e;
}

Element& Band::addLine(const QString& n, const QRectF& r, const QPen& pen)
{
    Element& e = add(std::make_unique<Element>(ElementKind::Line, n, r));
    e.pen = pen;
    return e;
}

Element& Band::addPicture(const QString& n, const QRectF& r, PictureFit fit)
{
    Element& e = add(std::make_unique<Element>(ElementKind::Picture, n, r));
    e.fit = fit;
    return e;
}

Element& Band::addMemo(const QString& n, const QRectF& r, const QStringList& lines)
{
    Element& e = add(std::make_unique<Element>(ElementKind::Memo, n, r));
    e.lines = lines;
    return e;
}

// Returns the first element whose name matches ignoring case, or null if none matches.
Element* Band::element(const QString& n) const
{
    for (const auto& e : m_elements)
        if (e->name.compare(n, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

void Band::bringToFront(const QString& n)
{
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& e) { return e->name == n; });
    // Unlike element(), the name here must match exactly. rotate keeps the others' relative order:
    // with A,B,C,D, bringing B to front gives A,C,D,B.
    if (it != m_elements.end()) std::rotate(it, it + 1, m_elements.end());
}

void Band::sendToBack(const QString& n)
{
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& e) { return e->name == n; });
    // With A,B,C,D, sending C to back gives C,A,B,D.
    if (it != m_elements.end()) std::rotate(m_elements.begin(), it, it + 1);
}

} // namespace report
