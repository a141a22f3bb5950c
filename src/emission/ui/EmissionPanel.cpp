/*
 * Builds the emission panel: a tabbed grid of sheet-model miniatures, a column of card-colour and
 * picture controls beside it, and three floating picture panels hidden until their buttons are
 * pressed. A mouse release on a miniature reaches eventFilter, which calls SelecionaModelo to mark
 * that model's frame, show its name and switch to its tab. PageControl1Change then shows only the
 * controls the current tab uses. ButtonOKClick gathers the typed range, colours and options into
 * an EmissionInput and runs the request, one run at a time. Colour and picture choices are written
 * straight into the settings of the panel's Emissao, and applyScale resizes the layout whenever
 * the font changes.
 */
#include "emission/ui/EmissionPanel.h"

#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/TileHost.h"
#include "app/ui/TileRegistry.h"
#include "emission/CardLook.h"
#include "emission/EmissionRequest.h"
#include "emission/SheetModel.h"
#include "emission/ui/DesignerWindows.h"
#include "emission/ui/ModelMiniature.h"
#include "empresarial/ui/PanelBE.h"
#include "fechamento/ui/TFormContas.h"
#include "fechamento/ui/TFormEmissoes.h"
#include "report/ui/PreviewWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace emission::ui
{

namespace
{
// Page order of the tab widget: buildModelsBox adds the pages in this order, so index i of m_tabs
// holds kTabs[i], which tabIndex and PageControl1Change rely on.
const ModelTab kTabs[] = {ModelTab::Alocaveis, ModelTab::Fixos, ModelTab::Multiplas, ModelTab::Outros};

// Position of t in kTabs, found by a linear search; a value that is not listed gives 4, one past
// the end.
int tabIndex(ModelTab t)
{
    return int(std::find(std::begin(kTabs), std::end(kTabs), t) - std::begin(kTabs));
}

// A word-wrapped label, used for model names, the footer note and the floating panels' texts.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Tabs whose captions run on two lines: each tab as tall as its text.
class TwoLineTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // Adds one font line spacing per newline in the caption, so a text split once by twoLines gets
    // the base hint plus one line of height.
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        const int lines = int(tabText(index).count(QLatin1Char('\n')));
        s.setHeight(s.height() + lines * fontMetrics().lineSpacing());
        return s;
    }
};

class ModelTabs : public QTabWidget
{
public:
    // The two-line bar is set before any tab is added, so every tab is measured by it.
    explicit ModelTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new TwoLineTabBar(this)); }
};

// A tab caption on two lines, broken at the blank nearest its middle, so the four tabs fit
// side by side.
QString twoLines(const QString& text)
{
    // Picks the blank closest to the middle. For "ab cd ef" (length 8, mid 4) the blanks at 2 and
    // 5 lie 2 and 1 away, so the break falls at 5, giving "ab cd" and "ef". On a tie the earlier
    // blank stays, because only a strictly closer one replaces it.
    const int mid = int(text.size()) / 2;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') && (best < 0 || std::abs(i - mid) < std::abs(best - mid)))
            best = i;
    // A caption without a blank stays on one line.
    if (best < 0) return text;
    QString t = text;
    t[best] = QLatin1Char('\n');
    return t;
}

