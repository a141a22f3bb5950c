#include "draw/ui/TFormVenc.h"

#include "app/ui/Janelas.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/ui/MessageBoxes.h"
#include "cards/CardTable.h"
#include "draw/ConfereCartela.h"
#include "draw/GradeCelulas.h"
#include "draw/PedraMaior.h"
#include "draw/TiposPer.h"
#include "draw/ui/CardView.h"
#include "draw/ui/Cores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <unordered_map>
#include <utility>

namespace draw::ui
{

namespace
{
enum Coluna { ColPedras, ColCartela, ColTipo, ColPMaior, ColLote, ColLan, QtdColunas };
}

// The winners list as the grid shows it: the rows are read on demand, so a list of tens of
// thousands of winners refreshes at once.
class ModeloGanhadores : public QAbstractTableModel
{
public:
    ModeloGanhadores(const std::vector<Ganhador>& rows, QObject* parent)
        : QAbstractTableModel(parent), m_rows(rows)
    {
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : QtdColunas; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const QStringList titulos{QStringLiteral("Pedras"), QStringLiteral("Cartela"),
                                         QStringLiteral("Tipo"),   QStringLiteral("P. maior"),
                                         QStringLiteral("Lote"),   QStringLiteral("Lan")};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < QtdColunas)
            return titulos.at(section);
        return {};
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(m_rows.size())) return {};
        const Ganhador& g = m_rows[size_t(i.row())];
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && i.column() == ColPedras) return QColor(0xC0, 0xC0, 0xC0); // silver
        if (role != Qt::DisplayRole) return {};
        switch (i.column()) {
        case ColPedras:
            return QString::number(g.pedras);
        case ColCartela:
            return QString::number(g.numero);
        case ColTipo:
            return g.tipo;
        case ColPMaior:
            return g.pedra ? QString::number(*g.pedra) : QString();
        case ColLote:
            return g.lote ? QString::number(g.lote) : QString();
        case ColLan:
            return g.lan ? QString::number(g.lan) : QString();
        }
        return {};
    }
    void recomeca()
    {
        beginResetModel();
        endResetModel();
    }
    void linhaMudou(int row) { emit dataChanged(index(row, 0), index(row, QtdColunas - 1)); }

private:
    const std::vector<Ganhador>& m_rows;
};

TFormVenc::TFormVenc(session::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_s(session.draw())
{
    setObjectName(QStringLiteral("FormVenc"));
    setWindowTitle(QStringLiteral("Cartelas ganhadoras"));
    app::ui::fechaComEsc(this);
    auto* h = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloGanhadores(m_rows, this);
    m_grid->setModel(m_modelo);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QFont gf = m_grid->font();
    gf.setPointSize(12);
    m_grid->setFont(gf);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) { linhaMudou(now.isValid() ? now.row() : -1); });
    left->addWidget(m_grid, 1);

    auto* pm = new QHBoxLayout;
    auto* rbs = new QVBoxLayout;
    m_rbPSTipo = new QRadioButton(QStringLiteral("Sortear por pedras sorteadas / tipo"), this);
    m_rbPSTipo->setObjectName(QStringLiteral("RBPSTipo"));
    m_rbPSTipo->setChecked(true);
    m_rbPS = new QRadioButton(QStringLiteral("Sortear por pedras sorteadas"), this);
    m_rbPS->setObjectName(QStringLiteral("RBPS"));
    m_rbTodas = new QRadioButton(QStringLiteral("Sortear todas as cartelas listadas"), this);
    m_rbTodas->setObjectName(QStringLiteral("RBTodas"));
    rbs->addWidget(m_rbPSTipo);
    rbs->addWidget(m_rbPS);
    rbs->addWidget(m_rbTodas);
    pm->addLayout(rbs);
    m_btPM = new QPushButton(QStringLiteral("Sortear pedra maior"), this);
    m_btPM->setObjectName(QStringLiteral("ButtonPM"));
    m_btPM->setMinimumHeight(44);
    connect(m_btPM, &QPushButton::clicked, this, &TFormVenc::ButtonPMClick);
    pm->addWidget(m_btPM);
    left->addLayout(pm);
    m_lblPedraMaior = new QLabel(this);
    m_lblPedraMaior->setObjectName(QStringLiteral("LabelPedraMaior"));
    m_lblPedraMaior->setAlignment(Qt::AlignCenter);
    QFont pmf = m_lblPedraMaior->font();
    pmf.setPointSize(16);
    pmf.setBold(true);
    m_lblPedraMaior->setFont(pmf);
    QPalette pmp = m_lblPedraMaior->palette();
    pmp.setColor(QPalette::WindowText, cores::navy());
    m_lblPedraMaior->setPalette(pmp);
    left->addWidget(m_lblPedraMaior);
    h->addLayout(left, 5);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelConf"));
    auto* pv = new QVBoxLayout(panel);
    m_labelCart = new QLabel(QStringLiteral("Cartela"), panel);
    m_labelCart->setObjectName(QStringLiteral("LabelCart"));
    m_labelCart->setAlignment(Qt::AlignCenter);
    QFont lf = m_labelCart->font();
    lf.setPointSize(18);
    lf.setBold(true);
    m_labelCart->setFont(lf);
    QPalette pal = m_labelCart->palette();
    pal.setColor(QPalette::WindowText, cores::navy());
    m_labelCart->setPalette(pal);
    pv->addWidget(m_labelCart);
    m_card = new CardView(m_session, QStringLiteral("1"), panel);
    m_card->setMinimumSize(220, 200);
    pv->addWidget(m_card, 1);
    h->addWidget(panel, 4);
    resize(980, 520);
}

