#pragma once

#include <QString>

namespace report
{
class DataSource;
}

// Filling the sheets while a report runs: what the record's fields cannot fill by themselves.
// Each sheet kind puts together the pieces its form needs.
namespace emission
{

class SheetForm;
class PictureCache;

// The card the record stands on; false for a record without one (nothing is filled).
bool recordCard(const report::DataSource& record, int* card);

// The card's bar code on every bar-code picture of the form. A failure leaves the previous one.
void fillBarcode(SheetForm& form, int card);
// The 24 numbers on the lines "Linha1".."Linha6" of the in-line model.
void fillLines(SheetForm& form, const report::DataSource& record);
// The prize of the card's position on a sheet of k cards, in "LabelPremio".
void fillPrize(SheetForm& form, int card, int k);
// The raffle picture of the card's position as the background; a missing one keeps the last.
void fillRafflePicture(SheetForm& form, int card, PictureCache& pictures);
// The sponsors' logos under the numbers (company bingo with logos); only the first two rows
// when twoPerSheet.
void fillLogos(SheetForm& form, const report::DataSource& record, bool twoPerSheet, PictureCache& pictures);

// The 24 numbers joined by two blanks (the lines of "1 cartela com 4 a 6 quadros em linha").
QString lineText(const report::DataSource& record);
// The prize of card n on a sheet of k cards: its place on the sheet, 1..k (the settings
// record's "premio1".."premio"k).
int prizeNumber(int n, int k);
// The raffle picture of card n ("imagemrifa1.jpg".."imagemrifa5.jpg").
QString rafflePicture(int n);

} // namespace emission