void showPicture(QLabel* label, const QImage& img)
{
    // A null image empties the label instead of scaling nothing.
    if (img.isNull()) {
        label->clear();
        return;
    }
    // Scaled to the label's current size, keeping its proportions, so the picture must be shown
    // again after the label is resized, as applyScale does for the joker.
    label->setPixmap(
        QPixmap::fromImage(img.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A frame that floats over its parent. It is filled with its own background so the widgets beneath
// do not show through, and it starts hidden until its button shows and raises it.
QFrame* floatingPanel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}
} // namespace

EmissionPanel::EmissionPanel(session::Session& session, QWidget* parent, app::TileHost* host)
    : QWidget(parent), m_emissao(session.folder(), session.cards(), session.settings()), m_host(host)
{
    setObjectName(QStringLiteral("PanelEmissao"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildModelsBox(), 3);
    // The look of the cards, and under it the event's money (card price, prize values) and the
    // log of print runs, each in a small window of its own.
    auto* meio = new QVBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->addWidget(buildLookBox(), 1);
    auto* contas = new QPushButton(QStringLiteral("Valores R$"), this);
    contas->setObjectName(QStringLiteral("ButtonContas"));
    // Each of these buttons opens a modal dialog on this panel's context, parented to
    // app::ui::dono() and destroyed when exec returns.
    connect(contas, &QPushButton::clicked, this, [this] {
        fechamento::ui::TFormContas(m_emissao.folder(), m_emissao.settings(), app::ui::dono()).exec();
    });
    auto* emissoes = new QPushButton(QStringLiteral("Emissões feitas"), this);
    emissoes->setObjectName(QStringLiteral("ButtonEmissoes"));
    connect(emissoes, &QPushButton::clicked, this,
            [this] { fechamento::ui::TFormEmissoes(m_emissao.folder(), app::ui::dono()).exec(); });
    meio->addWidget(contas);
    meio->addWidget(emissoes);
    layout->addLayout(meio, 1);
    buildPicturePanels();
    // applyScale must come after all the building above: it sizes the miniatures, the colour
    // sample, the joker picture, the range boxes and both columns.
    applyScale();

    // The stored colours are read before setFill paints them. The "88" sample shows the digit
    // colour as its text and the fill as its background.
    m_digit = m_emissao.settings().corDezena();
    m_fill = m_emissao.settings().corFundo();
    QPalette pal = m_labelCor->palette();
    pal.setColor(QPalette::WindowText, colorFromValue(m_digit));
    m_labelCor->setPalette(pal);
    setFill(m_fill);
    m_cbRodape->setChecked(false); // cleared at every start, never stored
    // Runs once the widgets exist, since it writes the boards box and selects the stored model
    // with atStart set, so no message box appears while the window is being built.
    restoreStoredModel();
    // Whenever the settings hand a joker image to this callback, it is kept in m_curinga, so
    // applyScale can redraw it at a new size, and it is shown at once.
    m_emissao.settings().registerCuringaTarget(
        this, [this](const QImage& img) { showPicture(m_imageCuringa, m_curinga = img); });
    // Without a host there is no activation refresh and no link from the start-screen picture.
    if (m_host) {
        // The focus refresh, each time the main window becomes the active window.
        connect(m_host, &app::TileHost::activated, this, &EmissionPanel::refreshLook);
        // The main window's start-screen picture opens the panel of its choice.
        connect(m_host, &app::TileHost::presentationClicked, this, &EmissionPanel::ImageApresentaClick);
    }
    // The built-in joker is shown until the callback above supplies another.
    showPicture(m_imageCuringa, m_curinga = builtinCuringa());
    // The layout designers belong to the main window, in front of it on its screen.
    m_designers = new DesignerWindows(m_emissao, parent ? parent->window() : this, this);
    // The company bingo panel, in front of the main window when its model is emitted.
    m_panelBE = new empresarial::ui::PanelBE(parent ? parent->window() : this, m_emissao, m_host);
}

EmissionPanel::~EmissionPanel()
{
    // The designers and the company-bingo panel belong to the main window but work on this
    // panel's emission context: they go first.
    delete m_panelBE.data();
    delete m_designers.data();
}

// Builds one page per entry of kTabs. Each model of that tab gets a boxed frame with its clickable
// miniature and its name. Below the tabs come the selected-model label, the boards box and the
// start and quantity boxes beside the Emite button.
QWidget* EmissionPanel::buildModelsBox()
{
    auto* box = new QWidget(this);
    m_modelsBox = box;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 4, 0, 0);
    m_tabs = new ModelTabs(box);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    for (ModelTab t : kTabs) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setVerticalSpacing(4);
        int n = 0;
        for (const SheetModel& m : sheetModels()) {
            if (m.tab != t) continue;
            auto* frame = new QFrame(page);
            frame->setObjectName(m.frame);
            frame->setFrameShape(QFrame::Box);
            frame->setLineWidth(3);
            frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 3px solid #d02020; }").arg(m.frame));
            auto* fl = new QVBoxLayout(frame);
            fl->setContentsMargins(4, 4, 4, 4);
            auto* pic = new QLabel(frame);
            pic->setObjectName(m.image);
            pic->setToolTip(m.name);
            pic->setCursor(Qt::PointingHandCursor);
            // The filter turns a mouse release on this picture into a selection of its model; the
            // picture is matched back to the model by its object name.
            pic->installEventFilter(this);
            fl->addWidget(pic, 0, Qt::AlignCenter);
            auto* name = caption(m.name, frame);
            name->setAlignment(Qt::AlignCenter);
            fl->addWidget(name);
            // Keeps the model's address from sheetModels(); applyScale later draws the miniature
            // from it.
            m_miniatures.push_back({pic, name, &m});
            // Two frames per row: the n-th model goes to row n/2, column n%2. For example, the
            // third (n = 2) goes to row 1, column 0.
            grid->addWidget(frame, n / 2, n % 2);
            ++n;
        }
        // Only the Multiplas page carries the footer checkbox and its note, in rows 2 and 3 under
        // the miniatures.
        if (t == ModelTab::Multiplas) {
            m_cbRodape = new QCheckBox(QStringLiteral("Emite um rodapé para cartelas agrupadas"), page);
            m_cbRodape->setObjectName(QStringLiteral("CBRodape"));
            grid->addWidget(m_cbRodape, 2, 0, 1, 2);
            // The read-only note, wrapped to the tab's width and shown whole (no scrolling).
            auto* note =
                caption(QStringLiteral(
                            "O normal é que você emita sem o rodapé, recorte a folha, e distribua as "
                            "cartelinhas individuais. Mas você pode querer distribuir a folha toda com as "
                            "cartelas agrupadas. Nesse caso será emitido no radape um código de barras que "
                            "permitirá a validação de todas  as cartelas de uma folha de uma vez só."),
                        page);
            note->setObjectName(QStringLiteral("MemoRodape"));
            note->setFrameShape(QFrame::StyledPanel);
            note->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(note, 3, 0, 1, 2);
        }
        // Only the Outros page holds the logo-card choice. It stays hidden until the logo model is
        // the selected one on that page; see SelecionaModelo and PageControl1Change.
        if (t == ModelTab::Outros) {
            m_panelFormaBE = new QGroupBox(QStringLiteral("Cartela do BE com logomarca"), page);
            m_panelFormaBE->setObjectName(QStringLiteral("PanelFormaBE"));
            auto* bl = new QVBoxLayout(m_panelFormaBE);
            m_rbCompleto = new QRadioButton(QStringLiteral("Quadro completo - folha A4"), m_panelFormaBE);
            m_rbCompleto->setObjectName(QStringLiteral("RBBECompleto"));
            // The full board is the default; the state of this button reaches the request as
            // beCompleto.
            m_rbCompleto->setChecked(true);
            m_rbPrimeiras =
                new QRadioButton(QStringLiteral("2 primeiras linhas - 2 por folha A4"), m_panelFormaBE);
            m_rbPrimeiras->setObjectName(QStringLiteral("RBBEPrimeiras"));
            // This click only shows advice; the choice itself is read when the emission runs.
            connect(m_rbPrimeiras, &QRadioButton::clicked, this, [this] { RBBEPrimeirasClick(); });
            bl->addWidget(m_rbCompleto);
            bl->addWidget(m_rbPrimeiras);
            grid->addWidget(m_panelFormaBE, 2, 0, 1, 2);
            m_panelFormaBE->hide();
        }
        // An empty stretching row under the last one keeps the frames at the top of the page.
        grid->setRowStretch(grid->rowCount(), 1);
        m_tabs->addTab(page, twoLines(tabCaption(t)));
    }
    // The four captions side by side, each whole: no scroll arrows to reach a tab.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    // Only the user's tab changes reach here, because SelecionaModelo blocks this signal while it
    // switches pages.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    v->addWidget(m_tabs, 1);

    auto* sel = new QHBoxLayout;
    sel->addWidget(new QLabel(QStringLiteral("Modelo selecionado:"), box));
    m_labelNomemod = new QLabel(box);
    m_labelNomemod->setObjectName(QStringLiteral("LabelNomemod"));
    QFont bold = m_labelNomemod->font();
    bold.setBold(true);
    m_labelNomemod->setFont(bold);
    sel->addWidget(m_labelNomemod, 1);
    v->addLayout(sel);
    auto* row = new QHBoxLayout;

    m_panelQuadros = new QWidget(box);
    m_panelQuadros->setObjectName(QStringLiteral("PanelQuadros"));
    auto* q = new QVBoxLayout(m_panelQuadros);
    q->setContentsMargins(0, 0, 0, 0);
    q->addWidget(new QLabel(QStringLiteral("Número de quadros"), m_panelQuadros));
    m_editNP = new QLineEdit(m_panelQuadros);
    m_editNP->setObjectName(QStringLiteral("EditNP"));
    q->addWidget(m_editNP);
    m_labelQuadros = new QLabel(m_panelQuadros);
    m_labelQuadros->setObjectName(QStringLiteral("LabelQuadros"));
    q->addWidget(m_labelQuadros);
    row->addWidget(m_panelQuadros);

    // Each range box gets its own column with a label above it. The event filter is installed on
    // it, and it empties the box on entry and checks the quantity on leaving.
    auto edit = [&](const char* name, const QString& label) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(label, box));
        auto* e = new QLineEdit(box);
        e->setObjectName(QLatin1String(name));
        e->installEventFilter(this);
        col->addWidget(e);
        col->addStretch();
        row->addLayout(col);
        return e;
    };
    m_editCI = edit("EditCI", QStringLiteral("Cartela Inicial:"));
    m_editQT = edit("EditQT", QStringLiteral("Quantidade"));
    // ENTER moves the focus from the start box to the quantity box, then to the Emite button.
    // Leaving the quantity box this way also triggers the too-many-sheets check.
    connect(m_editCI, &QLineEdit::returnPressed, this, [this] { m_editQT->setFocus(); });
    connect(m_editQT, &QLineEdit::returnPressed, this, [this] { m_buttonOK->setFocus(); });

    m_buttonOK = new QPushButton(QStringLiteral("Emite"), box);
    m_buttonOK->setObjectName(QStringLiteral("ButtonOK"));
    m_buttonOK->setToolTip(
        QStringLiteral("O Print Preview apresenta 2 folhas somente. E faz a selecão da impressora."));
    connect(m_buttonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    row->addWidget(m_buttonOK);
    v->addLayout(row);
    return box;
}

