/*
 * The company bingo panel, bound to an EventoEmpresarial it owns. The emission context's company
 * hand-over calls abre, which opens the event in the emission folder, fills the boxes and the
 * grid, and shows the panel in front; if the open fails, the cards dataset is closed instead.
 * Typed text reaches the event through postaCaixa when a box loses focus and through the model's
 * setData for grid cells. postaEdicoes flushes both, and each button and the main window's close
 * call it first. m_ocupado stops a second report from starting while one is being previewed.
 */
#include "empresarial/ui/PanelBE.h"

#include "app/Services.h"
#include "app/ui/TileHost.h"
#include "emission/Emissao.h"
#include "empresarial/CartGrafBE.h"
#include "empresarial/TFormEmp.h"
#include "empresarial/TFormEmpE.h"
#include "empresarial/ui/EmpresasModel.h"
#include "report/PreviewService.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace empresarial::ui
{

// The editor of a name cell: 15 characters, and known while it is open so that what it holds
// can be posted when the program ends.
class EditorNomes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The base delegate makes the editor. Only a line edit gets the 15-character limit.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(15);
        // Remembers the editor just made. Because m_open is a QPointer, it becomes null once the
        // view destroys the editor, and posta then does nothing. It is mutable because
        // createEditor is const.
        m_open = w;
        return w;
    }
    void posta()
    {
        // commitData makes the view call the model's setData with the editor's text, without
        // closing the editor, so what is still typed reaches the event.
        if (m_open && m_open->isVisible()) emit commitData(m_open); // an editor still open
    }

private:
    mutable QPointer<QWidget> m_open;
};

PanelBE::PanelBE(QWidget* mainWindow, emission::Emissao& emissao, const app::TileHost* host)
    : QFrame(mainWindow), m_emissao(emissao), m_owner(mainWindow), m_host(host)
{
    setObjectName(QStringLiteral("PanelBE"));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setAutoFillBackground(true);
    // Stays hidden until abre has opened the event.
    hide();

    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Bingo Empresarial"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    v->addWidget(titulo);

    auto* h = new QHBoxLayout;
    v->addLayout(h, 1);
    auto* dados = new QGroupBox(QStringLiteral("Dados do evento"), this);
    dados->setObjectName(QStringLiteral("PanelDados"));
    auto* form = new QFormLayout(dados);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // One box per event field, in the order of camposEvento. The name "DBEdit" plus the field
    // identifies it.
    for (const CampoEvento& c : camposEvento()) {
        auto* e = new QLineEdit(dados);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(c.field));
        // No length limit of the box's own: what the field cannot keep is cut when the box is
        // posted, and the operator is told (a box limit would cut a pasted text in silence).
        if (QLatin1String(c.field) == QLatin1String("Data"))
            e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        // The panel's eventFilter sees this box's FocusOut and posts it.
        e->installEventFilter(this);
        auto* l = new QLabel(QString::fromUtf8(c.caption), dados);
        l->setBuddy(e);
        form->addRow(l, e);
        // m_caixas keeps that same order. The ENTER chain below and the first-box focus in abre
        // depend on it.
        m_caixas.push_back({&c, e});
    }
    // ENTER goes on to the next box.
    for (size_t i = 0; i < m_caixas.size(); ++i)
        connect(m_caixas[i].edit, &QLineEdit::returnPressed, this, [this, i] {
            // i is captured by value. The last box hands the focus to the grid, and m_grid is only
            // read when ENTER is pressed, after the constructor has set it.
            if (i + 1 < m_caixas.size())
                m_caixas[i + 1].edit->setFocus(Qt::TabFocusReason);
            else
                m_grid->setFocus(Qt::TabFocusReason);
        });
    h->addWidget(dados, 2);

    auto* empresas = new QGroupBox(QStringLiteral("Empresas"), this);
    auto* ev = new QVBoxLayout(empresas);
    m_grid = new QTableView(empresas);
    m_grid->setObjectName(QStringLiteral("DBGridEmpresas"));
    m_model = new EmpresasModel(
        m_evento, [this](const app::Outcome& o) { conta(o); }, this);
    m_grid->setModel(m_model);
    m_editor = new EditorNomes(m_grid);
    m_grid->setItemDelegate(m_editor);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key typed on a selected cell starts editing, so typing straight over a name works.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 fits "Pedra", and the three name columns share the rest of the width.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    // Room for the "Pedra" column plus three name columns, each the width of 12 wide letters.
    m_grid->setMinimumWidth(m_grid->fontMetrics().horizontalAdvance(QStringLiteral("Pedra  ")) +
                            3 * m_grid->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
    ev->addWidget(m_grid);
    h->addWidget(empresas, 3);

    auto* botoes = new QHBoxLayout;
    v->addLayout(botoes);
    // Makes a button, connects it to one of the panel's click handlers and adds it to the button
    // row.
    auto botao = [&](const char* name, const QString& text, void (PanelBE::*fn)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, fn);
        botoes->addWidget(b);
        return b;
    };
    botao("BitBtn2", QStringLiteral("Imprime a lista das empresas"), &PanelBE::BitBtn2Click);
    botao("ButtonGeraCBE", QStringLiteral("Gerar CARTGRAFBE.CSV "), &PanelBE::ButtonGeraCBEClick);
    botoes->addStretch(1);
    m_buttonOK = botao("ButtonOKBE2", QStringLiteral("OK"), &PanelBE::ButtonOKBE2Click);
    m_buttonOK->setMinimumWidth(120);

    // What is typed is posted when the main window is asked to close, before anything ends.
    if (mainWindow) mainWindow->installEventFilter(this);
    // The sheet model and the number passed in are ignored. Each hand-over simply reopens the
    // event and shows the panel.
    m_emissao.setCompanyHandOver([this](const emission::SheetModel&, int) { abre(); });
}