void TFormVenc::linhaMudou(int row)
{
    // TableGanhaAfterScroll
    m_atual = row;
    if (!m_quieto) mostraCartela();
}

void TFormVenc::preencheLinha(int row)
{
    m_modelo->linhaMudou(row);
}

void TFormVenc::preencheGrade()
{
    const QSignalBlocker block(m_grid->selectionModel());
    m_modelo->recomeca();
}

void TFormVenc::recarrega()
{
    int numero = -1;
    QString tipo;
    if (m_atual >= 0 && m_atual < int(m_rows.size())) {
        numero = m_rows[size_t(m_atual)].numero;
        tipo = m_rows[size_t(m_atual)].tipo;
    }
    m_rows = m_s.ganhadores();
    ++m_versao;
    if (m_rows.empty()) m_ordemDesempate = false;
    if (m_ordemDesempate)
        pedramaior::ordenaPorDesempate(m_rows);
    else
        pedramaior::ordenaPorTipo(m_rows);
    preencheGrade();
    int atual = -1;
    for (int r = 0; r < int(m_rows.size()); ++r)
        if (m_rows[size_t(r)].numero == numero && m_rows[size_t(r)].tipo == tipo) atual = r;
    if (atual < 0 && !m_rows.empty()) atual = int(m_rows.size()) - 1;
    const bool quieto = m_quieto;
    m_quieto = true; // the row stays the same card: no need to draw it again
    vaiPara(atual);
    m_quieto = quieto;
    if (atual < 0) limpaCartela();
}

void TFormVenc::vaiPara(int row)
{
    if (row < 0 || row >= int(m_rows.size())) {
        m_atual = -1;
        return;
    }
    const QModelIndex at = m_modelo->index(row, ColCartela);
    if (m_grid->currentIndex().row() == row) {
        linhaMudou(row);
        return;
    }
    m_grid->setCurrentIndex(at);
    m_grid->scrollTo(at);
    if (m_atual != row) linhaMudou(row); // the grid was blocked or the row was already current
}

void TFormVenc::apresenta()
{
    recarrega();
    // FormActivate: an empty card, then the first and the last row.
    limpaCartela();
    vaiPara(0);
    vaiPara(int(m_rows.size()) - 1);
    mostraCartela();
    // Opened where the board stays in sight; afterwards it keeps the place the operator gave it,
    // unless that place now covers the board (the main window grew or went full screen).
    if (!isVisible() && m_protegida &&
        (!property("tombolariaPosta").toBool() || frameGeometry().intersects(m_protegida()))) {
        posiciona();
        setProperty("tombolariaPosta", true);
    }
    app::ui::abreJanela(this);
}

void TFormVenc::posiciona(const QRect& area)
{
    // The list with a few rows, the tie-break choices and the card still read at this size.
    app::ui::ajustaForaDe(this, m_protegida ? m_protegida() : QRect(), QSize(600, 250), area);
}

void TFormVenc::fechaLista()
{
    m_rows.clear();
    ++m_versao;
    m_ordemDesempate = false;
    m_atual = -1;
    m_lblPedraMaior->clear();
    preencheGrade();
    limpaCartela();
}

void TFormVenc::limpaCartela()
{
    m_labelCart->setText(QString());
    m_card->limpa();
}

void TFormVenc::mostraCartela()
{
    if (m_atual < 0 || m_atual >= int(m_rows.size())) return;
    const Ganhador& g = m_rows[size_t(m_atual)];
    // A winner whose card left the validated set leaves the display as it was.
    if (!cartelaValidada(m_session.folder(), g.numero)) return;
    const QByteArray rec = m_session.cards().record(g.numero);
    std::array<bool, 76> drawn{};
    for (int b = 1; b <= 75; ++b)
        drawn[size_t(b)] = m_s.pedraSorteada(b);
    m_labelCart->setText(QStringLiteral("Cartela ") + QString::number(g.numero));
    m_card->mostra(vistaDaCartela(rec, drawn, m_s.ultimaPedra()),
                   grade::celulasVerdes(g.tipo, m_session.customPattern().padrao(), rec, drawn));
}