QWidget* EmissionPanel::buildLookBox()
{
    auto* box = new QWidget(this);
    m_lookBox = box;
    auto* v = new QVBoxLayout(box);
    auto* cor = new QGroupBox(QStringLiteral("Cores das cartelas"), box);
    cor->setObjectName(QStringLiteral("PanelCor"));
    auto* g = new QGridLayout(cor);
    // The "88" sample previews the card: digit colour as text, fill colour as background.
    m_labelCor = new QLabel(QStringLiteral("88"), cor);
    m_labelCor->setObjectName(QStringLiteral("LabelCor"));
    QFont f = m_labelCor->font();
    f.setPointSize(22);
    f.setBold(true);
    m_labelCor->setFont(f);
    m_labelCor->setAlignment(Qt::AlignCenter);
    // Auto fill makes the palette's Window colour, the card fill set by setFill, actually get
    // painted.
    m_labelCor->setAutoFillBackground(true);
    m_shapeCor = new QFrame(cor);
    m_shapeCor->setObjectName(QStringLiteral("ShapeCor"));
    m_shapeCor->setFrameShape(QFrame::Box);
    m_shapeCor->setAutoFillBackground(true);
    g->addWidget(m_labelCor, 0, 0);
    g->addWidget(m_shapeCor, 0, 1);
    auto* bDez = new QPushButton(QStringLiteral("Cor das dezenas"), cor);
    bDez->setObjectName(QStringLiteral("ButtonCorDezena"));
    connect(bDez, &QPushButton::clicked, this, [this] { ButtonCorDezenaClick(); });
    auto* bFundo = new QPushButton(QStringLiteral("Cor de fundo"), cor);
    bFundo->setObjectName(QStringLiteral("ButtonCorFundo"));
    connect(bFundo, &QPushButton::clicked, this, [this] { ButtonCorFundoClick(); });
    // One above the other, so each caption shows whole in the narrow column.
    g->addWidget(bDez, 1, 0, 1, 2);
    g->addWidget(bFundo, 2, 0, 1, 2);
    // The transparent-or-colour choice stays hidden until "Cor de fundo" is pressed, and hides
    // again after either radio button is clicked.
    m_panelTans = new QGroupBox(QStringLiteral("Cor de fundo"), cor);
    m_panelTans->setObjectName(QStringLiteral("PanelTans"));
    auto* t = new QVBoxLayout(m_panelTans);
    m_rbTrans = new QRadioButton(QStringLiteral("Transparente"), m_panelTans);
    m_rbTrans->setObjectName(QStringLiteral("RBTrans"));
    m_rbDefCor = new QRadioButton(QStringLiteral("Definir cor"), m_panelTans);
    m_rbDefCor->setObjectName(QStringLiteral("RBDefCor"));
    t->addWidget(m_rbTrans);
    t->addWidget(m_rbDefCor);
    connect(m_rbTrans, &QRadioButton::clicked, this, [this] { RBTransClick(); });
    connect(m_rbDefCor, &QRadioButton::clicked, this, [this] { RBDefCorClick(); });
    m_panelTans->hide();
    g->addWidget(m_panelTans, 3, 0, 1, 2);
    v->addWidget(cor);

    auto* bCur = new QPushButton(QStringLiteral("Imagem de curinga"), box);
    bCur->setObjectName(QStringLiteral("ButtonCuringa"));
    connect(bCur, &QPushButton::clicked, this, [this] {
        m_panelCuringa->show();
        m_panelCuringa->raise();
    });
    auto* bFun = new QPushButton(QStringLiteral("Imagem de fundo"), box);
    bFun->setObjectName(QStringLiteral("ButtonFundo"));
    connect(bFun, &QPushButton::clicked, this, [this] {
        m_panelFundo->show();
        m_panelFundo->raise();
    });
    v->addWidget(bCur);
    v->addWidget(bFun);
    m_imageCuringa = new QLabel(box);
    m_imageCuringa->setObjectName(QStringLiteral("ImageCuringa"));
    v->addWidget(m_imageCuringa, 0, Qt::AlignCenter);
    v->addStretch();
    return box;
}

