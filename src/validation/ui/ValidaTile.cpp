/*
 * Builds the validation tile, where four radio buttons pick a mode. Direct entry and import of
 * .cds files are embedded panels that are shown one at a time. Lot validation and spreadsheet
 * import open their own windows, and the tile then asks its host to close. Each handler fetches
 * the session's validated table and stops when there is none. It then passes the work to SaiEnter,
 * zeraValidadas, exportValidadas or mergeImportFile, shows their outcome and reloads the grid.
 * Both windows signal back so the grid is reloaded without moving to the last row.
 */
#include "validation/ui/ValidaTile.h"

#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/TileHost.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "report/PreviewService.h"
#include "validation/DirectValidation.h"
#include "validation/TFormRelVali.h"
#include "validation/TableVali.h"
#include "validation/ValiImport.h"
#include "validation/ValidatedList.h"
#include "validation/ui/TFormInc.h"
#include "validation/ui/TFormRPlan.h"
#include "validation/ui/ValiGridModel.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace validation
{

namespace
{

// Section titles are bold and four points larger than the default font.
QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Grids built here cannot be edited and select one whole row at a time.
QTableView* readOnlyGrid(const QString& name, ValiGridModel* model, QWidget* parent)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Card number (titled by the caller), Lote and Lan, all with the default right alignment.
std::vector<ValiGridModel::ColumnSpec> valiColumns(const QString& numeroTitle)
{
    return {{ValiGridModel::Column::Numero, numeroTitle},
            {ValiGridModel::Column::Lote, QStringLiteral("Lote")},
            {ValiGridModel::Column::Lan, QStringLiteral("Lan")}};
}

} // namespace

ValidaTile::ValidaTile(session::Session& session, QWidget* parent, app::TileHost* host)
    : QWidget(parent), m_host(host), m_session(session)
{
    setObjectName(QStringLiteral("ConteudoValida"));
    auto* layout = new QHBoxLayout(this);

    auto* modes = new QVBoxLayout;
    m_rbDir = new QRadioButton(QStringLiteral("Validação direta"), this);
    m_rbDir->setObjectName(QStringLiteral("RBValdir"));
    m_rbLote = new QRadioButton(QStringLiteral("Validação por lote"), this);
    m_rbLote->setObjectName(QStringLiteral("RBValLote"));
    m_rbImp = new QRadioButton(QStringLiteral("Importar validações do Conferix.exe"), this);
    m_rbImp->setObjectName(QStringLiteral("RBValImp"));
    m_rbPlan = new QRadioButton(QStringLiteral("Importar validações de planilha Excel"), this);
    m_rbPlan->setObjectName(QStringLiteral("RadioButton1"));
    for (QRadioButton* rb : {m_rbDir, m_rbLote, m_rbImp, m_rbPlan})
        modes->addWidget(rb);
    modes->addStretch();
    layout->addLayout(modes);

    m_direct = buildDirectPanel();
    m_import = buildImportPanel();
    layout->addWidget(m_direct, 1);
    layout->addWidget(m_import, 1);

    connect(m_rbDir, &QRadioButton::clicked, this, &ValidaTile::RBValdirClick);
    connect(m_rbLote, &QRadioButton::clicked, this, &ValidaTile::RBValLoteClick);
    connect(m_rbImp, &QRadioButton::clicked, this, &ValidaTile::RBValImpClick);
    connect(m_rbPlan, &QRadioButton::clicked, this, &ValidaTile::RadioButton1Click);

    // The lot window is made once and reused. It gets the tile as parent but is shown as its own
    // window.
    m_formInc = new TFormInc(m_session, this);
    connect(m_formInc, &TFormInc::closed, this, [this] { refreshGrid(false); });
    // Starts with both panels hidden and the file label and progress bar cleared.
    reset();
}

QWidget* ValidaTile::buildDirectPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelValidacao"));
    auto* v = new QVBoxLayout(panel);
    v->addWidget(titleLabel(QStringLiteral("Validação direta"), panel));

    auto* counters = new QHBoxLayout;
    counters->addWidget(new QLabel(QStringLiteral("Cartelas validadas"), panel));
    m_validadas = new QLabel(panel);
    m_validadas->setObjectName(QStringLiteral("LabelValidadas"));
    counters->addWidget(m_validadas);
    counters->addSpacing(20);
    counters->addWidget(new QLabel(QStringLiteral("Última validada"), panel));
    m_ultval = new QLabel(panel);
    m_ultval->setObjectName(QStringLiteral("LabelUltval"));
    counters->addWidget(m_ultval);
    counters->addStretch();
    v->addLayout(counters);

    auto* middle = new QHBoxLayout;
    auto* entry = new QVBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Validar:"), panel));
    m_edit = new QLineEdit(panel);
    m_edit->setObjectName(QStringLiteral("EditVal"));
    entry->addWidget(m_edit);
    auto* help = new QLabel(
        QStringLiteral("(Para validar uma cartela digite \nseu número e tecle ENTER.\n Para validar um "
                       "grupo de cartelas \ndigite o número da cartela inicial e \nfinal separados "
                       "Por um hífen. Ex. \n30-47)"),
        panel);
    help->setObjectName(QStringLiteral("LabelAjuda"));
    entry->addWidget(help);
    m_iniVal = new QPushButton(QStringLiteral("Zera as cartelas validadas"), panel);
    m_iniVal->setObjectName(QStringLiteral("ButtonIniVal"));
    entry->addWidget(m_iniVal);

    auto* relacao = new QGroupBox(QStringLiteral("Relação das cartelas validadas"), panel);
    relacao->setObjectName(QStringLiteral("GroupBoxRelacao"));
    auto* rv = new QVBoxLayout(relacao);
    m_ordemNumero = new QRadioButton(QStringLiteral("Ordem de número da cartela"), relacao);
    m_ordemNumero->setObjectName(QStringLiteral("RBValiNumero"));
    m_ordemNumero->setChecked(true);
    m_ordemLote = new QRadioButton(QStringLiteral("Ordem de Lote, Lançamento"), relacao);
    m_ordemLote->setObjectName(QStringLiteral("RBValiLote"));
    m_imprime = new QPushButton(QStringLiteral("Imprime"), relacao);
    m_imprime->setObjectName(QStringLiteral("ButtonExpCSV"));
    rv->addWidget(m_ordemNumero);
    rv->addWidget(m_ordemLote);
    rv->addWidget(m_imprime);
    rv->addWidget(new QLabel(QStringLiteral("(Gera o VALIDADAS.CSV)"), relacao));
    entry->addWidget(relacao);
    entry->addStretch();
    middle->addLayout(entry);

    m_model = new ValiGridModel(valiColumns(QStringLiteral("Numero")), panel);
    m_grid = readOnlyGrid(QStringLiteral("DBGridValidadas"), m_model, panel);
    m_grid->setFocusPolicy(Qt::NoFocus);
    middle->addWidget(m_grid, 1);
    v->addLayout(middle, 1);

    connect(m_edit, &QLineEdit::returnPressed, this, &ValidaTile::SaiEnter);
    connect(m_iniVal, &QPushButton::clicked, this, &ValidaTile::ButtonInivalClick);
    connect(m_imprime, &QPushButton::clicked, this, &ValidaTile::ButtonExpCSVClick);
    return panel;
}

