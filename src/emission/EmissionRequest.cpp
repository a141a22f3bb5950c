#include "emission/EmissionRequest.h"

#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "emission/CardLook.h"
#include "emission/SheetFilling.h"
#include "emission/SheetForm.h"
#include "extras/SheetFooter.h"
#include "report/PreviewService.h"
#include "report/WorkFileDataSource.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>

namespace emission
{

namespace
{
std::unique_ptr<store::WorkFile>& tableCart()
{
    static std::unique_ptr<store::WorkFile> t;
    return t;
}
HandOver& designerHandOver()
{
    static HandOver h;
    return h;
}
HandOver& companyHandOver()
{
    static HandOver h;
    return h;
}

QString cartelasPath()
{
    return QDir(app::programFolder()).filePath(QLatin1String(store::schemas::Cartelas));
}

// A box read as the request reads it: blanks trimmed, empty gives 0.
bool readBox(const QString& text, int* value, app::Outcome& told)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    if (app::parseInteger(t, value)) return true;
    told.ok = false;
    told.messages.push_back(app::invalidInteger(t));
    return false;
}

int clampedBoards(const QString& text, int low, int high)
{
    int n = 0;
    app::parseInteger(text.trimmed(), &n);
    return std::clamp(n, low, high);
}

// Prints a form over the cards dataset, with the per-record filling of the sheets.
bool printForm(SheetForm& form, const Asker& ask)
{
    bool printed = false;
    withCards(form, [&] { return printed = EmiteRelatorio(form.report(), ask); });
    return printed;
}
} // namespace

bool withCards(SheetForm& form, const std::function<bool()>& fn)
{
    if (!tableCart()) return false;
    report::WorkFileDataSource source(*tableCart(), QStringLiteral("Numero"));
    source.setAfterScroll([](report::DataSource& s) { TableCartAfterScroll(s); });
    form.report().setDataSource(&source);
    fn();
    form.report().setDataSource(nullptr);
    return true;
}

QString rangeMessage(int start, int last)
{
    return QStringLiteral(
               "As cartelas vão de 1 a 99999. Não é possível emitir da cartela %1 até a cartela %2.")
        .arg(start)
        .arg(last);
}
QString rangeCaption()
{
    return QStringLiteral("Faixa de cartelas inválida");
}

store::WorkFile* TableCart()
{
    return tableCart().get();
}

void closeTableCart(bool removeFile)
{
    tableCart().reset();
    if (removeFile) {
        QFile::remove(cartelasPath());
        // The emptied rollback journal of a file that is gone.
        QFile::remove(cartelasPath() + QStringLiteral("-journal"));
    }
}

void setDesignerHandOver(HandOver h)
{
    designerHandOver() = std::move(h);
}
void setCompanyHandOver(HandOver h)
{
    companyHandOver() = std::move(h);
}

void loadBackground(SheetForm& form, const QString& file)
{
    if (!form.background) return;
    QImage img;
    form.background->image = loadPicture(file, &img) ? img : QImage();
}

void PreparaFolha(SheetForm& form, int p, const EmissionInput& look)
{
    loadBackground(form, look.backgroundPicture);
    if (form.backgroundFillsBand && form.background && form.cardBand)
        form.background->rect.setHeight(form.cardBand->height);
    CarregaCuringa(app::SettingsRecord::instance().cCuringa());
    if (form.takesColours) {
        form.setDigitColor(colorFromValue(look.digitColour));
        form.setBoardFill(look.fillColour);
    }
    for (int j = 1; j <= p; ++j)
        if (report::Element* e = form.report().element(QStringLiteral("LabelP%1").arg(j)))
            e->text = app::SettingsRecord::instance().premio(j);
}

bool EmiteRelatorio(report::Report& r, const Asker& ask)
{
    report::PreviewService& pv = report::previewer();
    pv.preview(r, 1, report::PreviewPurpose::BeforePrint);
    return imprimeRelatorio(r, ask);
}

bool imprimeRelatorio(report::Report& r, const Asker& ask)
{
    report::PreviewService& pv = report::previewer();
    pv.choosePrinter(r);
    if (!ask(Question::ConfirmaEmissao, {QStringLiteral("Confirma a emissão das cartelas?"),
                                         QStringLiteral("Emissão das cartelas"), app::Icon::Question}))
        return false;
    return pv.print(r);
}