void EmissionPanel::buildPicturePanels()
{
    // Builds one floating panel: a bold title, explanatory lines, an optional 160x120 picture, and
    // a read-only box showing the chosen file. The button lambda appends buttons afterwards, so
    // they land below the box.
    auto panel = [this](const char* name, const char* title, const QStringList& texts, QLabel** picture,
                        QLineEdit** edit, const char* editName) {
        QFrame* p = floatingPanel(this, name);
        auto* v = new QVBoxLayout(p);
        auto* t = caption(QString::fromUtf8(title), p);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        v->addWidget(t);
        for (const QString& s : texts)
            v->addWidget(caption(s, p));
        if (picture) {
            *picture = new QLabel(p);
            (*picture)->setFixedSize(160, 120);
            (*picture)->setFrameShape(QFrame::Box);
            v->addWidget(*picture, 0, Qt::AlignCenter);
        }
        *edit = new QLineEdit(p);
        (*edit)->setObjectName(QLatin1String(editName));
        (*edit)->setReadOnly(true);
        v->addWidget(*edit);
        return p;
    };
    // The auto parameter lets each lambda be connected as it is; the button is added at the end of
    // the panel's layout.
    auto button = [this](QFrame* p, const char* name, const QString& text, auto fn) {
        auto* b = new QPushButton(text, p);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, fn);
        p->layout()->addWidget(b);
        return b;
    };
    m_panelCuringa = panel(
        "PanelCuringa", "Carregar a imagem do curinga central",
        {QStringLiteral("Este procedimento carrega a imagem  do tipo .BMP que fica no centro das cartelas."),
         QStringLiteral("Procure colocar uma imagem pequena , na faixa de 100x100 pontos.")},
        &m_imageCuringaPanel, &m_editImagemCuringa, "EditImagemCuringa");
    m_imageCuringaPanel->setObjectName(QStringLiteral("ImageCuringaPainel"));
    button(m_panelCuringa, "ButtonFiles", QStringLiteral("Selecionar arquivo de imagem"),
           [this] { ButtonFilesClick(); });
    button(m_panelCuringa, "ButtonCuringaSai", QStringLiteral("Sair"), [this] { m_panelCuringa->hide(); });

    m_panelFundo = panel(
        "PanelFundo", "Carregar a imagem do fundo da cartela",
        {QStringLiteral("Este procedimento carrega a imagem  que fica no fundo das cartelas."),
         QStringLiteral("Procure colocar uma imagem com dimensões apropriadas ao seu modelo de cartela.")},
        &m_imageFundo, &m_editImagemFundo, "EditImagemFundo");
    m_imageFundo->setObjectName(QStringLiteral("ImageFundo"));
    button(m_panelFundo, "ButtonFilesFundo", QStringLiteral("Selecionar arquivo de imagem"),
           [this] { ButtonFilesFundoClick(); });
    button(m_panelFundo, "ButtonLimpaFundo", QStringLiteral("Limpar imagem"),
           [this] { ButtonLimpaFundoClick(); });
    button(m_panelFundo, "ButtonSaiFundo", QStringLiteral("Sai"), [this] { m_panelFundo->hide(); });

    // No picture label here: the presentation picture is shown by the host, not inside the panel.
    m_panelApresenta = panel(
        "PanelApresenta", "Carregar a imagem de apresentação do sistema",
        {QStringLiteral("Este procedimento carrega a imagem de apresentação do lago direito da tela"),
         QStringLiteral("Procure colocar uma imagem com dimensões apropriadas ao seu modelo de cartela.")},
        nullptr, &m_editImagemApresenta, "EditImagemApresenta");
    button(m_panelApresenta, "ButtonFilesApresenta", QStringLiteral("Selecionar arquivo de imagem"),
           [this] { ButtonFilesApresentaClick(); });
    button(m_panelApresenta, "ButtonLimpaApresenta", QStringLiteral("Limpar imagem"),
           [this] { ButtonLimpaApresentaClick(); });
    button(m_panelApresenta, "ButtonSaiApresenta", QStringLiteral("Sai"),
           [this] { m_panelApresenta->hide(); });
    // Each panel is sized to its contents once and placed near the panel's top-left corner;
    // ImageApresentaClick may later move the presentation panel.
    for (QFrame* p : {m_panelCuringa, m_panelFundo, m_panelApresenta}) {
        p->adjustSize();
        p->move(40, 40);
    }
}