QWidget* ValidaTile::buildImportPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelImportacao"));
    auto* v = new QVBoxLayout(panel);
    v->addWidget(titleLabel(QStringLiteral("Importação de validações"), panel));
    m_impSel = new QPushButton(QStringLiteral("Selecionar arquivo para importação"), panel);
    m_impSel->setObjectName(QStringLiteral("ButtonImpSelSel"));
    v->addWidget(m_impSel, 0, Qt::AlignLeft);
    m_arq = new QLabel(panel);
    m_arq->setObjectName(QStringLiteral("LabelArq"));
    v->addWidget(m_arq);
    m_impOk = new QPushButton(QStringLiteral("Importa"), panel);
    m_impOk->setObjectName(QStringLiteral("ButtonImpOK"));
    v->addWidget(m_impOk, 0, Qt::AlignLeft);
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("PBImporta"));
    m_progress->setRange(0, 100);
    v->addWidget(m_progress);
    auto* row = new QHBoxLayout;
    m_impModel = new ValiGridModel(valiColumns(QStringLiteral("Cartela")), panel);
    m_impGrid = readOnlyGrid(QStringLiteral("DBGridImporta"), m_impModel, panel);
    row->addWidget(m_impGrid, 1);
    auto* logBox = new QVBoxLayout;
    logBox->addWidget(new QLabel(QStringLiteral("Log da importação"), panel));
    m_log = new QPlainTextEdit(panel);
    m_log->setObjectName(QStringLiteral("MemoImp"));
    m_log->setReadOnly(true);
    logBox->addWidget(m_log);
    row->addLayout(logBox, 1);
    v->addLayout(row, 1);
    auto* note = new QLabel(
        QStringLiteral("Serão gerados arquivos Vali99.cds das validações feitas que devem ser importados "
                       "aqui. 99  varia e é o prefixo de cada máquina."),
        panel);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* install = new QLabel(
        QStringLiteral("Instale e execute o Conferix.exe nas máquinas auxiliares de validação."), panel);
    install->setWordWrap(true);
    v->addWidget(install);

    connect(m_impSel, &QPushButton::clicked, this, &ValidaTile::ButtonImpSelSelClick);
    connect(m_impOk, &QPushButton::clicked, this, &ValidaTile::ButtonImpOKClick);
    return panel;
}

