#include "emission/EmissionRequest.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "emission/CardLook.h"
#include "emission/Emissao.h"
#include "emission/SheetForm.h"
#include "emission/SheetModel.h"
#include "report/PreviewService.h"
#include "store/Schemas.h"

#include <algorithm>
#include <climits>

namespace emission
{

namespace
{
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

// Prints a form over the cards dataset, each record filling it.
bool printForm(Emissao& emissao, SheetForm& form, const Asker& ask)
{
    bool printed = false;
    emissao.withCards(form, [&] { printed = EmiteRelatorio(form.report(), ask); });
    return printed;
}
} // namespace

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

void loadBackground(SheetForm& form, const QString& folder, const QString& file)
{
    if (!form.background) return;
    QImage img;
    form.background->image = loadPicture(folder, file, &img) ? img : QImage();
}

void PreparaFolha(SheetForm& form, int p, const EmissionInput& look)
{
    loadBackground(form, look.folder, look.backgroundPicture);
    if (form.backgroundFillsBand && form.background && form.cardBand)
        form.background->rect.setHeight(form.cardBand->height);
    CarregaCuringa(form.settings(), look.folder, form.settings().cCuringa());
    if (form.takesColours) {
        form.setDigitColor(colorFromValue(look.digitColour));
        form.setBoardFill(look.fillColour);
    }
    for (int j = 1; j <= p; ++j)
        if (report::Element* e = form.report().element(QStringLiteral("LabelP%1").arg(j)))
            e->text = form.settings().premio(j);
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
    // Cancel in the printer choice ends the emission there: nothing asked, nothing printed.
    if (!pv.choosePrinter(r)) return false;
    if (!ask(Question::ConfirmaEmissao, {QStringLiteral("Confirma a emissão das cartelas?"),
                                         QStringLiteral("Emissão das cartelas"), app::Icon::Question}))
        return false;
    return pv.print(r);
}

EmissionResult ButtonOKClick(Emissao& emissao, const EmissionInput& in, const Asker& ask)
{
    // The sheets' pictures are those of the folder the emissions work in.
    EmissionInput look = in;
    look.folder = emissao.folder();
    EmissionResult result;
    result.boards = in.boards;
    app::SettingsRecord& settings = emissao.settings();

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

    // 2. The model; the board count may choose its form.
    const SheetModel* model = findModel(in.modelName);
    const int boards = model ? model->boardsFor(npValue) : 1;
    if (model) {
        result.boards = model->boardsShown(in.boards, boards);
        result.form = model->formFor(boards);
    }

    // 3. First card and quantity.
    int start = 0, quantity = 0;
    if (!readBox(in.start, &start, result) || !readBox(in.quantity, &quantity, result)) return result;

    // 4. The multiple of the models with several cards a sheet: a sheet of k cards always starts
    // at j*k+1. Each suggestion is one the request then takes.
    if (model && model->multiple > 0) {
        const int k = model->multiple;
        if (start % k != 1) {
            qint64 suggested = qint64(start) - start % k + 1;
            // Beyond the last card: the first card of the last sheet.
            if (suggested > cards::MaxCardNumber)
                suggested = cards::MaxCardNumber - (cards::MaxCardNumber - 1) % k;
            result.fail(QStringLiteral(
                            "A cartela inicial deve ser o inicio de multiplo de %1. Pode ser %2 por exemplo.")
                            .arg(k)
                            .arg(suggested),
                        QStringLiteral("Cartela inicial inválida"), app::Icon::Information);
            return result;
        }
        // The cards from start to the highest one. A range that ends there may end with a sheet
        // of fewer cards, so that the whole set prints in one request. (A start beyond the last
        // card is refused below, whatever the quantity.)
        const qint64 room = qint64(cards::MaxCardNumber) - start + 1;
        if (quantity % k != 0 && quantity != room && room >= 1) {
            // The next multiple; the largest one that fits when the next runs past the last card
            // (the cards left when not even one sheet fits).
            qint64 suggested = std::max<qint64>(qint64(quantity / k) * k + k, k);
            if (suggested > room) suggested = room >= k ? room / k * k : room;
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
    // Only cards the table holds are printed or handed over: a number without a card would come
    // out as a blank board.
    if (const QString missing = emissao.cards().missingCardsMessage(start, int(last64)); !missing.isEmpty()) {
        result.fail(missing, cards::missingCardsCaption(), app::Icon::Information);
        return result;
    }

    // 6. The cards dataset.
    QString error;
    if (!emissao.openTableCart(start, int(last64), &error)) {
        result.ok = false;
        result.messages.push_back(app::fileCreateError(QLatin1String(store::schemas::Cartelas), error));
        return result;
    }
    if (!model) {
        emissao.closeTableCart(true);
        result.outcome = EmissionOutcome::NoModel;
        return result;
    }

    // 7. The model prepares its form; then it prints, or the cards are handed over.
    switch (model->then) {
    case ModelThen::Designer:
        model->prepare(emissao.useForm(result.form), look, boards, emissao.pictures());
        emissao.handToDesigner(*model, boards);
        result.outcome = EmissionOutcome::HandedOver;
        return result;
    case ModelThen::CompanyPanel:
        emissao.handToCompany(*model);
        result.outcome = EmissionOutcome::HandedOver;
        return result;
    case ModelThen::Print:
        break;
    }
    SheetForm& form = emissao.useForm(result.form);
    model->prepare(form, look, boards, emissao.pictures());
    const bool printed = printForm(emissao, form, ask);
    result.append(emissao.takeRunLog());

    // 8. The cards dataset goes away with its file.
    emissao.closeTableCart(true);
    result.outcome = printed ? EmissionOutcome::Printed : EmissionOutcome::NotPrinted;
    return result;
}

} // namespace emission