void EmissionPanel::restoreStoredModel()
{
    // An unset boards count leaves the box empty. A stored name that findModel does not find
    // selects nothing. PageControl1Change runs in any case, so the visible controls match the page
    // shown.
    const std::optional<int> np = m_emissao.settings().np();
    m_editNP->setText(np ? QString::number(*np) : QString());
    if (const SheetModel* m = findModel(m_emissao.settings().nomeMod())) SelecionaModelo(*m, true);
    PageControl1Change();
}

void EmissionPanel::ApagaSelecaoModelo()
{
    // Clears the border of every model's frame, so after SelecionaModelo only one frame carries
    // the red mark.
    for (const SheetModel& m : sheetModels())
        if (auto* f = findChild<QFrame*>(m.frame))
            f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 3px solid transparent; }").arg(m.frame));
    // Drops the selection property from every frame; SelecionaModelo then sets it on one.
    for (const SheetModel& m : sheetModels())
        if (auto* f = findChild<QFrame*>(m.frame)) f->setProperty("selecionado", false);
}

// Selects m in every place that shows it: frame border and property, name label, boards hint and
// tab. atStart keeps the logo-card instructions from appearing during startup.
void EmissionPanel::SelecionaModelo(const SheetModel& m, bool atStart)
{
    ApagaSelecaoModelo();
    m_labelNomemod->setText(m.name);
    if (auto* f = findChild<QFrame*>(m.frame)) {
        f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 3px solid #d02020; }").arg(m.frame));
        f->setProperty("selecionado", true);
    }
    // The boards hint changes only for the two tabs that show the boards box; other models leave
    // the old text, which stays hidden.
    if (m.tab == ModelTab::Alocaveis || m.tab == ModelTab::Fixos) m_labelQuadros->setText(m.boardsText);
    {
        const QSignalBlocker block(m_tabs); // setting the page from code raises no change event
        // With the signal blocked, PageControl1Change does not run here. restoreStoredModel calls
        // it afterwards, and a click comes from the page already shown.
        m_tabs->setCurrentIndex(tabIndex(m.tab));
    }
    // On Outros the logo-card choice follows the selected model. The instructions appear only for
    // a pick made while the window is on screen, never for the restore at startup.
    if (m.tab == ModelTab::Outros) {
        const bool logo = m.name == QLatin1String(names::EmpresarialLogo);
        m_panelFormaBE->setVisible(logo);
        if (logo && !atStart && window()->isVisible())
            app::dialogs().inform(
                QStringLiteral(
                    "Antes de emitir, carregue a imagem de fundo e o coringa, como também as imagens das "
                    "logos "
                    "dos 75 patrocinadores, nomeadas de logo1.jpg a logo75.jpg na pasta do programa. Melhor "
                    "resolução de cada imagem em pontos: 500x455."),
                QStringLiteral("Imagens da cartela"), app::Icon::Information);
    }
}

