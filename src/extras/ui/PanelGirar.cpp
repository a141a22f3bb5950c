/*
 * Builds the spin tile and runs a draw. ButtonGSClick asks Giro::escolhe for a card, rolls its
 * five digits into the wheel labels, and only then calls anota, so the card is written and given
 * its prize order after the animation ends. The grid is then reloaded from the file. m_rolling is
 * the state the handlers share: AnimaDigito waits with app::Aguarda between faces, and during
 * those waits print, clear, double-click and Sorteia all return early. The list is opened lazily
 * on the session folder. The report is built once and rebound on each print. QPointer checks after
 * each wait stop the code from touching a panel that has been destroyed.
 */
#include "extras/ui/PanelGirar.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/ui/MessageBoxes.h"
#include "extras/Giro.h"
#include "extras/TFormRelGiro.h"
#include "report/PreviewService.h"
#include "validation/TableVali.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace extras::ui
{

namespace
{

// Face geometry: ImagemGiro is 2·16 + 5·76 + 4·8 = 444 pixels wide and 2·16 + 150 = 182 high.
constexpr int WheelWidth = 76;
constexpr int WheelHeight = 150;
constexpr int WheelGap = 8;
constexpr int Border = 16;

// The picture under the digit boxes: a slot-machine face with five number wheels, dark drums
// lit in the middle, so the white digits read from the back of the hall.
class ImagemGiro : public QWidget
{
public:
    explicit ImagemGiro(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ImagemGiro"));
        setFixedSize(2 * Border + 5 * WheelWidth + 4 * WheelGap, 2 * Border + WheelHeight);
    }
    QRect wheel(int i) const
    {
        // Wheel i starts at 16 + i·84; the fifth (i = 4) spans 352..428, leaving the 16-pixel
        // border on the right.
        return QRect(Border + i * (WheelWidth + WheelGap), Border, WheelWidth, WheelHeight);
    }

protected:
    // Paints the gold face with a darker band in the middle, then each wheel as a navy drum lit at
    // its centre, with faint dots above and below and two gold lines around the digit window.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient face(0, 0, 0, height());
        face.setColorAt(0, QColor(0xd4, 0xa0, 0x17));
        face.setColorAt(0.5, QColor(0xa8, 0x6b, 0x0c));
        face.setColorAt(1, QColor(0xd4, 0xa0, 0x17));
        p.setPen(QPen(QColor(0x5a, 0x32, 0x05), 3));
        p.setBrush(face);
        // Inset by half the 3-pixel pen so the outline's stroke is not clipped at the widget's
        // edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 14, 14);
        QFont faint(QStringLiteral("Arial"));
        // The dots use this 30-pixel font, drawn at low alpha so they stay in the background.
        faint.setPixelSize(30);
        faint.setBold(true);
        p.setFont(faint);
        for (int i = 0; i < 5; ++i) {
            const QRect w = wheel(i);
            QLinearGradient drum(w.topLeft(), w.bottomLeft());
            drum.setColorAt(0, QColor(0x05, 0x08, 0x18));
            drum.setColorAt(0.5, QColor(0x1c, 0x2c, 0x6e));
            drum.setColorAt(1, QColor(0x05, 0x08, 0x18));
            p.setPen(QPen(QColor(0x3a, 0x22, 0x02), 2));
            p.setBrush(drum);
            p.drawRoundedRect(w, 8, 8);
            // The neighbouring numbers, half hidden by the drum's curve.
            p.setPen(QColor(255, 255, 255, 60));
            p.drawText(QRect(w.left(), w.top() + 2, w.width(), 30), Qt::AlignCenter, QStringLiteral("·"));
            p.drawText(QRect(w.left(), w.bottom() - 32, w.width(), 30), Qt::AlignCenter, QStringLiteral("·"));
            // The window's pointer lines.
            p.setPen(QPen(QColor(0xf0, 0xc8, 0x40, 160), 2));
            // The lines sit 42 pixels above and below the wheel's centre, framing the 56-pixel
            // digit between them.
            p.drawLine(w.left() + 4, w.center().y() - 42, w.right() - 4, w.center().y() - 42);
            p.drawLine(w.left() + 4, w.center().y() + 42, w.right() - 4, w.center().y() + 42);
        }
    }
};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    return b;
}

} // namespace

