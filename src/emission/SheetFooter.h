#pragma once

#include <QString>

namespace report
{
class Band;
class Report;
} // namespace report

namespace emission
{

// The footer of the sheets with several cards: a dash-dot rule, "Nome…", "Fone…", the range
// of cards on the sheet and its bar code, so a whole sheet can be sold and validated at once.
struct FooterHeights {
    int footerOn, cardOn, cardOff;
};
// The band heights of a multi-card form by its name (TFormCar4, TFormCar4p, TFormCar6,
// TFormCar12); zeros for any other form.
FooterHeights footerHeights(const QString& formName);

// Adds the page footer QRRodape to a report with k cards per sheet. Its hook reads the card
// on which the report's records stand and writes the range label and the bar code.
report::Band& addSheetFooter(report::Report& report, int k);

// Sets the footer and card band heights from the "Emite um rodapé para cartelas agrupadas"
// option (CBRodape).
void applyFooterOption(report::Report& report, report::Band& cardBand, bool footerOn);

// The sheet of card n with k cards per sheet (cards j*k+1 to j*k+k): first and last card; the
// last sheet ends at the highest card.
int sheetLast(int n, int k);
int sheetFirst(int n, int k);

} // namespace emission
