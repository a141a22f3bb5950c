#pragma once

#include "report/Element.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <vector>

namespace report
{

class DataSource;

// Title: once, at the top of the first page. Page header and page footer: on every page, the
// footer at the bottom. Group header and footer: around each run of records with the same key.
// Detail: once per record. Summary: once, after the last record.
enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band
{
public:
    Band(BandKind kind, const QString& name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind;
    QString name;
    double height;
    double width = 0; // informative; elements are placed from the band's left edge
    bool enabled = true;
    bool clip = false; // cut what reaches past the band's bottom
    QFont font;        // the band's font, taken by texts without one of their own
    QColor fontColor = Qt::black;

    // Runs right before the band is printed; returning false skips it this time.
    std::function<bool(Band&)> beforePrint;
    // Group bands: the key of the current record; a new group starts when it changes.
    std::function<QVariant(const DataSource&)> groupKey;

    Element& add(std::unique_ptr<Element> element);
    Element& addLabel(const QString& name, const QRectF& rect, const QString& text);
    Element& addField(const QString& name, const QRectF& rect, const QString& field,
                      const QString& displayFormat = QString());
    Element& addShape(const QString& name, const QRectF& rect, ShapeKind shape = ShapeKind::Rectangle);
    // A line from the rectangle's top-left corner to its bottom-right one.
    Element& addLine(const QString& name, const QRectF& rect, const QPen& pen = QPen(Qt::black, 1));
    Element& addPicture(const QString& name, const QRectF& rect, PictureFit fit = PictureFit::Stretch);
    Element& addMemo(const QString& name, const QRectF& rect, const QStringList& lines = {});

    Element* element(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    // Painting order: later elements cover earlier ones.
    void bringToFront(const QString& name);
    void sendToBack(const QString& name);

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace report