void ValidaTile::tileOpened()
{
    reset();
}

void ValidaTile::tileClosed()
{
    // Every validation is on disk already: nothing to write when the tile closes.
}

void ValidaTile::leaveTile()
{
    // The host may be null, in which case the tile stays open.
    if (m_host) m_host->closeTile();
}

// A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is switched
// off around setChecked(false).
void ValidaTile::clearChoice(QRadioButton* rb)
{
    rb->setAutoExclusive(false);
    rb->setChecked(false);
    rb->setAutoExclusive(true);
}

void ValidaTile::reset()
{
    m_arq->clear();
    m_progress->setValue(0);
    clearChoice(m_rbDir);
    clearChoice(m_rbLote);
    m_direct->hide();
    m_import->hide();
}

void ValidaTile::refreshCount()
{
    // Without a table the label keeps its previous text.
    if (TableVali* t = m_session.validated()) m_validadas->setText(QString::number(t->count()));
}

void ValidaTile::refreshGrid(bool toLast)
{
    TableVali* t = m_session.validated();
    m_model->setRecords(t ? t->records() : std::vector<ValiRecord>{});
    // toLast selects and scrolls to the final row. Callers reacting to other windows pass false so
    // the view does not jump.
    if (toLast && m_model->rowCount() > 0) {
        m_grid->selectRow(m_model->rowCount() - 1);
        m_grid->scrollToBottom();
    }
}

void ValidaTile::RBValdirClick()
{
    // Direct mode hides the lot window and the import panel. It then reloads the grid and the
    // count so they reflect changes made elsewhere.
    m_formInc->hide();
    m_import->hide();
    m_direct->show();
    m_edit->setFocus();
    refreshGrid(true);
    refreshCount();
}

void ValidaTile::RBValLoteClick()
{
    m_direct->hide();
    // The lot window is opened on its own and the tile then closes itself through the host.
    app::ui::abreJanela(m_formInc);
    leaveTile();
}

void ValidaTile::RBValImpClick()
{
    m_formInc->hide();
    m_direct->hide();
    // Entering import mode forgets the last file shown, and Importa stays hidden until a file has
    // been checked.
    m_arq->clear();
    m_log->clear();
    m_impOk->hide();
    m_import->show();
}

void ValidaTile::RadioButton1Click()
{
    // The spreadsheet window is created on first use, and its signal is connected only at that
    // moment.
    if (!m_formRPlan) {
        m_formRPlan = new TFormRPlan(m_session, this);
        connect(m_formRPlan, &TFormRPlan::validated, this, [this] { refreshGrid(false); });
    }
    m_direct->hide();
    app::ui::abreJanela(m_formRPlan);
    leaveTile();
}

void ValidaTile::SaiEnter()
{
    TableVali* t = m_session.validated();
    // Without a table, nothing is attempted and the write failure is shown with an empty name.
    if (!t) {
        app::showMessage(writeFailure(QString()));
        return;
    }
    const EntryOutcome r =
        validation::SaiEnter(*t, m_session.cards(), m_edit->text(), app::askInBox(&defaultAnswer));
    app::showOutcome(r);
    m_edit->setText(r.boxText);
    // Only a completed entry updates the counters and moves the grid to the last row.
    if (r.kind != EntryOutcome::Kind::Completed) return;
    m_ultval->setText(QString::number(r.ultima));
    m_validadas->setText(QString::number(r.count));
    refreshGrid(true);
}

