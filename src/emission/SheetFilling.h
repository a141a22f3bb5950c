#pragma once

#include <QString>

namespace report
{
class DataSource;
}

// Filling the sheets while a report runs: what the record's fields cannot fill by themselves.
namespace emission
{

// The model the emission panel shows as selected (LabelNomemod).
void setSelectedModel(const QString& name);
QString selectedModel();

// TableCartAfterScroll: for the card the cards dataset now stands on, the bar code of every
// form that prints one, the line texts of the in-line model, the prize of the position on the
// multi-card sheets and the raffle picture of the position.
void TableCartAfterScroll(const report::DataSource& record);

// QueryCartEmiAfterScroll (company bingo with logos): bar codes and the sponsors' logos.
// Only the first two rows when twoPerSheet.
void QueryCartEmiAfterScroll(const report::DataSource& record, bool twoPerSheet);

// The 24 numbers joined by two blanks (the lines of "1 cartela com 4 a 6 quadros em linha").
QString lineText(const report::DataSource& record);
// The prize of card n on a sheet of k cards: its place on the sheet, 1..k (the settings
// record's "premio1".."premio"k).
int prizeNumber(int n, int k);
// The raffle picture of card n ("imagemrifa1.jpg".."imagemrifa5.jpg").
QString rafflePicture(int n);

// Pictures read during an emission are kept until the next one starts.
void clearPictureCache();

} // namespace emission