PanelBE::~PanelBE()
{
    // Cleared so that the emission context cannot call back into a panel that no longer exists.
    m_emissao.setCompanyHandOver(nullptr);
    // Only an open event can take the posted text; postaCaixa checks the same.
    if (m_evento.isOpen()) postaEdicoes();
}

void PanelBE::conta(const app::Outcome& o)
{
    // Every message is shown, one dialog each, in order.
    for (const app::Message& m : o.messages)
        app::dialogs().inform(m.text, m.caption, m.icon);
}

void PanelBE::abre()
{
    const app::Outcome o = m_evento.open(m_emissao.folder());
    conta(o);
    if (!o.ok) {
        // A failed open leaves the panel hidden and closes the cards dataset of the emission.
        m_emissao.closeTableCart(true);
        return;
    }
    carrega();
    // Over the menu area of the main window (or the whole window without one).
    if (m_host)
        setGeometry(m_host->tileArea());
    else if (QWidget* p = parentWidget())
        setGeometry(p->rect().adjusted(8, 8, -8, -8));
    // Shown and raised only after carrega has filled it, so no stale data appears.
    show();
    raise();
    // The first box of m_caixas gets the focus.
    m_caixas.front().edit->setFocus(Qt::OtherFocusReason);
}

void PanelBE::carrega()
{
    for (const Caixa& c : m_caixas) {
        const QString field = QLatin1String(c.campo->field);
        // The same textoCampo formatting is used in postaCaixa, so a box left untouched compares
        // equal and is not written.
        c.edit->setText(textoCampo(field, m_evento.dado(field)));
    }
    m_model->reload();
}

void PanelBE::postaCaixa(const Caixa& c)
{
    // Queued posts can arrive after OK has closed the event; they are dropped.
    if (!m_evento.isOpen()) return;
    const QString field = QLatin1String(c.campo->field);
    // Unchanged text writes nothing and shows no message.
    if (c.edit->text() == textoCampo(field, m_evento.dado(field))) return;
    const app::Outcome o = m_evento.gravaCampo(field, c.edit->text());
    c.edit->setText(textoCampo(field, m_evento.dado(field))); // as stored (a refused text goes)
    conta(o);
}

void PanelBE::postaEdicoes()
{
    // The grid cell's editor is posted first, then each box.
    m_editor->posta();
    for (const Caixa& c : m_caixas)
        postaCaixa(c);
}

bool PanelBE::eventFilter(QObject* watched, QEvent* event)
{
    // Posts before the main window closes. The filter never consumes the event, so the close goes
    // on as usual.
    if (event->type() == QEvent::Close && watched == m_owner && m_evento.isOpen()) postaEdicoes();
    if (event->type() == QEvent::FocusOut)
        for (const Caixa& c : m_caixas)
            if (watched == c.edit) {
                // After the focus has moved on, so a message box does not fight the focus change.
                QMetaObject::invokeMethod(
                    this, [this, c] { postaCaixa(c); }, Qt::QueuedConnection);
                break;
            }
    return QFrame::eventFilter(watched, event);
}

void PanelBE::BitBtn2Click()
{
    // m_ocupado is set below while a preview runs, so a second click during it does nothing.
    if (m_ocupado || !m_evento.isOpen()) return;
    postaEdicoes();
    m_ocupado = true;
    // The list form is made on the stack for each click and fed the event's current company rows.
    TFormEmp form;
    form.setEmpresas(m_evento.empresas());
    report::previewer().preview(form, 0, report::PreviewPurpose::Report);
    m_ocupado = false;
}

void PanelBE::ButtonGeraCBEClick()
{
    // Needs the cards dataset of the emission, as the export walks its cards.
    if (m_ocupado || !m_evento.isOpen() || !m_emissao.tableCart()) return;
    postaEdicoes();
    conta(geraCartGrafBE(m_emissao.folder(), *m_emissao.tableCart(), m_evento));
}

void PanelBE::ButtonOKBE2Click()
{
    if (m_ocupado || !m_evento.isOpen() || !m_emissao.tableCart()) return;
    postaEdicoes();
    m_ocupado = true;
    // The company cards form is made once, on the first OK, and reused afterwards.
    if (!m_cartelas) m_cartelas = std::make_unique<TFormEmpE>(m_emissao.settings());
    TFormEmpE& form = *m_cartelas;
    // Rebuilds "CartEmp.cds" from the cards dataset and prepares the form over it.
    const app::Outcome o = form.preparaCartelas(m_emissao.folder(), *m_emissao.tableCart(), m_evento);
    conta(o);
    if (o.ok) {
        // On success the panel is hidden and the preview runs under logRuns. The run log is then
        // shown, the form lets "CartEmp.cds" go, the event closes and the cards dataset closes, in
        // that order. If preparaCartelas fails, the panel stays open with the event, so the
        // operator can try again.
        hide();
        m_emissao.logRuns(form,
                          [&] { report::previewer().preview(form, 0, report::PreviewPurpose::Report); });
        conta(m_emissao.takeRunLog());
        form.setCartEmp(nullptr);
        m_evento.close();
        m_emissao.closeTableCart(true);
    }
    m_ocupado = false;
}

} // namespace empresarial::ui
