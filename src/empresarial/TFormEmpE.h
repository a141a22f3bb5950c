#pragma once

#include "app/Outcome.h"
#include "report/Report.h"

#include <QObject>
#include <memory>

namespace app
{
class SettingsRecord;
}
namespace store
{
class WorkFile;
}
namespace report
{
class WorkFileDataSource;
}

namespace empresarial
{

class EventoEmpresarial;

// The company cards: A4 portrait, two cards a page, each a band of 556 units with the title
// box, the column letters, the 5 x 5 grid with the ball number and the sponsor's three name
// lines in each cell (the centre cell empty), the box of the event data (or the picture
// "ImagemRodape.jpg" over it) and "Cartela:" with the card number. Whoever prints the company
// cards (the company bingo panel, the emite verb) makes one.
class TFormEmpE : public report::Report
{
public:
    // settings: the record whose column letters and card colours the form prints.
    explicit TFormEmpE(app::SettingsRecord& settings);
    ~TFormEmpE() override;

    static constexpr double BandHeight = 556;
    static constexpr double GridLeft = 39, GridTop = 90, CellWidth = 143, CellHeight = 63;
    static constexpr double BoxTop = 410, BoxWidth = 712, BoxHeight = 98;

    // The event data in the title and the information box, the footer picture of the program
    // folder (shown 712 x 98 over the box when "ImagemRodape.jpg" loads, hidden otherwise), the text
    // colour of numbers and names and the grid's fill (NoColour: none).
    void prepara(const QString& folder, const EventoEmpresarial& evento, int digitColour, int fillColour);
    // The company cards to print (TableImp over "CartEmp.cds"), taken over by the form; nullptr
    // lets the file go.
    void setCartEmp(std::unique_ptr<store::WorkFile> cartEmp);
    store::WorkFile* cartEmp() const { return m_cartEmp.get(); }

    // "OK" of the company bingo panel up to the preview: rebuilds "CartEmp.cds" in the folder
    // from the emission dataset and prepares the form over it with the event data and the card
    // colours of the settings record. The caller previews or prints, then lets the file go with
    // setCartEmp(nullptr).
    app::Outcome preparaCartelas(const QString& folder, store::WorkFile& tableCart,
                                 const EventoEmpresarial& evento);

private:
    app::SettingsRecord& m_settings;
    QObject m_owner; // the column letters follow the settings while the form lives
    std::unique_ptr<store::WorkFile> m_cartEmp;
    std::unique_ptr<report::WorkFileDataSource> m_source;
};

} // namespace empresarial
