#include "emission/SheetKind.h"

#include "emission/EmissionRequest.h"
#include "emission/SheetFilling.h"
#include "emission/SheetFooter.h"
#include "emission/SheetModel.h"
#include "report/DataSource.h"

#include <algorithm>

namespace emission
{

int SheetKind::boards(const SheetModel& model, int typed) const
{
    return std::clamp(typed, model.minBoards, model.maxBoards);
}

QString SheetKind::boardsShown(const QString& typed, int) const
{
    return typed;
}

QString SheetKind::form(const SheetModel& model, int) const
{
    return model.form;
}

QStringList SheetKind::forms(const SheetModel& model) const
{
    return model.form.isEmpty() ? QStringList() : QStringList{model.form};
}

void SheetKind::prepare(const SheetModel&, SheetForm&, const EmissionInput&, int) const {}

SheetForm::RecordFill SheetKind::recordFill(const SheetModel&, SheetForm&, const EmissionInput&,
                                            PictureCache&) const
{
    return {};
}

namespace
{

// The card's bar code, and whatever else the kind adds for the same card.
SheetForm::RecordFill barcodeAnd(SheetForm& form,
                                 std::function<void(const report::DataSource&, int card)> more = {})
{
    return [&form, more = std::move(more)](const report::DataSource& record) {
        int card = 0;
        if (!recordCard(record, &card)) return;
        fillBarcode(form, card);
        if (more) more(record, card);
    };
}

// The models laid out by a designer: the request prepares the look (unless the designer sets
// its own) and hands the cards over; the designer prints with the card's bar code.
class DesignerSheet : public SheetKind
{
public:
    explicit DesignerSheet(bool takesLook) : m_takesLook(takesLook) {}
    void prepare(const SheetModel& model, SheetForm& form, const EmissionInput& look, int) const override
    {
        if (m_takesLook) PreparaFolha(form, model.prizeCaptions, look);
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput&,
                                     PictureCache&) const override
    {
        return barcodeAnd(form);
    }

private:
    bool m_takesLook;
};

// One card with 1 to 3 boards: a form for each count (TFormCar, TFormCar2, TFormCar3); any count
// but 1 or 2 prints three, and the box then shows 3.
class BoardsOneToThree : public SheetKind
{
public:
    int boards(const SheetModel&, int typed) const override { return typed == 1 || typed == 2 ? typed : 3; }
    QString boardsShown(const QString& typed, int boards) const override
    {
        return boards == 3 ? QStringLiteral("3") : typed;
    }
    QString form(const SheetModel& model, int boards) const override
    {
        return boards == 1 ? model.form : model.form + QString::number(boards);
    }
    QStringList forms(const SheetModel& model) const override
    {
        QStringList all;
        for (int boards = model.minBoards; boards <= model.maxBoards; ++boards)
            all << form(model, boards);
        return all;
    }
    void prepare(const SheetModel&, SheetForm& form, const EmissionInput& look, int boards) const override
    {
        PreparaFolha(form, boards, look);
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput&,
                                     PictureCache&) const override
    {
        return barcodeAnd(form);
    }
};

// One card whose 4 to 6 boards are lines of its 24 numbers: the lines close up to the count.
class InLineSheet : public SheetKind
{
public:
    void prepare(const SheetModel&, SheetForm& form, const EmissionInput& look, int boards) const override
    {
        loadBackground(form, look.folder, look.backgroundPicture);
        static const double tops[3][5] = {
            {82, 152, 222, 1000, 1000}, {64, 116, 168, 220, 1000}, {54, 96, 138, 180, 220}};
        for (int j = 2; j <= 6; ++j) {
            const double top = tops[boards - 4][j - 2];
            for (const QString& e :
                 {QStringLiteral("Linha%1"), QStringLiteral("LP%1"), QStringLiteral("Quadro%1")})
                if (report::Element* el = form.report().element(e.arg(j)))
                    el->rect.moveTop(e.startsWith(QLatin1Char('Q')) ? top - 2 : top);
        }
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput&,
                                     PictureCache&) const override
    {
        return barcodeAnd(form, [&form](const report::DataSource& record, int) { fillLines(form, record); });
    }
};

// One card with 10 to 12 boards: the spare places of the bottom row take a frame and the
// background picture, and the bar code moves off the sheet when all twelve print.
class BoardsTenToTwelve : public SheetKind
{
public:
    void prepare(const SheetModel& model, SheetForm& form, const EmissionInput& look,
                 int boards) const override
    {
        PreparaFolha(form, model.prizeCaptions, look);
        report::Element* frame = form.report().element(QStringLiteral("ShapeText"));
        report::Element* bar = form.report().element(QStringLiteral("ImBarra"));
        bar->rect.moveLeft(626);
        // The frame and the picture over the spare board places end 5 mm from the paper's
        // right edge.
        const double right = form.report().page.size().width() - report::PageSetup::safeEdge();
        if (boards == 10 || boards == 11) {
            const double left = boards == 10 ? 258 : 523;
            frame->rect.setLeft(left), frame->rect.setWidth(right - left);
            form.background->rect.setLeft(left + 3), form.background->rect.setWidth(right - left - 6);
        } else {
            frame->rect.setWidth(0);
            form.background->rect.setWidth(0);
            bar->rect.moveLeft(1800);
        }
        frame->visible = frame->rect.width() > 0;
        form.background->rect.setHeight(262);
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput&,
                                     PictureCache&) const override
    {
        return barcodeAnd(form);
    }
};

// Several cards a sheet: the footer option, and each card plays for the prize of its position.
class MultiCardSheet : public SheetKind
{
public:
    void prepare(const SheetModel&, SheetForm& form, const EmissionInput& look, int) const override
    {
        emission::applyFooterOption(form.report(), *form.cardBand, look.footer);
        PreparaFolha(form, 0, look);
    }
    SheetForm::RecordFill recordFill(const SheetModel& model, SheetForm& form, const EmissionInput&,
                                     PictureCache&) const override
    {
        return [&form, k = model.multiple](const report::DataSource& record) {
            int card = 0;
            if (recordCard(record, &card)) fillPrize(form, card, k);
        };
    }
};

// Five raffle cards a sheet, each with the picture of its position.
class RaffleSheet : public SheetKind
{
public:
    void prepare(const SheetModel&, SheetForm& form, const EmissionInput& look, int) const override
    {
        PreparaFolha(form, 0, look);
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput&,
                                     PictureCache& pictures) const override
    {
        return [&form, &pictures](const report::DataSource& record) {
            int card = 0;
            if (recordCard(record, &card)) fillRafflePicture(form, card, pictures);
        };
    }
};

// Company bingo with logos: the whole card a page, or its first two rows with two cards a page.
class CompanyLogosSheet : public SheetKind
{
public:
    void prepare(const SheetModel&, SheetForm& form, const EmissionInput& look, int) const override
    {
        PreparaFolha(form, 0, look);
        report::Band& band = *form.cardBand;
        if (look.beCompleto) {
            band.height = 669;
            band.sendToBack(QStringLiteral("ShapePrimeiras"));
        } else {
            band.height = 334;
            band.bringToFront(QStringLiteral("ShapePrimeiras"));
            form.setCuringa(QImage());
        }
    }
    SheetForm::RecordFill recordFill(const SheetModel&, SheetForm& form, const EmissionInput& look,
                                     PictureCache& pictures) const override
    {
        const bool twoPerSheet = !look.beCompleto;
        return barcodeAnd(form, [&form, &pictures, twoPerSheet](const report::DataSource& record, int) {
            fillLogos(form, record, twoPerSheet, pictures);
        });
    }
};

} // namespace

namespace sheets
{
const SheetKind& designer()
{
    static const DesignerSheet k(true);
    return k;
}
const SheetKind& designerPlain()
{
    static const DesignerSheet k(false);
    return k;
}
const SheetKind& boardsOneToThree()
{
    static const BoardsOneToThree k;
    return k;
}
const SheetKind& inLine()
{
    static const InLineSheet k;
    return k;
}
const SheetKind& boardsTenToTwelve()
{
    static const BoardsTenToTwelve k;
    return k;
}
const SheetKind& multiCard()
{
    static const MultiCardSheet k;
    return k;
}
const SheetKind& raffle()
{
    static const RaffleSheet k;
    return k;
}
const SheetKind& companyPanel()
{
    static const SheetKind k;
    return k;
}
const SheetKind& companyLogos()
{
    static const CompanyLogosSheet k;
    return k;
}
} // namespace sheets

} // namespace emission
