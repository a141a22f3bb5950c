/*
 * Keeps the state behind emissions: report forms are built by name on first use and kept for
 * reuse, a cards work file is built for each range of cards and removed afterwards, and each print
 * run a report ends while a callback runs is written as a row of the emission log. useForm gives a
 * new form the settings and its model's record binding, then registers it with the settings record
 * so later letter and centre-picture changes reach it. openTableCart must succeed before withCards
 * runs anything. withCards and logRuns attach the data source and the runEnded hook only while fn
 * runs and detach them before returning.
 */
#include "emission/Emissao.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "fechamento/Emissoes.h"

#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "emission/CardLook.h"
#include "emission/EmissionInput.h"
#include "emission/FormLayouts.h"
#include "emission/SheetModel.h"
#include "report/WorkFileDataSource.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>

namespace emission
{

Emissao::Emissao(const QString& folder, const cards::CardTable& cards, app::SettingsRecord& settings)
    : m_folder(folder), m_cards(cards), m_settings(settings), m_pictures(folder)
{
}
Emissao::~Emissao() = default;

QString Emissao::cartelasPath() const
{
    return QDir(m_folder).filePath(QLatin1String(store::schemas::Cartelas));
}

SheetForm* Emissao::existingForm(const QString& name) const
{
    for (const auto& f : m_forms)
        if (f->name() == name) return f.get();
    return nullptr;
}

SheetForm& Emissao::useForm(const QString& name)
{
    // The lookup comes first, so a second call for the same name returns the stored form and does
    // not register its settings targets a second time.
    if (SheetForm* f = existingForm(name)) return *f;
    std::unique_ptr<SheetForm> form = buildForm(name);
    // The reference is taken before the unique_ptr moves into m_forms; the heap object does not
    // move, so the lambdas below that capture f stay valid while m_forms holds the form.
    SheetForm& f = *form;
    f.setSettings(m_settings);
    if (const SheetModel* m = modelOfForm(name)) {
        // Previews, print jobs and PDF files carry the model's name, as the operator knows it.
        f.report().title = m->name.trimmed();
        // Bound with a default EmissionInput, not the operator's input; this binding is made once,
        // when the form is created.
        m->bindRecords(f, EmissionInput(), m_pictures);
    }
    m_forms.push_back(std::move(form));
    if (f.showsLetters)
        m_settings.registerLetterTarget(f.owner(),
                                        [&f](const QStringList& letters) { f.applyLetters(letters); });
    m_settings.registerCuringaTarget(f.owner(), [&f](const QImage& img) { f.setCuringa(img); });
    return f;
}

std::vector<SheetForm*> Emissao::existingForms() const
{
    std::vector<SheetForm*> out;
    for (const auto& f : m_forms)
        out.push_back(f.get());
    return out;
}

bool Emissao::openTableCart(int first, int last, QString* error)
{
    // The previous dataset's handle is released and its file removed before buildCardsDataset
    // writes the new one.
    closeTableCart(true);
    m_pictures.clear();
    if (!cards::buildCardsDataset(m_cards, m_folder, first, last, error)) return false;
    // The range is stored only after the dataset is built; each row logRuns writes carries these
    // two values.
    m_first = first;
    m_last = last;
    m_tableCart = store::WorkFile::open(cartelasPath(), error);
    return bool(m_tableCart);
}

void Emissao::closeTableCart(bool removeFile)
{
    // The handle goes before the file, so the file is not removed while this object still holds it
    // open.
    m_tableCart.reset();
    if (removeFile) {
        QFile::remove(cartelasPath());
        // The emptied rollback journal of a file that is gone.
        QFile::remove(cartelasPath() + QStringLiteral("-journal"));
    }
}

bool Emissao::withCards(SheetForm& form, const std::function<void()>& fn)
{
    if (!m_tableCart) return false;
    report::WorkFileDataSource source(*m_tableCart, QStringLiteral("Numero"));
    // Each move to a record makes the form fill itself from that record, so every printed sheet
    // shows its own card.
    source.setAfterScroll([&form](report::DataSource& s) { form.fillRecord(s); });
    form.report().setDataSource(&source);
    logRuns(form.report(), fn);
    // The source is a local object destroyed on return, so the report must not keep pointing at
    // it.
    form.report().setDataSource(nullptr);
    return true;
}

void Emissao::logRuns(report::Report& report, const std::function<void()>& fn)
{
    // A failed row does not stop the printing: its message is kept in m_runLog until takeRunLog
    // hands it over. Each row carries the current model name and the range m_first..m_last of the
    // open dataset.
    report.runEnded = [this](const report::Report::RunEnd& end) {
        fechamento::Emissao row{app::clock().now(), m_settings.nomeMod(), m_first,     m_last,
                                end.pages,          end.destination,      end.complete};
        QString error;
        if (!fechamento::Emissoes::anota(m_folder, row, &error))
            m_runLog.fail(fechamento::Emissoes::falhaAnotar(error), app::errorCaption());
    };
    fn();
    // Cleared so that later runs of the same report outside fn are not logged with a range that
    // may no longer be current.
    report.runEnded = nullptr;
}

app::Outcome Emissao::takeRunLog()
{
    // After the move m_runLog is reset to an empty outcome, so each message is handed over only
    // once.
    app::Outcome o = std::move(m_runLog);
    m_runLog = app::Outcome();
    return o;
}

void Emissao::handToDesigner(const SheetModel& model, int boards) const
{
    if (m_designerHandOver) m_designerHandOver(model, boards);
}

void Emissao::handToCompany(const SheetModel& model) const
{
    // The company hand-over always passes 0 as the board count.
    if (m_companyHandOver) m_companyHandOver(model, 0);
}

} // namespace emission
