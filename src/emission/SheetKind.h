#pragma once

#include "emission/SheetForm.h"

#include <QString>
#include <QStringList>

namespace emission
{

struct EmissionInput;
struct SheetModel;
class PictureCache;

// How the sheets of a model are made: how the boards typed choose its form, how that form is
// prepared for an emission, and what each card's record fills on it besides the record's own
// fields. Every model of the catalogue has one; the emission request and the designers only
// call it, so a new model is a new kind and a line of the catalogue.
class SheetKind
{
public:
    virtual ~SheetKind() = default;

    // The boards an emission prints, from the count typed (0 for an empty box): by default the
    // count brought into the model's range.
    virtual int boards(const SheetModel& model, int typed) const;
    // What the boards box shows after the request, from what it showed and the boards printed.
    virtual QString boardsShown(const QString& typed, int boards) const;
    // The report form for that many boards, and every form the model prints on.
    virtual QString form(const SheetModel& model, int boards) const;
    virtual QStringList forms(const SheetModel& model) const;
    // Prepares the form for one emission: pictures, colours, prize captions, places.
    virtual void prepare(const SheetModel& model, SheetForm& form, const EmissionInput& look,
                         int boards) const;
    // What each card's record fills on the form, for an emission with that look.
    virtual SheetForm::RecordFill recordFill(const SheetModel& model, SheetForm& form,
                                             const EmissionInput& look, PictureCache& pictures) const;
};

// The kinds of the catalogue.
namespace sheets
{
const SheetKind& designer();      // laid out by a designer, with the look and the prize captions
const SheetKind& designerPlain(); // laid out by a designer that sets its own font and colours
const SheetKind& boardsOneToThree();
const SheetKind& inLine();
const SheetKind& boardsTenToTwelve();
const SheetKind& multiCard();
const SheetKind& raffle();
const SheetKind& companyPanel(); // no form: the company-bingo panel takes over
const SheetKind& companyLogos();
} // namespace sheets

} // namespace emission