void TFormVenc::ButtonPMClick()
{
    if (m_revelando || m_atual < 0 || m_atual >= int(m_rows.size())) return;
    // While the numbers are revealed the draw screen lets nothing change the list (the board,
    // "Sortear pedra", the timer and "Encerra o sorteio" wait); and the reveal finds its rows by
    // card and type, never by a position that a change of the list would move.
    m_revelando = true;
    emit desempateComecou();
    m_grid->setEnabled(false);
    m_btPM->setEnabled(false);
    m_lblPedraMaior->clear();
    const int a = m_rows[size_t(m_atual)].pedras;
    const QString t = m_rows[size_t(m_atual)].tipo;
    pedramaior::ordenaPorTipo(m_rows);
    m_ordemDesempate = false;
    const pedramaior::Escopo escopo = m_rbTodas->isChecked() ? pedramaior::Escopo::Todas
                                      : m_rbPS->isChecked()  ? pedramaior::Escopo::Pedras
                                                             : pedramaior::Escopo::PedrasETipo;
    const pedramaior::Plano plano = pedramaior::planeja(m_rows, a, t, escopo);
    std::vector<std::pair<int, QString>> participantes;
    participantes.reserve(plano.participantes.size());
    for (std::size_t i : plano.participantes)
        participantes.emplace_back(m_rows[i].numero, m_rows[i].tipo);
    // What the draw's writes tell is shown at the points below, oldest first.
    app::Outcome pendente;
    const auto mostraPendente = [&pendente] { app::showOutcome(std::exchange(pendente, app::Outcome{})); };
    pendente.append(m_s.defineDesempates(m_rows));
    mostraPendente();
    preencheGrade();
    vaiPara(0);
    const QString caption = QStringLiteral("Sorteio de pedra maior");
    app::dialogs().inform(plano.mensagem, caption, app::Icon::Information);
    if (plano.grandeDemais()) {
        app::dialogs().inform(pedramaior::mensagemGrandeDemais(int(plano.participantes.size())), caption,
                              app::Icon::Information);
    } else if (!m_rows.empty() && // the draw may have ended while the message was up
               [&] {
                   const app::Outcome inicio =
                       m_s.iniciaDesempate(int(plano.participantes.size()), plano.pool);
                   pendente.append(inicio);
                   return inicio.ok;
               }()) {
        const bool devagar = plano.pool == 75; // small ties are revealed one per second
        if (devagar) app::Aguarda(1000);
        // Where each participant is in the list; found again whenever the list was read anew.
        std::unordered_map<qint64, int> onde;
        int lida = -1;
        auto chave = [](int numero, int tipo) { return (qint64(numero) << 20) | tipo; };
        QStringList tipos;
        int maior = 0, cartelaMaior = 0; // the higher number takes the prize
        for (const auto& [numero, tipo] : participantes) {
            if (m_rows.empty()) break; // the draw ended: nothing left to number
            if (lida != m_versao) {
                onde.clear();
                tipos.clear();
                for (int r = 0; r < int(m_rows.size()); ++r) {
                    int id = int(tipos.indexOf(m_rows[size_t(r)].tipo));
                    if (id < 0) {
                        tipos << m_rows[size_t(r)].tipo;
                        id = int(tipos.size()) - 1;
                    }
                    onde.emplace(chave(m_rows[size_t(r)].numero, id), r);
                }
                lida = m_versao;
            }
            const int id = int(tipos.indexOf(tipo));
            const auto it = id < 0 ? onde.end() : onde.find(chave(numero, id));
            // Each number is in the draw's record before it shows; one that cannot be recorded
            // ends the tie-break (told).
            const Sorteio::NumeroDesempate sorteado = m_s.sorteiaDesempate(numero, tipo);
            pendente.append(sorteado);
            if (!sorteado.numero) break;
            const int n = *sorteado.numero;
            if (devagar) { // each number is on disk as it appears
                pendente.append(m_s.defineDesempate(numero, tipo, n, 11000 - n));
                mostraPendente();
            }
            if (it != onde.end()) { // a row taken away meanwhile keeps nothing
                if (n > maior) {
                    maior = n;
                    cartelaMaior = numero;
                }
                Ganhador& g = m_rows[size_t(it->second)];
                g.pedra = n;
                g.pedraDec = 11000 - n;
                preencheLinha(it->second);
                vaiPara(it->second);
            }
            if (devagar) app::Aguarda(1000);
        }
        if (!devagar) { // a large tie (nothing waited, the list did not change): one write
            pendente.append(m_s.defineDesempates(m_rows));
            mostraPendente();
        }
        if (!m_rows.empty() && cartelaMaior > 0)
            m_lblPedraMaior->setText(
                QStringLiteral("Pedra maior: cartela %1 (pedra %2)").arg(cartelaMaior).arg(maior));
        if (!m_rows.empty()) {
            pedramaior::ordenaPorDesempate(m_rows);
            m_ordemDesempate = true;
            preencheGrade();
            for (int r = 0; r < int(m_rows.size()); ++r)
                if (m_rows[size_t(r)].pedras == a) {
                    m_atual = -1;
                    m_grid->setCurrentIndex(QModelIndex());
                    vaiPara(r);
                    break;
                }
        }
    }
    mostraPendente(); // a number that could not be recorded, or a row not written
    m_grid->setEnabled(true);
    m_btPM->setEnabled(true);
    m_revelando = false;
    emit desempateTerminou();
}

} // namespace draw::ui
