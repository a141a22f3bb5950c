/*
 * Holds the fixed catalogue of sheet models and the lookups over it. sheetModels builds the table
 * once, and findModel and modelOfForm search it in catalogue order and return pointers into it,
 * which stay valid because the table is a function-local static. Each SheetModel method forwards
 * to the model's SheetKind and passes the model itself, so the kind can read the model's fields.
 * prepare runs the kind's preparation and then binds the record filling, while the quantity check
 * and the tab and warning captions are plain functions beside them.
 */
#include "emission/SheetModel.h"

#include "emission/EmissionInput.h"
#include "emission/SheetForm.h"
#include "emission/SheetKind.h"

namespace emission
{

const std::vector<SheetModel>& sheetModels()
{
    using T = ModelTab;
    using D = ModelThen;
    // Built on the first call and kept for the program's life. Each row follows SheetModel's field
    // order: name, tab, boards text, form, cards per sheet, min and max boards, multiple, prize
    // captions, then-action, designer, image, frame, sheet divisor and kind. For example, the
    // first row allows 1 to 9 boards on TFormCar9, with 9 prize captions and a divisor of 1. Every
    // divisor here is nonzero, and tooManySheets divides by it.
    static const std::vector<SheetModel> models = {
        {QStringLiteral("1 cartela com 1 a 9 quadros"), T::Alocaveis, QStringLiteral("De 1 a 9"),
         QStringLiteral("TFormCar9"), 1, 1, 9, 0, 9, D::Designer, QStringLiteral("TFormVar"),
         QStringLiteral("Imagem1a9"), QStringLiteral("Shape1a9"), 1, &sheets::designer()},
        {QStringLiteral("1 cartela com 1 a 9 quadros em 1/2 folha"), T::Alocaveis, QStringLiteral("De 1 a 9"),
         QStringLiteral("TFormCarA5"), 1, 1, 9, 0, 9, D::Designer, QStringLiteral("TFormVarA5"),
         QStringLiteral("Imagem2x1a9"), QStringLiteral("Shape2x1a9"), 1, &sheets::designer()},
        {QStringLiteral("1 cartela com 1 a 6 quadros "), T::Alocaveis, QStringLiteral("De 1 a 6"),
         QStringLiteral("TFormCarG"), 1, 1, 6, 0, 6, D::Designer, QStringLiteral("TFormVarG"),
         QStringLiteral("Imagem1a6"), QStringLiteral("Shape1a6"), 1, &sheets::designer()},
        {QStringLiteral("1 cartela com 1 a 2 quadros em 1/3 de folha"), T::Alocaveis,
         QStringLiteral("De 1 a 2"), QStringLiteral("TFormCar23"), 3, 1, 2, 0, 2, D::Designer,
         QStringLiteral("TFormVar23"), QStringLiteral("Imagem1a2terca"), QStringLiteral("Shape1a2terca"), 3,
         &sheets::designer()},
        {QLatin1String(names::UmATres), T::Fixos, QStringLiteral("De 1 a 3"), QStringLiteral("TFormCar"), 1,
         1, 3, 0, 3, D::Print, QString(), QStringLiteral("Imagem1a3"), QStringLiteral("Shape1a3"), 1,
         &sheets::boardsOneToThree()},
        {QLatin1String(names::QuatroASeis), T::Fixos, QStringLiteral("De 4 a 6"),
         QStringLiteral("TFormCar4a6"), 1, 4, 6, 0, 0, D::Print, QString(), QStringLiteral("Imagem4a6linha"),
         QStringLiteral("Shape4a6linha"), 1, &sheets::inLine()},
        {QLatin1String(names::DezADoze), T::Fixos, QStringLiteral("De 10 a 12"), QStringLiteral("TFormCar10"),
         1, 10, 12, 0, 12, D::Print, QString(), QStringLiteral("Imagem10a12"), QStringLiteral("Shape10a12"),
         1, &sheets::boardsTenToTwelve()},
        {QLatin1String(names::Grandes4), T::Multiplas, QString(), QStringLiteral("TFormCar4"), 4, 1, 1, 4, 0,
         D::Print, QString(), QStringLiteral("Imagemc4g"), QStringLiteral("Shapec4g"), 4,
         &sheets::multiCard()},
        {QLatin1String(names::Pequenas4), T::Multiplas, QString(), QStringLiteral("TFormCar4p"), 4, 1, 1, 4,
         0, D::Print, QString(), QStringLiteral("Imagemc4"), QStringLiteral("Shapec4"), 4,
         &sheets::multiCard()},
        {QLatin1String(names::Seis), T::Multiplas, QString(), QStringLiteral("TFormCar6"), 6, 1, 1, 6, 0,
         D::Print, QString(), QStringLiteral("Imagemc6"), QStringLiteral("Shapec6"), 6, &sheets::multiCard()},
        {QLatin1String(names::Doze), T::Multiplas, QString(), QStringLiteral("TFormCar12"), 12, 1, 1, 12, 0,
         D::Print, QString(), QStringLiteral("Imagemc12"), QStringLiteral("Shapec12"), 12,
         &sheets::multiCard()},
        {QString::fromUtf8(names::Dezenas24), T::Outros, QString(), QStringLiteral("TFormCar24"), 1, 1, 1, 0,
         0, D::Designer, QStringLiteral("TFormDVar"), QStringLiteral("Imagem24d"), QStringLiteral("Shape24d"),
         1, &sheets::designerPlain()},
        {QLatin1String(names::Rifa), T::Outros, QString(), QStringLiteral("TForm25Can"), 5, 1, 1, 5, 0,
         D::Print, QString(), QStringLiteral("Imagemrifa"), QStringLiteral("Shaperifa"), 5,
         &sheets::raffle()},
        {QLatin1String(names::Empresarial), T::Outros, QString(), QString(), 2, 1, 1, 0, 0, D::CompanyPanel,
         QString(), QStringLiteral("ImagemBE"), QStringLiteral("ShapeBE"), 2, &sheets::companyPanel()},
        {QLatin1String(names::EmpresarialLogo), T::Outros, QString(), QStringLiteral("TFormRelCartela"), 1, 1,
         1, 0, 0, D::Print, QString(), QStringLiteral("ImagemBELogo"), QStringLiteral("ShapeBELogo"), 1,
         &sheets::companyLogos()},
    };
    return models;
}

const SheetModel* findModel(const QString& name)
{
    // The comparison is exact and case-sensitive, so a name without the trailing blank of the
    // 1-to-6 model finds nothing.
    for (const SheetModel& m : sheetModels())
        if (m.name == name) return &m;
    return nullptr;
}

QStringList modelForms(const SheetModel& m)
{
    return m.sheet->forms(m);
}

int SheetModel::boardsFor(int typed) const
{
    return sheet->boards(*this, typed);
}

QString SheetModel::boardsShown(const QString& typed, int boards) const
{
    return sheet->boardsShown(typed, boards);
}

QString SheetModel::formFor(int boards) const
{
    return sheet->form(*this, boards);
}

void SheetModel::prepare(SheetForm& form, const EmissionInput& look, int boards, PictureCache& pictures) const
{
    // The kind prepares the form before the record filling is bound, so recordFill receives the
    // form already prepared. bindRecords can also be called alone to rebind without preparing
    // again.
    sheet->prepare(*this, form, look, boards);
    bindRecords(form, look, pictures);
}

void SheetModel::bindRecords(SheetForm& form, const EmissionInput& look, PictureCache& pictures) const
{
    form.setRecordFill(sheet->recordFill(*this, form, look, pictures));
}

QStringList catalogueForms()
{
    QStringList all;
    // Forms are appended model by model, so a form listed by two models would appear twice.
    for (const SheetModel& m : sheetModels())
        all << modelForms(m);
    return all;
}

const SheetModel* modelOfForm(const QString& form)
{
    // Asks each model's kind for its forms on every call and returns the first model that lists
    // the form.
    for (const SheetModel& m : sheetModels())
        if (modelForms(m).contains(form)) return &m;
    return nullptr;
}

bool tooManySheets(const QString& modelName, const QString& quantityText)
{
    // Empty text, or text that is not a whole number, gives no warning, and a negative quantity
    // never exceeds 100.
    bool ok = false;
    const int q = quantityText.trimmed().toInt(&ok);
    if (!ok) return false;
    const SheetModel* m = findModel(modelName);
    // An unknown model counts one sheet per unit. The division is integer division: with a divisor
    // of 4, a quantity of 403 gives 100 sheets and no warning, while 404 gives 101 and the
    // warning.
    const int divisor = m ? m->sheetDivisor : 1;
    return q / divisor > 100;
}

QString tooManySheetsMessage()
{
    return QStringLiteral(
        "Você colocou mais de 100 folhas para impressão. Isso pode exaurir a memória do seu "
        "computador provocando erro do sistema. O ideal seria emitir de 100 em 100 folhas no máximo.");
}

QString tooManySheetsCaption()
{
    return QStringLiteral("Atenção");
}

QString tabCaption(ModelTab tab)
{
    switch (tab) {
    case ModelTab::Alocaveis:
        return QStringLiteral("Cartelas com quadros alocáveis");
    case ModelTab::Fixos:
        return QStringLiteral("Cartelas com quadros fixos");
    case ModelTab::Multiplas:
        return QStringLiteral("Múltiplas cartelas por folha");
    case ModelTab::Outros:
        return QStringLiteral("Outros modelos");
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return QString();
}

} // namespace emission