PanelGirar::PanelGirar(session::Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("PanelGirarConteudo"));
    auto* note = new QLabel(
        QStringLiteral(
            "Este procedimento sorteia cartelas aleatoriamente, para distribuição de prêmios menores, "
            "como bolas, \npanelas ou outros quisquer.\nAs cartelas são sorteadas entre aquelas "
            "validadas e são identificadas pelo próprio número da cartela."),
        this);
    note->setObjectName(QStringLiteral("LabelNota"));
    note->setWordWrap(true);

    auto* wheels = new ImagemGiro(this);
    QFont digitFont(QStringLiteral("Arial"));
    digitFont.setPixelSize(56);
    digitFont.setBold(true);
    for (int i = 0; i < 5; ++i) {
        // Each digit label is a child of the face placed exactly over wheel i; the transparent
        // background lets the drum show through.
        auto* l = new QLabel(wheels);
        l->setObjectName(QStringLiteral("LabelS%1").arg(i + 1));
        l->setFont(digitFont);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setGeometry(wheels->wheel(i));
        // m_digits[0] is S1, the leftmost wheel, matching PremioGiro::digito(1).
        m_digits[size_t(i)] = l;
    }

    m_premio = new QPushButton(this);
    m_premio->setObjectName(QStringLiteral("ButtonNo"));
    QFont prizeFont(QStringLiteral("Tahoma"));
    prizeFont.setPixelSize(48);
    prizeFont.setBold(true);
    m_premio->setFont(prizeFont);
    // The prize box is as tall as the face and sits beside it. It is only a display with no click
    // handler, and it takes no focus so it never pulls the focus away from "Sorteia".
    m_premio->setFixedSize(120, wheels->height());
    m_premio->setFocusPolicy(Qt::NoFocus);

    m_sorteia = button(QStringLiteral("Sorteia"), QStringLiteral("ButtonGS"), this);
    auto* imprime = button(QStringLiteral("Imprime"), QStringLiteral("ButtonImpGS"), this);
    auto* limpa = button(QStringLiteral("Limpa"), QStringLiteral("ButtonLimpaGS"), this);
    // As the default button, "Sorteia" is pressed by ENTER.
    m_sorteia->setDefault(true);

    // Four columns in the same order as the printed report: prize order, card, lot, order.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Cartela"), QStringLiteral("Lote"), QStringLiteral("Ordem")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setModel(m_model);
    // The grid is read-only: rows are chosen whole, one at a time, and only to show them on the
    // wheels.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumWidth(260);

    auto* display = new QHBoxLayout;
    display->addWidget(wheels);
    display->addWidget(m_premio);
    display->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_sorteia, imprime, limpa}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(note);
    left->addSpacing(12);
    left->addLayout(display);
    left->addSpacing(12);
    left->addLayout(buttons);
    left->addStretch();
    auto* main = new QHBoxLayout(this);
    // The controls take three parts of the width and the grid two.
    main->addLayout(left, 3);
    main->addWidget(m_grid, 2);

    connect(m_sorteia, &QPushButton::clicked, this, &PanelGirar::ButtonGSClick);
    connect(imprime, &QPushButton::clicked, this, &PanelGirar::ButtonImpGSClick);
    connect(limpa, &QPushButton::clicked, this, &PanelGirar::ButtonLimpaGSClick);
    connect(m_grid, &QTableView::doubleClicked, this, &PanelGirar::DBGrid2DblClick);
}

PanelGirar::~PanelGirar() = default;

// Returns nullptr when the file cannot be opened; m_giro then stays empty, so the next call tries
// again and shows the message again.
Giro* PanelGirar::giro()
{
    // The list is opened on the session's folder at first use.
    if (!m_giro) {
        QString error;
        m_giro = Giro::open(m_session.folder(), &error);
        if (!m_giro)
            app::dialogs().inform(QStringLiteral("Não foi possível abrir o arquivo RodaSorte.cds. ") + error,
                                  QStringLiteral("Erro"), app::Icon::Error);
    }
    return m_giro.get();
}

void PanelGirar::tileOpened()
{
    refreshGrid();
    m_sorteia->setFocus();
}

void PanelGirar::refreshGrid()
{
    // The rows are removed first, so a failed open leaves the grid empty rather than stale.
    m_model->removeRows(0, m_model->rowCount());
    Giro* g = giro();
    if (!g) return;
    for (const PremioGiro& p : g->premios()) {
        QList<QStandardItem*> row{new QStandardItem(QString::number(p.premio)), new QStandardItem(p.numero),
                                  new QStandardItem(p.lote), new QStandardItem(p.lan)};
        for (QStandardItem* item : row)
            item->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow(row);
    }
    // The newest prize is the last row, so the view moves down to it.
    if (m_model->rowCount() > 0) m_grid->scrollToBottom();
}

void PanelGirar::clearDisplay()
{
    for (QLabel* l : m_digits)
        l->clear();
    m_premio->setText(QString());
}

