#pragma once

#include "emission/Questions.h"
#include "emission/SheetModel.h"

#include <QString>
#include <functional>

namespace cards
{
class CardTable;
}

namespace store
{
class WorkFile;
}
namespace report
{
class Report;
}

namespace emission
{

class SheetForm;

// What the emission panel hands to the request: the texts of its boxes and its choices.
struct EmissionInput {
    QString modelName;         // LabelNomemod
    QString boards;            // EditNP
    QString start;             // EditCI
    QString quantity;          // EditQT
    bool footer = false;       // CBRodape
    bool beCompleto = true;    // RBBECompleto (else RBBEPrimeiras)
    QString backgroundPicture; // EditImagemFundo
    int digitColour = 255;     // LabelCor's font colour, as stored
    int fillColour = 0xFFFFFF; // ShapeCor's fill, as stored
};

enum class EmissionOutcome {
    Refused,    // a message said why; nothing was built (or the settings refused "NP")
    Printed,    // previewed and printed
    NotPrinted, // previewed, the operator answered No
    HandedOver, // a designer or the company-bingo panel takes it from here
    NoModel,    // no model selected: nothing shown
};

struct EmissionResult : app::Outcome {
    EmissionOutcome outcome = EmissionOutcome::Refused;
    QString boards; // EditNP as the request leaves it ("3" for a count above 3 on TFormCar)
    QString form;   // the report form used
};

// ButtonOKClick: the emission request on the cards of the table. Its messages come back in the
// result; the confirmation goes to ask; the preview and printing go through the report preview
// service.
EmissionResult ButtonOKClick(const EmissionInput& input, const cards::CardTable& cards, const Asker& ask);

// PreparaFolha: background picture, centre picture, digit colour, board fill and the first p
// prize captions of a form.
void PreparaFolha(SheetForm& form, int prizeCaptions, const EmissionInput& look);
// Only the background picture step (the in-line model).
void loadBackground(SheetForm& form, const QString& file);

// EmiteRelatorio: preview of the first two sheets, printer choice, "Confirma a emissão das
// cartelas?" and, on Yes, the whole report printed. True when printed.
bool EmiteRelatorio(report::Report& report, const Asker& ask);

// The print half of EmiteRelatorio: printer choice, confirmation, print. True when printed.
bool imprimeRelatorio(report::Report& report, const Asker& ask);

// Runs fn while the form's report walks the cards dataset, with the per-record filling of the
// sheets. False (fn not run) when no emission is in progress.
bool withCards(SheetForm& form, const std::function<bool()>& fn);

// The cards dataset TableCart ("Cartelas.cds") while an emission or a designer uses it.
store::WorkFile* TableCart();
void closeTableCart(bool removeFile);

// The hand-over of the designer models and of company bingo (set by their windows).
using HandOver = std::function<void(const SheetModel& model, int boards)>;
void setDesignerHandOver(HandOver h);
void setCompanyHandOver(HandOver h);

// The refusal of a range outside the card table.
QString rangeMessage(int start, int last);
QString rangeCaption();

} // namespace emission