EmissionResult ButtonOKClick(const EmissionInput& in, const cards::CardTable& cards, const Asker& ask)
{
    EmissionResult result;
    result.boards = in.boards;
    app::SettingsRecord& settings = app::SettingsRecord::instance();

    // 1. The model and the board count are stored; "NP" takes whole numbers only.
    const QString np = in.boards.trimmed();
    int npValue = 0;
    if (!np.isEmpty() && !app::parseInteger(np, &npValue)) {
        settings.setNomeMod(in.modelName);
        result.ok = false;
        result.messages.push_back(app::invalidInteger(in.boards));
        return result;
    }
    settings.setNomeModNP(in.modelName, np.isEmpty() ? std::nullopt : std::optional<int>(npValue));
    setSelectedModel(in.modelName);

    // 2. The model; the board count chooses the form of "1 cartela com 1 a 3 quadros".
    const SheetModel* model = findModel(in.modelName);
    QString formName = model ? model->form : QString();
    int boards = 1;
    if (model && model->name == QLatin1String(names::UmATres)) {
        boards = npValue == 1 || npValue == 2 ? npValue : 3;
        if (boards == 3) result.boards = QStringLiteral("3");
        formName = boards == 1 ? QStringLiteral("TFormCar") : QStringLiteral("TFormCar%1").arg(boards);
    }
    result.form = formName;

    // 3. First card and quantity.
    int start = 0, quantity = 0;
    if (!readBox(in.start, &start, result) || !readBox(in.quantity, &quantity, result)) return result;

    // 4. The multiple of the models with several cards a sheet.
    if (model && model->multiple > 0) {
        const int k = model->multiple;
        if (start % k != 1) {
            result.fail(QStringLiteral(
                            "A cartela inicial deve ser o inicio de multiplo de %1. Pode ser %2 por exemplo.")
                            .arg(k)
                            .arg(start - start % k + 1),
                        QStringLiteral("Cartela inicial inválida"), app::Icon::Information);
            return result;
        }
        if (quantity % k != 0) {
            // The next multiple; the one below when the next one is beyond what the box takes.
            qint64 suggested = qint64(quantity / k) * k + k;
            if (suggested > INT_MAX) suggested -= k;
            result.fail(QStringLiteral("A quantidade deve multiplo de %1. Pode ser %2 por exemplo.")
                            .arg(k)
                            .arg(suggested),
                        QStringLiteral("Quantidade inválida"), app::Icon::Information);
            return result;
        }
    }
    // 5. Something to emit.
    if (start == 0 || quantity == 0) {
        result.fail(QStringLiteral("Defina uma cartela inicial e uma quantidade a emitir "),
                    QStringLiteral("Nada a emitir"), app::Icon::Information);
        return result;
    }
    // The card table holds cards 1 to 99999 only.
    const qint64 last64 = qint64(start) + quantity - 1;
    if (start < 1 || quantity < 0 || last64 > cards::MaxCardNumber) {
        result.fail(rangeMessage(start, int(std::clamp<qint64>(last64, INT_MIN, INT_MAX))), rangeCaption(),
                    app::Icon::Information);
        return result;
    }
    const int last = int(last64);

    // 6. The cards dataset.
    closeTableCart(true);
    clearPictureCache();
    QString error;
    if (!cards::buildCardsDataset(cards, app::programFolder(), start, last, &error)) {
        result.ok = false;
        result.messages.push_back(app::fileCreateError(QLatin1String(store::schemas::Cartelas), error));
        return result;
    }
    tableCart() = store::WorkFile::open(cartelasPath(), &error);
    if (!tableCart()) {
        result.ok = false;
        result.messages.push_back(app::fileCreateError(QLatin1String(store::schemas::Cartelas), error));
        return result;
    }

    if (!model) {
        closeTableCart(true);
        result.outcome = EmissionOutcome::NoModel;
        return result;
    }

    // 7. Prepare and hand over.
    if (model->then == ModelThen::Designer) {
        SheetForm& f = useForm(model->form);
        if (model->name != QString::fromUtf8(names::Dezenas24)) PreparaFolha(f, model->prizeCaptions, in);
        const int n = clampedBoards(in.boards, model->minBoards, model->maxBoards);
        if (designerHandOver()) designerHandOver()(*model, n);
        result.outcome = EmissionOutcome::HandedOver;
        return result;
    }
    if (model->then == ModelThen::CompanyPanel) {
        if (companyHandOver()) companyHandOver()(*model, 0);
        result.outcome = EmissionOutcome::HandedOver;
        return result;
    }

    SheetForm& f = useForm(formName);
    bool printed = false;
    if (model->name == QLatin1String(names::UmATres)) {
        PreparaFolha(f, boards, in);
        printed = printForm(f, ask);
    } else if (model->multiple > 0 && model->name != QLatin1String(names::Rifa)) {
        extras::applyFooterOption(f.report(), *f.cardBand, in.footer);
        PreparaFolha(f, 0, in);
        printed = printForm(f, ask);
    } else if (model->name == QLatin1String(names::Rifa)) {
        PreparaFolha(f, 0, in);
        printed = printForm(f, ask);
    } else if (model->name == QLatin1String(names::QuatroASeis)) {
        loadBackground(f, in.backgroundPicture);
        const int n = clampedBoards(in.boards, 4, 6);
        static const double tops[3][5] = {
            {82, 152, 222, 1000, 1000}, {64, 116, 168, 220, 1000}, {54, 96, 138, 180, 220}};
        for (int j = 2; j <= 6; ++j) {
            const double top = tops[n - 4][j - 2];
            for (const QString& e :
                 {QStringLiteral("Linha%1"), QStringLiteral("LP%1"), QStringLiteral("Quadro%1")})
                if (report::Element* el = f.report().element(e.arg(j)))
                    el->rect.moveTop(e.startsWith(QLatin1Char('Q')) ? top - 2 : top);
        }
        printed = printForm(f, ask);
    } else if (model->name == QLatin1String(names::DezADoze)) {
        PreparaFolha(f, 12, in);
        const int n = clampedBoards(in.boards, 10, 12);
        report::Element* frame = f.report().element(QStringLiteral("ShapeText"));
        report::Element* bar = f.report().element(QStringLiteral("ImBarra"));
        bar->rect.moveLeft(626);
        // The frame and the picture over the spare board places end 5 mm from the paper's
        // right edge.
        const double right = f.report().page.size().width() - report::PageSetup::safeEdge();
        if (n == 10 || n == 11) {
            const double left = n == 10 ? 258 : 523;
            frame->rect.setLeft(left), frame->rect.setWidth(right - left);
            f.background->rect.setLeft(left + 3), f.background->rect.setWidth(right - left - 6);
        } else {
            frame->rect.setWidth(0);
            f.background->rect.setWidth(0);
            bar->rect.moveLeft(1800);
        }
        frame->visible = frame->rect.width() > 0;
        f.background->rect.setHeight(262);
        printed = printForm(f, ask);
    } else if (model->name == QLatin1String(names::EmpresarialLogo)) {
        PreparaFolha(f, 0, in);
        report::Band& band = *f.cardBand;
        const bool complete = in.beCompleto;
        if (complete) {
            band.height = 669;
            band.sendToBack(QStringLiteral("ShapePrimeiras"));
        } else {
            band.height = 334;
            band.bringToFront(QStringLiteral("ShapePrimeiras"));
            f.setCuringa(QImage());
        }
        // The form's own view of the cards, with its own per-record filling.
        auto view = store::WorkFile::open(cartelasPath());
        if (view) {
            report::WorkFileDataSource source(*view, QStringLiteral("Numero"));
            source.setAfterScroll(
                [complete](report::DataSource& s) { QueryCartEmiAfterScroll(s, !complete); });
            f.report().setDataSource(&source);
            printed = EmiteRelatorio(f.report(), ask);
            f.report().setDataSource(nullptr);
        }
    }

    // 8. The cards dataset goes away with its file.
    closeTableCart(true);
    result.outcome = printed ? EmissionOutcome::Printed : EmissionOutcome::NotPrinted;
    return result;
}

} // namespace emission
