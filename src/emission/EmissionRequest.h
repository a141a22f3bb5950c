#pragma once

#include "app/Outcome.h"
#include "emission/EmissionInput.h"
#include "emission/Questions.h"

#include <QString>

namespace report
{
class Report;
}

namespace emission
{

class Emissao;
class SheetForm;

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

// ButtonOKClick: the emission request. It checks what was typed, builds the cards dataset, and
// lets the model prepare its form and print it (or hands the cards over). Its messages come back
// in the result; the confirmation goes to ask; the preview and printing go through the report
// preview service.
EmissionResult ButtonOKClick(Emissao& emissao, const EmissionInput& input, const Asker& ask);

// PreparaFolha: background picture, centre picture, digit colour, board fill and the first p
// prize captions of a form.
void PreparaFolha(SheetForm& form, int prizeCaptions, const EmissionInput& look);
// Only the background picture step (the in-line model).
void loadBackground(SheetForm& form, const QString& folder, const QString& file);

// EmiteRelatorio: preview of the first two sheets, printer choice, "Confirma a emissão das
// cartelas?" and, on Yes, the whole report printed. True when printed.
bool EmiteRelatorio(report::Report& report, const Asker& ask);

// The print half of EmiteRelatorio: printer choice, confirmation, print. True when printed.
bool imprimeRelatorio(report::Report& report, const Asker& ask);

// The refusal of a range outside the card table.
QString rangeMessage(int start, int last);
QString rangeCaption();

} // namespace emission