void ValidaTile::ButtonInivalClick()
{
    TableVali* t = m_session.validated();
    if (!t) return;
    // zeraValidadas asks for confirmation through askInBox. When it reports failure, the counters
    // and grid are left as they were.
    const app::Outcome r = zeraValidadas(*t, app::askInBox(&defaultAnswer));
    app::showOutcome(r);
    if (!r.ok) return;
    m_validadas->setText(QStringLiteral("0"));
    m_ultval->clear();
    refreshGrid(true);
}

void ValidaTile::ButtonExpCSVClick()
{
    TableVali* t = m_session.validated();
    if (!t) return;
    // "Imprime": VALIDADAS.CSV, then the printed list in the preview. When the file cannot be
    // written whole the operator is told which file and why, the older file stays as it was and
    // nothing is shown; numbers that could not be stored in the set are told, and the list is
    // printed all the same.
    const ListOrder order = m_ordemLote->isChecked() ? ListOrder::LoteLan : ListOrder::Numero;
    std::vector<ValiRecord> rows;
    app::Outcome told;
    const ExportOutcome written =
        exportValidadas(*t, m_session.cards(), m_session.folder(), order, &rows, &told);
    app::showOutcome(told);
    // Only NotCreated skips the preview; numbers that could not be stored were already reported in
    // told.
    if (written != ExportOutcome::NotCreated) {
        // The report form is made on first use and reused for later prints, each time with the
        // rows filled in by exportValidadas.
        if (!m_relatorio) m_relatorio = std::make_unique<TFormRelVali>();
        m_relatorio->setRecords(rows, order);
        report::previewer().preview(*m_relatorio, 0);
    }
    // The set may have changed during export, so the grid is reloaded without jumping to the end.
    refreshGrid(false);
}

void ValidaTile::ButtonImpSelSelClick()
{
    m_arq->clear();
    m_impOk->hide();
    m_impModel->setRecords({});
    // Whatever name the chooser holds is taken: after a cancel, the one chosen before.
    const QString chosen =
        app::dialogs().chooseOpenFile(QStringLiteral("Arquivo para anexação"), m_session.folder(),
                                      QStringLiteral("Arquivos CDS (vali*.cds Vali*.cds VALI*.cds)"));
    if (!chosen.isEmpty()) m_importPath = chosen;
    m_arq->setText(QStringLiteral("Arquivo: ") + m_importPath);
    app::Outcome told;
    // A negative result means the file was refused, with the reason in told. Otherwise it is the
    // number of cards to import.
    const qint64 n = checkImportFile(m_importPath, told);
    app::showOutcome(told);
    if (n < 0) return;
    m_arq->setText(m_arq->text() + QStringLiteral(" Cartelas a importar: ") + QString::number(n));
    m_impOk->show();
    std::vector<ValiRecord> rows;
    // The file is read once more only to preview its rows. Lote and Lan are left unset when their
    // text is empty, so the grid shows them blank.
    if (auto file = ValiImportFile::open(m_importPath))
        file->forEach([&](const ValiImportFile::Row& r) {
            ValiRecord rec;
            rec.numero = r.card;
            if (!r.lote.isEmpty()) rec.lote = r.loteValue;
            if (!r.lan.isEmpty()) rec.lan = r.lanValue;
            rows.push_back(rec);
            return true;
        });
    m_impModel->setRecords(std::move(rows));
}

void ValidaTile::ButtonImpOKClick()
{
    TableVali* t = m_session.validated();
    if (!t) return;
    // Both buttons stay disabled while the merge runs, because the progress callback pumps events.
    m_impSel->setEnabled(false);
    m_impOk->setEnabled(false);
    m_log->clear();
    const MergeResult r = mergeImportFile(
        *t, m_session.cards(), m_importPath,
        [this](int p) {
            m_progress->setValue(p);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [this](const QString& line) { m_log->appendPlainText(line); });
    app::showOutcome(r);
    m_impSel->setEnabled(true);
    m_impOk->setEnabled(true);
    // After a completed merge Importa is hidden until a file is checked again.
    if (r.done) m_impOk->hide();
    refreshGrid(false);
}

} // namespace validation

namespace validation
{
// Null until spreadsheet mode has been chosen once.
TFormRPlan* ValidaTile::formRPlan() const
{
    return m_formRPlan.data();
}
ValidaTile::~ValidaTile() = default;

} // namespace validation