void PanelGirar::showPremio(const PremioGiro& p)
{
    // The prize order with a degree sign, e.g. prize 3 shows "3°".
    m_premio->setText(QString::number(p.premio) + QStringLiteral("°"));
    for (int d = 1; d <= 5; ++d)
        m_digits[size_t(d - 1)]->setText(p.numero.size() >= d ? QString(p.digito(d)) : QString());
}

void PanelGirar::ButtonGSClick()
{
    // Presses while a prize is rolling are ignored: the button stays disabled until it shows.
    if (m_rolling) return;
    m_rolling = true;
    m_sorteia->setEnabled(false);
    // The animation waits inside the event loop and the panel can be destroyed meanwhile; done
    // checks the guard before touching any member.
    QPointer<PanelGirar> self(this);
    auto done = [&] {
        if (!self) return;
        m_rolling = false;
        m_sorteia->setEnabled(true);
    };
    validation::TableVali* vali = m_session.validated();
    Giro* g = giro();
    if (!vali || !g) {
        done();
        return;
    }
    // Picking writes nothing, so if the animation is cut short no card is recorded.
    GiroOutcome out = g->escolhe(*vali);
    if (!out.ok) {
        app::showOutcome(out);
        done();
        return;
    }
    // False only when the panel went away; then no member is touched, done is skipped, and the
    // card stays unwritten.
    if (!AnimaGiro(out.premio.numero)) return;
    // anota gives the card the next prize order and returns the prize as written, replacing the
    // picked one.
    out = g->anota(out.premio);
    if (!out.ok) {
        app::showOutcome(out);
        // The wheels show a number that was never recorded, so they are cleared along with showing
        // the message.
        clearDisplay();
        done();
        return;
    }
    refreshGrid();
    // Shows the prize with its order, which the picked card did not have yet.
    showPremio(out.premio);
    done();
}

bool PanelGirar::AnimaGiro(const QString& numero)
{
    clearDisplay();
    // Runs from d = 5 down to 1, the rightmost digit first; numero.at needs the five characters
    // that numeroGiro produces.
    for (int d = 5; d >= 1; --d)
        if (!AnimaDigito(d, numero.at(d - 1))) return false;
    return true;
}

bool PanelGirar::AnimaDigito(int d, QChar digito)
{
    QPointer<PanelGirar> self(this);
    // Each digit starts with the sound file, looked up in the session's folder.
    app::sound().play(QDir(m_session.folder()).filePath(QString::fromLatin1(GiroSound)));
    // Seven random faces, 80 ms apart, take about 560 ms per digit and about 2.8 s for all five
    // digits.
    for (int i = 0; i < 7; ++i) {
        app::Aguarda(80);
        if (!self) return false;
        m_digits[size_t(d - 1)]->setText(QString::number(app::random().uniform(0, 9)));
    }
    // The drawn digit is set last, so each wheel stops on it.
    m_digits[size_t(d - 1)]->setText(QString(digito));
    return true;
}

void PanelGirar::DBGrid2DblClick(const QModelIndex& index)
{
    // While a prize rolls, the wheels belong to it.
    if (m_rolling || !index.isValid()) return;
    const int row = index.row();
    PremioGiro p;
    // The display needs only the order and the number, so they are read back from the row's text
    // instead of from the file.
    p.premio = m_model->item(row, 0)->text().toInt();
    p.numero = m_model->item(row, 1)->text();
    showPremio(p);
}

void PanelGirar::ButtonImpGSClick()
{
    if (m_rolling) return;
    Giro* g = giro();
    if (!g) return;
    // The report is built on the first print and kept for later ones.
    if (!m_relatorio) m_relatorio = std::make_unique<TFormRelGiro>();
    // Rebinding on each print reloads the list and takes the printing date anew.
    m_relatorio->setList(*g);
    report::previewer().preview(*m_relatorio, 0);
}

void PanelGirar::ButtonLimpaGSClick()
{
    // Clearing the list under a rolling prize would give it an order the list no longer has.
    if (m_rolling) return;
    // The question defaults to No, so an accidental ENTER keeps the list.
    if (!app::dialogs().ask(QStringLiteral("Limpa mesmo o arquivo de cartelas sorteadas no giro da sorte?"),
                            QStringLiteral("Giro da sorte"), app::Answer::No))
        return;
    Giro* g = giro();
    if (!g) return;
    QString message;
    // When the write fails the grid and the wheels are left as they were.
    if (!g->limpa(&message)) {
        app::dialogs().inform(message, QStringLiteral("Erro"), app::Icon::Error);
        return;
    }
    refreshGrid();
    clearDisplay();
}

} // namespace extras::ui