// Without a host the presentation picture is not shown anywhere.
void EmissionPanel::showPresentation(const QImage& picture)
{
    if (m_host) m_host->showPresentation(picture);
}

void EmissionPanel::PageControl1Change()
{
    // The index is clamped to 0..3 so kTabs is never read out of range; for example, -1, as given
    // when no page exists, reads Alocaveis.
    const ModelTab t = kTabs[std::clamp(m_tabs->currentIndex(), 0, 3)];
    m_panelQuadros->setVisible(t == ModelTab::Alocaveis || t == ModelTab::Fixos);
    // The host's prize captions show on every tab except Outros.
    if (m_host) m_host->showPrizeCaptions(t != ModelTab::Outros);
    // Compares against the name label, so returning to Outros shows the choice again if the logo
    // model is still the selected one.
    m_panelFormaBE->setVisible(t == ModelTab::Outros &&
                               m_labelNomemod->text() == QLatin1String(names::EmpresarialLogo));
}

void EmissionPanel::RBBEPrimeirasClick()
{
    app::dialogs().inform(
        QStringLiteral(
            "Para realizar sorteio com as 10 pedras das 2 primeiras linhas,  na tela de sorteio cliqu em "
            "Outros tipos de sorteio. O último é  personalizável. Clique para marcar, nas 10 pedras das 2 "
            "primeiras  e de um nome ao tipo de sorteio, por exemplo, 1a. e 2a. linhas.  Para finalizar saia "
            "da tela de tipos de sorteio e marque o tipo 1a. e 2a. linhas  que você definiu."),
        QStringLiteral("Sorteio com as 2 primeiras linhas"), app::Icon::Information);
}

// Runs queued after the focus has left the quantity box (see eventFilter); it only warns and
// changes nothing.
void EmissionPanel::EditQTExit()
{
    if (tooManySheets(m_labelNomemod->text(), m_editQT->text()))
        app::dialogs().inform(tooManySheetsMessage(), tooManySheetsCaption(), app::Icon::Information);
}

// The boxes' texts go into the request as typed; parsing and checks are left to
// emission::ButtonOKClick.
void EmissionPanel::ButtonOKClick()
{
    EmissionInput in;
    in.modelName = m_labelNomemod->text();
    in.boards = m_editNP->text();
    in.start = m_editCI->text();
    in.quantity = m_editQT->text();
    in.footer = m_cbRodape->isChecked();
    in.beCompleto = m_rbCompleto->isChecked();
    in.backgroundPicture = m_editImagemFundo->text();
    in.digitColour = m_digit;
    in.fillColour = m_fill;
    // One emission at a time: a click or ENTER that reaches the window while the request runs
    // (its progress window lets the screen repaint) finds the button off and the request busy.
    if (m_emitindo) return;
    m_emitindo = true;
    m_buttonOK->setEnabled(false);
    // The request runs to its end inside this call, and any question it asks goes through
    // app::askInBox.
    const EmissionResult r = emission::ButtonOKClick(m_emissao, in, app::askInBox(&defaultAnswer));
    app::showOutcome(r);
    m_buttonOK->setEnabled(true);
    m_emitindo = false;
    // The boards box takes the boards text carried by the result, which replaces what was typed.
    m_editNP->setText(r.boards);
}

bool EmissionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A release on any miniature selects its model and is consumed. The first model whose image
    // name equals the watched widget's object name wins.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const SheetModel& m : sheetModels())
            if (watched->objectName() == m.image) {
                SelecionaModelo(m);
                return true;
            }
    }
    // Entering a box (by click, Tab or code) empties it; the focus coming back with the window
    // (after a message box, or from another program) is no entry and keeps what was typed.
    const auto moved = [event] {
        // Called only after the event type has been checked as FocusIn or FocusOut, so the cast is
        // to the right type.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (event->type() == QEvent::FocusIn && (watched == m_editCI || watched == m_editQT) && moved())
        static_cast<QLineEdit*>(watched)->clear(); // a box entered anew starts empty
    // EditQTExit: the warning waits until the focus has reached the next box, so that box is
    // entered (and emptied) first and gets the focus back when the warning closes.
    if (event->type() == QEvent::FocusOut && watched == m_editQT && moved())
        QMetaObject::invokeMethod(
            this, [this] { EditQTExit(); }, Qt::QueuedConnection);
    // Every event except the consumed miniature release goes on to the base filter.
    return QWidget::eventFilter(watched, event);
}

void EmissionPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A font change rescales the whole panel to the new font size.
    if (event->type() == QEvent::FontChange) applyScale();
}

void EmissionPanel::applyScale()
{
    // f is the font scale. px turns a designed pixel size into a scaled one of at least 1; for
    // example, 80 at f = 1.25 gives 100.
    const double f = app::ui::escalaDaFonte(this);
    const auto px = [f](int designed) { return std::max(1, int(std::lround(designed * f))); };
    // The costly part, redrawing every miniature, runs only when the scale has changed; m_scale
    // remembers the last one applied.
    if (f != m_scale) {
        m_scale = f;
        for (const Miniature& m : m_miniatures) {
            // Miniatures are designed at 80x100, for example 100x125 at f = 1.25.
            m.picture->setPixmap(QPixmap::fromImage(modelMiniature(*m.model, QSize(px(80), px(100)))));
            m.picture->setMinimumSize(m.picture->sizeHint()); // the whole miniature, never squeezed
        }
        QFont cor = m_labelCor->font();
        cor.setPointSizeF(22 * f);
        m_labelCor->setFont(cor);
        m_labelCor->setMinimumSize(px(60), px(44));
        m_shapeCor->setMinimumSize(px(44), px(44));
        m_imageCuringa->setFixedSize(px(64), px(64));
        // Shown again because showPicture scales to the label's size, which has just changed.
        showPicture(m_imageCuringa, m_curinga);
        m_buttonOK->setMinimumHeight(px(40));
        m_buttonOK->setMaximumWidth(px(200));
        m_editNP->setMaximumWidth(px(60));
        m_editCI->setMaximumWidth(px(80));
        m_editQT->setMaximumWidth(px(80));
    }
    // The grid does not ask a wrapped caption how tall it gets: it says so itself.
    for (const Miniature& m : m_miniatures) {
        m.name->setFont(font()); // its frame's style sheet keeps the panel's font from reaching it
        m.name->setMaximumWidth(px(200));
        // heightForWidth at the capped width gives the wrapped name's full height, so a long name
        // is not cut.
        m.name->setMinimumHeight(m.name->heightForWidth(px(200)));
        m.picture->parentWidget()->layout()->setSpacing(px(4));
    }
    // The style's margins do not shrink with the font: the look column's are given in its scale.
    m_lookBox->layout()->setContentsMargins(px(6), px(4), 0, 0);
    m_lookBox->findChild<QGroupBox*>(QStringLiteral("PanelCor"))
        ->layout()
        ->setContentsMargins(px(6), px(6), px(6), px(6));
    layout()->setSpacing(px(6));
    // Narrow beside the models, yet as wide as its buttons' captions (the style's margins do not
    // shrink with the font).
    m_lookBox->setMaximumWidth(QWIDGETSIZE_MAX);
    m_lookBox->setMaximumWidth(std::max(px(170), m_lookBox->minimumSizeHint().width()));
    // Two miniatures side by side, the range boxes and the four tab captions, each whole.
    m_modelsBox->setMinimumWidth(std::max(px(400), m_tabs->tabBar()->sizeHint().width() + 4));
}

// Reloads the look from the settings each time the host window is activated: letters, joker,
// background picture and presentation picture.
void EmissionPanel::refreshLook()
{
    m_refreshing = true;
    m_emissao.settings().AplicaLetras();
    CarregaCuringa(m_emissao.settings(), m_emissao.folder(), m_emissao.settings().cCuringa());
    m_editImagemFundo->setText(m_emissao.settings().cFundo());
    QImage img;
    showPicture(m_imageFundo,
                loadPicture(m_emissao.folder(), m_editImagemFundo->text(), &img) ? img : QImage());
    m_editImagemApresenta->setText(m_emissao.settings().cApresenta());
    // Only with a host, since showPresentation does nothing without one, so the file is not read
    // for nothing.
    if (m_host) {
        QImage a;
        showPresentation(loadPicture(m_emissao.folder(), m_editImagemApresenta->text(), &a) ? a : QImage());
    }
    m_refreshing = false;
}

// NoColour paints both the sample and the shape transparent; any other value is turned into a
// colour with colorFromValue.
void EmissionPanel::setFill(int value)
{
    m_fill = value;
    QPalette sp = m_shapeCor->palette();
    QPalette lp = m_labelCor->palette();
    if (value == NoColour) {
        sp.setColor(QPalette::Window, Qt::transparent);
        lp.setColor(QPalette::Window, Qt::transparent);
    } else {
        sp.setColor(QPalette::Window, colorFromValue(value));
        lp.setColor(QPalette::Window, colorFromValue(value));
    }
    m_shapeCor->setPalette(sp);
    m_labelCor->setPalette(lp);
}

void EmissionPanel::ButtonCorDezenaClick()
{
    // A cancelled dialog changes nothing. A chosen colour recolours the "88" text and is stored in
    // the settings at once.
    const auto c = app::dialogs().chooseColor(colorFromValue(m_digit), QStringLiteral("Cor das dezenas"));
    if (!c) return;
    m_digit = valueFromColor(*c);
    QPalette pal = m_labelCor->palette();
    pal.setColor(QPalette::WindowText, *c);
    m_labelCor->setPalette(pal);
    m_emissao.settings().setCorDezena(m_digit);
}

