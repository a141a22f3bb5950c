#pragma once

#include "report/Report.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace app
{
class SettingsRecord;
}

namespace emission
{

// The elements of one board on a card band.
struct Board {
    report::Element* frame = nullptr;
    report::Element* letters[5] = {};
    report::Element* curinga = nullptr;
    std::vector<report::Element*> cells; // N1..N24
};

// The names a board's elements take on its form.
struct BoardNames {
    QString frame;       // QRShape1, QRShapeC3, ...
    QStringList letters; // LB, LI, LN, LG, LO (with the board's number on some forms)
    QString curinga;     // ImageCuringa, ImageCuringa2, ...
    QString cellPrefix;  // cells are named prefix + k
};

// Adds a board to a band: the frame, the letters in the header row above the five columns,
// the 24 number cells bound to "N1".."N24" (centred in their cells, in the band's font) and
// the centre picture in the free middle cell.
Board addBoard(report::Band& band, const QRectF& frame, const BoardNames& names, double digitPx);

// One report form of a sheet model: a report with the elements the emission code addresses.
// An emission context (Emissao) creates its forms on first use and keeps them; a form keeps the
// look of its last emission until the next one changes it.
class SheetForm
{
public:
    explicit SheetForm(const QString& name);
    ~SheetForm();

    QString name() const { return m_report.name; }
    report::Report& report() { return m_report; }
    QObject* owner() { return &m_owner; }
    // The settings record the form's prize captions and centre picture come from (set by the
    // emission context that made the form).
    app::SettingsRecord& settings() const { return *m_settings; }
    void setSettings(app::SettingsRecord& settings) { m_settings = &settings; }

    report::Band* cardBand = nullptr;      // the detail band, one card each
    report::Element* background = nullptr; // Imagem
    std::vector<Board> boards;
    std::vector<report::Element*> barcodes;      // ImBarra, ImBarra2, ...
    std::vector<report::Element*> extraCuringas; // centre pictures outside boards
    bool showsLetters = true;                    // column letters follow the settings (AplicaLetras)
    bool takesColours = true;                    // digit colour and board fill follow the look
    bool backgroundFillsBand = false;            // Imagem follows the card band's height

    void applyLetters(const QStringList& letters);
    void setCuringa(const QImage& image);
    void setBarcode(const QImage& image);
    void setDigitColor(const QColor& color);
    void setBoardFill(int colourValue); // NoColour gives a clear fill

    // What each card's record fills on this form that the record's fields cannot (bar codes,
    // line texts, the position's prize or picture), run as the report's records move. Its
    // sheet model binds it; a form without one fills nothing more.
    using RecordFill = std::function<void(const report::DataSource& record)>;
    void setRecordFill(RecordFill fill) { m_fill = std::move(fill); }
    void fillRecord(const report::DataSource& record) const
    {
        if (m_fill) m_fill(record);
    }

private:
    report::Report m_report;
    QObject m_owner;
    RecordFill m_fill;
    app::SettingsRecord* m_settings = nullptr;
};

QFont cardFont(double pixelSize, bool bold = true);

} // namespace emission
