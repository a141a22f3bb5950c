#pragma once

#include "emission/SheetForm.h"

#include <memory>

namespace emission
{

// Builds a report form by its name: TFormCar, TFormCar2, TFormCar3, TFormCar4a6, TFormCar10,
// TFormCar4, TFormCar4p, TFormCar6, TFormCar12, TForm25Can, TFormRelCartela. Positions and sizes
// are layout units (pixels of the page at 96 per inch).
std::unique_ptr<SheetForm> buildForm(const QString& name);

// The pieces several forms share.
namespace parts
{
QFont labelFont(double px = 13);
// "Cartela:" and the card number (five digits) side by side.
void cardNumber(report::Band& band, double x, double y, const QString& labelName, const QString& numberName,
                const QString& caption = QStringLiteral("Cartela:"));
// A bar-code picture: drawn unscaled from its top-left corner on white, so it always scans.
report::Element& barcode(report::Band& band, const QString& name, double x, double y, double scale = 1.0);
// The stub below the cut line: name, address and phone lines.
void stub(report::Band& band, double y, double width);
BoardNames boardNames(const QString& frame, const QString& suffix, const QString& cellPrefix);
} // namespace parts

std::unique_ptr<SheetForm> buildFormCar(int boards);
std::unique_ptr<SheetForm> buildFormCar4a6();
std::unique_ptr<SheetForm> buildFormCar10();
std::unique_ptr<SheetForm> buildMultiCardForm(const QString& name);
std::unique_ptr<SheetForm> buildForm25Can();
std::unique_ptr<SheetForm> buildFormRelCartela();
// The forms laid out by a designer: TFormCar9, TFormCarA5, TFormCarG, TFormCar23, TFormCar24.
// Their elements wait off the sheet until the designer places them.
struct DesignerParams;
std::unique_ptr<SheetForm> buildDesignerForm(const DesignerParams& params);
// A page and a column count for a form whose band must keep 5 mm clear of every paper edge:
// the form is laid out at the zoom that fits its columns of bands inside that border.
void fitInsideBorder(report::Report& report, const report::PageSetup& page, int columns, QSizeF band);

} // namespace emission