void EmissionPanel::ButtonCorFundoClick()
{
    // Unchecks both radio buttons so either can be picked again. An auto-exclusive button ignores
    // setChecked(false) while it is the checked one, so exclusivity is switched off around the
    // call.
    for (QRadioButton* b : {m_rbTrans, m_rbDefCor}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    m_panelTans->show();
}

void EmissionPanel::RBTransClick()
{
    // Transparent is kept as NoColour, both in the panel and in the settings.
    setFill(NoColour);
    m_emissao.settings().setCorFundo(NoColour);
    m_panelTans->hide();
}

void EmissionPanel::RBDefCorClick()
{
    // A cancelled dialog leaves its preset, which is stored as it was.
    const auto c = app::dialogs().chooseColor(colorFromValue(m_fill), QStringLiteral("Cor de fundo"));
    const int value = c ? valueFromColor(*c) : m_fill;
    setFill(value);
    m_emissao.settings().setCorFundo(value);
    m_panelTans->hide();
}

// A cancelled dialog gives an empty name, which keeps the previous file in the box; that file is
// still loaded, previewed and passed to escolheCuringa.
void EmissionPanel::ButtonFilesClick()
{
    const QString file = app::dialogs().chooseOpenFile(QStringLiteral("Imagem de curinga"), QString(),
                                                       QStringLiteral("Arquivos JPEG (*.jpg)"));
    if (!file.isEmpty()) m_editImagemCuringa->setText(file);
    QImage img;
    if (loadPicture(m_emissao.folder(), m_editImagemCuringa->text(), &img))
        showPicture(m_imageCuringaPanel, img);
    // The outcome of storing the choice is shown whether or not the preview loaded.
    app::showOutcome(escolheCuringa(m_emissao.settings(), m_emissao.folder(), m_editImagemCuringa->text()));
}

void EmissionPanel::ButtonFilesFundoClick()
{
    const QString file = app::dialogs().chooseOpenFile(QStringLiteral("Imagem de fundo"), QString(),
                                                       QStringLiteral("Arquivos JPEG (*.jpg)"));
    // As with the joker: a cancelled dialog keeps the previous file, which is still previewed and
    // stored.
    if (!file.isEmpty()) m_editImagemFundo->setText(file);
    QImage img;
    if (loadPicture(m_emissao.folder(), m_editImagemFundo->text(), &img)) showPicture(m_imageFundo, img);
    app::showOutcome(escolheFundo(m_emissao.settings(), m_emissao.folder(), m_editImagemFundo->text()));
}

// "Nenhum" stands in the box for no background; limpaFundo clears it from the settings.
void EmissionPanel::ButtonLimpaFundoClick()
{
    m_editImagemFundo->setText(QStringLiteral("Nenhum"));
    m_imageFundo->clear();
    limpaFundo(m_emissao.settings());
}

// When the panel is embedded, the presentation panel is moved once onto the top-level window and
// placed 40 pixels in from its right edge. For example, a 1000-wide window and a 300-wide panel
// give x = 660, and the result never goes below 0.
void EmissionPanel::ImageApresentaClick()
{
    // Shown over the main window, whether the emission tile is open or not.
    if (window() != this && m_panelApresenta->parentWidget() != window()) {
        m_panelApresenta->setParent(window());
        m_panelApresenta->move(std::max(0, window()->width() - m_panelApresenta->width() - 40), 40);
    }
    m_panelApresenta->show();
    m_panelApresenta->raise();
}

void EmissionPanel::ButtonFilesApresentaClick()
{
    const QString file = app::dialogs().chooseOpenFile(QStringLiteral("Imagem de apresentação"), QString(),
                                                       QStringLiteral("Arquivos JPEG (*.jpg)"));
    if (!file.isEmpty()) m_editImagemApresenta->setText(file);
    const app::Outcome chosen =
        escolheApresenta(m_emissao.settings(), m_emissao.folder(), m_editImagemApresenta->text());
    app::showOutcome(chosen);
    // A choice the settings refuse leaves the presentation as it was.
    if (!chosen.ok) return;
    QImage a;
    if (loadPicture(m_emissao.folder(), m_editImagemApresenta->text(), &a)) showPresentation(a);
}

void EmissionPanel::ButtonLimpaApresentaClick()
{
    m_editImagemApresenta->setText(QStringLiteral("Nenhum"));
    // A null image clears the presentation on the host.
    showPresentation(QImage());
    limpaApresenta(m_emissao.settings());
}

// Installs the preview window for the session's folder, then registers a factory that builds a new
// EmissionPanel whenever the host needs the emission tile's content. The session is captured by
// reference, so it must outlive the registration.
void installEmissionTile(session::Session& session)
{
    report::ui::installPreviewWindow(session.folder());
    app::registerTileContent(app::Tile::Emissao, [&session](app::TileHost& host, QWidget* parent) {
        return new EmissionPanel(session, parent, &host);
    });
}

} // namespace emission::ui
